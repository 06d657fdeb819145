// Fuzz target past the compression: four header bytes (version, cell size, width, height)
// and then the BSON document itself, which the target compresses into a save file.

#include "DocumentFile.h"
#include "SaveChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::vector<uint8_t> file = PackDocument(data, size);
	if (!file.empty())
		CheckSaveFile(file.data(), file.size());
	return 0;
}
