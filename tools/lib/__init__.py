"""What the build tools share."""
