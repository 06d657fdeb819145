#pragma once
// Test-side tools for particle programs: compiling a source with the listing kept and no copy
// written, and assembling QVM1 images by hand (independently of the generator) for the loader
// and machine tests.

#include "compiler/Opcode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace program_test
{

using Bytes = std::vector<unsigned char>;

// The image of a source; the listing, when wanted, into *listing.
Bytes Compile(const std::string& source, std::string* listing = nullptr);
// The listing lines of a source that compiles.
std::vector<std::string> ListingLines(const std::string& source);
// The message of the exception that compiling the source throws, or "" when it compiles.
std::string CompileError(const std::string& source);

void AppendWord(Bytes& bytes, uint32_t value);

// Instructions and table entries put together into an image. The sizes in the header are the
// real ones unless overridden.
class ImageBuilder
{
public:
	ImageBuilder& Op(qim::Opcode opcode);
	ImageBuilder& Op(qim::Opcode opcode, int32_t operand);
	ImageBuilder& RawCode(const Bytes& bytes);
	// The code position of the next byte written.
	int Position() const { return int(code.size()); }
	ImageBuilder& Macro(uint32_t position, const std::string& name);
	ImageBuilder& Property(uint32_t position, const std::string& name);
	ImageBuilder& RawMacroTable(const Bytes& bytes);
	ImageBuilder& Sizes(uint32_t macroSize, uint32_t propertySize, uint32_t codeSize);
	Bytes Build() const;

private:
	Bytes macros, properties, code;
	bool sizesGiven = false;
	uint32_t sizes[3] = {};
};

} // namespace program_test
