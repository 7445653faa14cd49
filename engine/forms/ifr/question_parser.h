#pragma once

#include "engine/forms/records.h"

// Fills in what a control's opcode and its scope say about it: ids, flags, refresh period and
// defaults. Its handle, opcode and condition are already set; its storage is bound afterwards.
void IfrParseQuestion(ControlRecord& control);

// A value of an IFR type as a question of `width` bytes stores it: a string id becomes its text,
// and anything else is cut or padded with zeros.
Bytes IfrDecodeTypedValue(EFI_HII_HANDLE handle, uint8_t type, ByteView value, size_t width);
