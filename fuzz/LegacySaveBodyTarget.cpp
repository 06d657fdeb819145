// Fuzz target for the legacy reader past the compression: one byte choosing the magic (even
// "fuC", odd QZv), the five header bytes after the magic (settings, version, cell size, width,
// height) and then the uncompressed body, which the target compresses into a legacy save
// file. Mutations of a compressed stream rarely decompress; this reaches every block.

#include "SaveChecks.h"

#include <bzlib.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 6 || size > (1u << 24))
		return 0;
	const unsigned bodyLength = unsigned(size - 6);
	std::vector<uint8_t> file(12 + bodyLength + bodyLength / 100 + 600);
	const char* magic = data[0] & 1 ? "QZv" : "fuC";
	for (int i = 0; i < 3; i++)
		file[i] = uint8_t(magic[i]);
	for (int i = 0; i < 5; i++)
		file[3 + i] = data[1 + i];
	for (int shift = 0; shift < 32; shift += 8)
		file[8 + shift / 8] = (bodyLength >> shift) & 0xFF;
	char nothing = 0;
	char* body = bodyLength ? reinterpret_cast<char*>(const_cast<uint8_t*>(data + 6)) : &nothing;
	unsigned compressedLength = unsigned(file.size() - 12);
	if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(file.data() + 12), &compressedLength, body, bodyLength, 1, 0,
	                             0) != BZ_OK)
		return 0;
	file.resize(12 + compressedLength);
	CheckSaveFile(file.data(), file.size());
	return 0;
}
