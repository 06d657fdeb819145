/*
 * Writes a 12-byte header (magic, the input's first four bytes, the uncompressed length) and
 * appends the remaining input as a bzip2 stream.
 */
#include "DocumentFile.h"

#include <bzlib.h>

std::vector<uint8_t> PackDocument(const uint8_t* data, size_t size)
{
	if (size < 4 || size > (1u << 24))
		return {};
	const unsigned documentLength = unsigned(size - 4);
	// Twelve header bytes plus bzip2's worst case, the input length with 1% and 600 bytes added,
	// so incompressible input still fits.
	std::vector<uint8_t> file(12 + documentLength + documentLength / 100 + 600);
	file[0] = 'Q';
	file[1] = 'Z';
	file[2] = 'S';
	file[3] = '1';
	for (int i = 0; i < 4; i++)
		file[4 + i] = data[i];
	// Little-endian: a length of 300 is stored as 2C 01 00 00.
	for (int shift = 0; shift < 32; shift += 8)
		file[8 + shift / 8] = (documentLength >> shift) & 0xFF;
	// Holds the room after the header going in and the bytes written coming out, which the final
	// resize relies on.
	unsigned compressedLength = unsigned(file.size() - 12);
	if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(file.data() + 12), &compressedLength,
	                             reinterpret_cast<char*>(const_cast<uint8_t*>(data + 4)), documentLength, 1, 0,
	                             0) != BZ_OK)
		return {};
	file.resize(12 + compressedLength);
	return file;
}
