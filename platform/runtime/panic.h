#pragma once

// For what cannot be returned as a status: says why on the console and as a status code, and halts.
[[noreturn]] void Panic(const char* reason);
