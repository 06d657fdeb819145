#pragma once
// What the save fuzz targets promise for any bytes: a file is refused with a ParseException,
// or it reads and writes, our own output always reads, and from the second round on reading
// and writing is a fixed point (the first round may still drop what the writer cannot keep,
// such as the high bytes of a negative ctype); the save also survives a quarter turn. A broken
// promise aborts.

#include <cstddef>
#include <cstdint>

void CheckSaveFile(const uint8_t* data, size_t size);
