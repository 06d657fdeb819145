// Fuzz target for the particle-program compiler: any bytes as a source. The promises: the
// compiler gives a CompileException or an image whose header sizes add up to its length and
// whose table entries fill their tables exactly and name operands inside the code; anything
// else aborts.

#include "compiler/CompileException.h"
#include "compiler/Parser.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{

uint32_t WordAt(const std::vector<unsigned char>& image, std::size_t position)
{
	return uint32_t(image[position]) | uint32_t(image[position + 1]) << 8 | uint32_t(image[position + 2]) << 16 |
	       uint32_t(image[position + 3]) << 24;
}

void CheckEntries(const std::vector<unsigned char>& image, std::size_t begin, std::size_t end, uint32_t codeSize)
{
	std::size_t offset = begin;
	while (offset < end)
	{
		if (offset + 5 > end || WordAt(image, offset) + 4 > codeSize)
			std::abort();
		offset += 5 + image[offset + 4];
	}
	if (offset != end)
		std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
	std::ostream listing(nullptr); // the listing is thrown away
	qim::compiler::Parser parser(input, listing, std::nullopt);
	std::vector<unsigned char> image;
	try
	{
		image = parser.Compile();
	}
	catch (const qim::compiler::CompileException&)
	{
		return 0;
	}
	if (image.size() < 16 || image[0] != 'Q' || image[1] != 'V' || image[2] != 'M' || image[3] != '1')
		std::abort();
	const uint64_t macros = WordAt(image, 4), properties = WordAt(image, 8), code = WordAt(image, 12);
	if (16 + macros + properties + code != image.size())
		std::abort();
	CheckEntries(image, 16, 16 + macros, uint32_t(code));
	CheckEntries(image, 16 + macros, 16 + macros + properties, uint32_t(code));
	return 0;
}
