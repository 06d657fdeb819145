// Fuzz target: any bytes as a save file.

#include "SaveChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	CheckSaveFile(data, size);
	return 0;
}
