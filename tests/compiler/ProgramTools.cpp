/*
 * Compiles sources in memory and puts images together byte by byte. ListingLines and CompileError
 * both go through Compile, one splitting the listing it keeps, the other turning its exception
 * into text. The builder collects code, macros and properties in separate buffers, so they can be
 * added in any order, and Build joins them behind the header.
 */
#include "compiler/ProgramTools.h"

#include "compiler/CompileException.h"
#include "compiler/Parser.h"

#include <sstream>

namespace program_test
{

Bytes Compile(const std::string& source, std::string* listing)
{
	std::istringstream input(source);
	std::ostringstream output;
	qim::compiler::Parser parser(input, output, std::nullopt);
	Bytes image = parser.Compile();
	// Reached only when the source compiles; after an exception *listing is unchanged.
	if (listing)
		*listing = output.str();
	return image;
}

std::vector<std::string> ListingLines(const std::string& source)
{
	std::string listing;
	Compile(source, &listing);
	std::vector<std::string> lines;
	std::istringstream stream(listing);
	for (std::string line; std::getline(stream, line);)
		lines.push_back(line);
	return lines;
}

std::string CompileError(const std::string& source)
{
	try
	{
		Compile(source);
	}
	catch (const qim::compiler::CompileException& exception)
	{
		return exception.what();
	}
	return "";
}

void AppendWord(Bytes& bytes, uint32_t value)
{
	// Lowest byte first: 0x2FD is written as FD 02 00 00.
	for (int shift = 0; shift < 32; shift += 8)
		bytes.push_back(static_cast<unsigned char>(value >> shift));
}

ImageBuilder& ImageBuilder::Op(qim::Opcode opcode)
{
	code.push_back(static_cast<unsigned char>(opcode));
	return *this;
}

ImageBuilder& ImageBuilder::Op(qim::Opcode opcode, int32_t operand)
{
	code.push_back(static_cast<unsigned char>(opcode));
	AppendWord(code, uint32_t(operand));
	return *this;
}

ImageBuilder& ImageBuilder::RawCode(const Bytes& bytes)
{
	code.insert(code.end(), bytes.begin(), bytes.end());
	return *this;
}

namespace
{

// The length has one byte, so names may have at most 255.
void AppendEntry(Bytes& table, uint32_t position, const std::string& name)
{
	AppendWord(table, position);
	table.push_back(static_cast<unsigned char>(name.size()));
	table.insert(table.end(), name.begin(), name.end());
}

} // namespace

ImageBuilder& ImageBuilder::Macro(uint32_t position, const std::string& name)
{
	AppendEntry(macros, position, name);
	return *this;
}

ImageBuilder& ImageBuilder::Property(uint32_t position, const std::string& name)
{
	AppendEntry(properties, position, name);
	return *this;
}

ImageBuilder& ImageBuilder::RawMacroTable(const Bytes& bytes)
{
	// Replaces entries added before; a later Macro call appends to these bytes.
	macros = bytes;
	return *this;
}

ImageBuilder& ImageBuilder::Sizes(uint32_t macroSize, uint32_t propertySize, uint32_t codeSize)
{
	// Changes only the numbers in the header, so a test can make them disagree with the contents.
	sizesGiven = true;
	sizes[0] = macroSize;
	sizes[1] = propertySize;
	sizes[2] = codeSize;
	return *this;
}

Bytes ImageBuilder::Build() const
{
	Bytes image = {'Q', 'V', 'M', '1'};
	AppendWord(image, sizesGiven ? sizes[0] : uint32_t(macros.size()));
	AppendWord(image, sizesGiven ? sizes[1] : uint32_t(properties.size()));
	AppendWord(image, sizesGiven ? sizes[2] : uint32_t(code.size()));
	image.insert(image.end(), macros.begin(), macros.end());
	image.insert(image.end(), properties.begin(), properties.end());
	image.insert(image.end(), code.begin(), code.end());
	return image;
}

} // namespace program_test
