// Turns the font pictures of Font.txt into the two constant tables the drawing code reads
// (FontGlyphOffsets and FontGlyphData, see graphics/Font.h). Run by the build:
//     quarzel_font_generator Font.txt FontData.cpp
// It refuses a picture file with a missing, doubled or malformed glyph, naming the line.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int GlyphCount = 256;
constexpr int GlyphRows = 10;
constexpr int MinWidth = 2;
constexpr int MaxWidth = 12;
constexpr int TableAlignment = 8; // the data table is padded with zeros to a multiple of this

struct Glyph
{
	bool defined = false;
	int width = 0;
	std::vector<int> coverage; // GlyphRows * width values 0..3, rows outer
};

// Thrown by ReadPictures and caught in main, which prints it as file:line: message. It does not
// derive from std::exception, so a handler for that type would miss it.
struct PictureError
{
	int line;
	std::string message;
};

// The results 0 to 3 fit the two bits BuildTables gives each pixel; -1 marks an unknown character
// and must be caught before packing.
int CoverageOf(char pixel)
{
	switch (pixel)
	{
	case '.':
		return 0;
	case ':':
		return 1;
	case '+':
		return 2;
	case '#':
		return 3;
	default:
		return -1;
	}
}

// Dropping the carriage return lets files with Windows line ends through, and trailing blanks do
// not count towards a row's width. Leading blanks stay.
std::string TrimRight(std::string text)
{
	while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
		text.pop_back();
	return text;
}

bool ParseCode(const std::string& word, int& code)
{
	if (word.size() != 4 || word[0] != '0' || (word[1] != 'x' && word[1] != 'X'))
		return false;
	try
	{
		size_t used = 0;
		code = std::stoi(word.substr(2), &used, 16);
		// stoi stops quietly at the first character it cannot use: for "0x4g" it reads 4 and
		// reports one character used, so the word is refused here.
		return used == 2;
	}
	catch (const std::exception&)
	{
		return false;
	}
}

// Reads every "glyph 0xNN" block: the header line, then exactly ten rows of equal length made
// of the four coverage characters. Blank lines and lines starting with "//" separate blocks.
std::vector<Glyph> ReadPictures(std::istream& in)
{
	std::vector<Glyph> glyphs(GlyphCount);
	// The header line of each glyph met so far. Lines count from 1, so 0 means not drawn yet.
	std::vector<int> definedAt(GlyphCount, 0);
	std::string line;
	int lineNumber = 0;
	while (std::getline(in, line))
	{
		lineNumber++;
		line = TrimRight(line);
		if (line.empty() || line.rfind("//", 0) == 0)
			continue;
		std::istringstream header(line);
		std::string keyword, codeWord;
		header >> keyword >> codeWord;
		int code = 0;
		if (keyword != "glyph" || !ParseCode(codeWord, code))
			throw PictureError{lineNumber, "expected \"glyph 0xNN\", found \"" + line + "\""};
		if (definedAt[code])
			throw PictureError{lineNumber,
			                   "glyph " + codeWord + " was already drawn on line " + std::to_string(definedAt[code])};
		definedAt[code] = lineNumber;
		Glyph& glyph = glyphs[code];
		glyph.defined = true;
		// Rows are read here without the skipping done between blocks, so a blank or comment line
		// inside a glyph is taken as a row and refused.
		for (int row = 0; row < GlyphRows; row++)
		{
			if (!std::getline(in, line))
				throw PictureError{lineNumber, "glyph " + codeWord + " ends after " + std::to_string(row) + " rows"};
			lineNumber++;
			line = TrimRight(line);
			if (row == 0)
			{
				glyph.width = int(line.size());
				if (glyph.width < MinWidth || glyph.width > MaxWidth)
					throw PictureError{lineNumber, "glyph " + codeWord + " is " + std::to_string(glyph.width) +
					                                   " pixels wide; widths run from 2 to 12"};
			}
			else if (int(line.size()) != glyph.width)
				throw PictureError{lineNumber, "row of " + std::to_string(line.size()) + " pixels in glyph " +
				                                   codeWord + ", whose first row has " + std::to_string(glyph.width)};
			for (char pixel : line)
			{
				int value = CoverageOf(pixel);
				if (value < 0)
					throw PictureError{lineNumber, std::string("unknown pixel '") + pixel + "' in glyph " + codeWord +
					                                   " (use . : + #)"};
				glyph.coverage.push_back(value);
			}
		}
	}
	// A missing glyph shows only once the input has ended, so the error carries the number of the
	// last line read.
	for (int code = 0; code < GlyphCount; code++)
	{
		if (!glyphs[code].defined)
		{
			char name[8];
			std::snprintf(name, sizeof name, "0x%02X", code);
			throw PictureError{lineNumber, std::string("glyph ") + name + " is missing"};
		}
	}
	return glyphs;
}

// Packs the records back to back in code order.
void BuildTables(const std::vector<Glyph>& glyphs, std::vector<int>& offsets, std::vector<unsigned>& data)
{
	// A record is the width byte followed by the coverage, four pixels to a byte with the first in
	// the lowest bits. The pixels 3, 0, 2, 1 become 3 + 0 + 32 + 64 = 99. Packing runs on across
	// row ends, so a reader must find a pixel by row * width + column.
	for (const Glyph& glyph : glyphs)
	{
		offsets.push_back(int(data.size()));
		data.push_back(unsigned(glyph.width));
		unsigned current = 0;
		int used = 0;
		for (int value : glyph.coverage)
		{
			current |= unsigned(value) << (2 * used);
			if (++used == 4)
			{
				data.push_back(current);
				current = 0;
				used = 0;
			}
		}
		// An odd width leaves two pixels over, since ten rows of it are not a multiple of four.
		// They get a byte of their own so that the next record starts on a whole byte.
		if (used)
			data.push_back(current);
	}
	while (data.size() % TableAlignment)
		data.push_back(0);
}

// The data is held as unsigned, not uint8_t, because a stream would print the latter as characters
// instead of numbers.
void WriteTables(std::ostream& out, const std::vector<int>& offsets, const std::vector<unsigned>& data, int recordBytes)
{
	out << "// Generated from src/graphics/font/Font.txt by quarzel_font_generator; edit the pictures there.\n"
	    << "#include \"graphics/Font.h\"\n\n"
	    << "// The 256 records take " << recordBytes << " bytes.\n"
	    << "const int16_t FontGlyphOffsets[256] = {";
	for (size_t i = 0; i < offsets.size(); i++)
		out << (i % 16 ? " " : "\n\t") << offsets[i] << ",";
	out << "\n};\n\nconst uint8_t FontGlyphData[" << data.size() << "] = {";
	for (size_t i = 0; i < data.size(); i++)
		out << (i % 20 ? " " : "\n\t") << data[i] << ",";
	out << "\n};\n\nconst int FontGlyphDataSize = " << data.size() << ";\n";
}

} // namespace

// Returns 2 for wrong usage, 1 for a failure and 0 on success. The output file is opened only
// after the pictures have passed every check, so a refused font leaves an earlier output
// untouched.
int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::cerr << "usage: quarzel_font_generator Font.txt FontData.cpp\n";
		return 2;
	}
	std::ifstream in(argv[1]);
	if (!in)
	{
		std::cerr << argv[1] << ": cannot be read\n";
		return 1;
	}
	std::vector<Glyph> glyphs;
	try
	{
		glyphs = ReadPictures(in);
	}
	catch (const PictureError& error)
	{
		std::cerr << argv[1] << ":" << error.line << ": " << error.message << "\n";
		return 1;
	}
	std::vector<int> offsets;
	std::vector<unsigned> data;
	BuildTables(glyphs, offsets, data);
	// The same sizes BuildTables produces, without the padding: a width byte, then 2 bits for each
	// of 10 * width pixels, rounded up. Width 5 gives 1 + 107 / 8 = 14 bytes.
	int recordBytes = 0;
	for (const Glyph& glyph : glyphs)
		recordBytes += 1 + (20 * glyph.width + 7) / 8;
	if (recordBytes > 32767)
	{
		std::cerr << argv[1] << ": the records take " << recordBytes << " bytes, past the reach of 16-bit offsets\n";
		return 1;
	}
	std::ofstream out(argv[2]);
	WriteTables(out, offsets, data, recordBytes);
	// Closing flushes what is still buffered, so a late write failure, such as a full disk, shows
	// in the test below; left to the destructor it would go unnoticed.
	out.close();
	if (!out)
	{
		std::cerr << argv[2] << ": cannot be written\n";
		return 1;
	}
	return 0;
}
