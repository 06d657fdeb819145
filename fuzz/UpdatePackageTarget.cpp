// Fuzz target for the update package reader: the eight header bytes of a package and then the
// program uncompressed. The input goes to the reader as it is (reaching the header checks and
// bzip2's own), then with the rest compressed into a proper stream (reaching the size checks).
// The promises: the reader gives either a reason or a program of exactly the announced size,
// never both and never neither; anything else aborts.

#include "client/online/UpdatePackage.h"

#include <bzlib.h>
#include <cstdlib>
#include <vector>

namespace
{

// Announced sizes above this (up to the reader's cap) would allocate that much per input.
constexpr uint32_t LARGEST_FUZZED_SIZE = 1u << 22;

void Read(const unsigned char* data, size_t size)
{
	if (size >= 8)
	{
		uint32_t announced =
		    uint32_t(data[4]) | uint32_t(data[5]) << 8 | uint32_t(data[6]) << 16 | uint32_t(data[7]) << 24;
		if (announced > LARGEST_FUZZED_SIZE && announced <= LargestUpdateSize)
			return;
	}
	std::string reason;
	std::optional<std::vector<unsigned char>> program = UnpackUpdatePackage(data, size, reason);
	if (program.has_value() == !reason.empty())
		std::abort();
	if (program && (size < 16 || program->size() != (uint32_t(data[4]) | uint32_t(data[5]) << 8 |
	                                                 uint32_t(data[6]) << 16 | uint32_t(data[7]) << 24)))
		std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (1u << 22))
		return 0;
	Read(data, size);
	if (size < 8)
		return 0;

	const unsigned programLength = unsigned(size - 8);
	std::vector<unsigned char> package(8 + programLength + programLength / 100 + 600);
	for (int i = 0; i < 8; i++)
		package[i] = data[i];
	char nothing = 0;
	char* program = programLength ? reinterpret_cast<char*>(const_cast<uint8_t*>(data + 8)) : &nothing;
	unsigned compressedLength = unsigned(package.size() - 8);
	if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(package.data()) + 8, &compressedLength, program, programLength,
	                             1, 0, 0) != BZ_OK)
		return 0;
	package.resize(8 + compressedLength);
	Read(package.data(), package.size());
	return 0;
}
