"""Drives the firmware in QEMU as a person would, and looks at what it leaves behind."""
