// Engine features that are declared and called but are not in this tree yet. Until each comes with
// a file of its own, it does nothing, finds nothing or answers EFI_UNSUPPORTED, so that the
// power-on flow and setup run without it.
