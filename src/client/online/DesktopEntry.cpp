/*
 * Builds the Exec values that let the desktop start the program for a link or a file. The program
 * and folder paths are first checked for line breaks and malformed UTF-8, then quoted as
 * arguments, joined with the fixed words, and the whole line is escaped once more as a string
 * value. The order matters, because a reader undoes the string escaping before it splits the
 * arguments. A path that fails the check yields no command at all.
 */
#include "client/online/DesktopEntry.h"

namespace
{

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF): desktop entries must be, and a reader drops a file that is not.
bool IsUtf8(const std::string& text)
{
	size_t i = 0;
	while (i < text.size())
	{
		unsigned char lead = static_cast<unsigned char>(text[i]);
		if (lead < 0x80)
		{
			++i;
			continue;
		}
		size_t extra = 0;
		unsigned value = 0;
		// C0 and C1 are left out because they could only start overlong forms.
		if (lead >= 0xC2 && lead <= 0xDF)
		{
			extra = 1;
			value = lead & 0x1F;
		}
		else if (lead >= 0xE0 && lead <= 0xEF)
		{
			extra = 2;
			value = lead & 0x0F;
		}
		else if (lead >= 0xF0 && lead <= 0xF4)
		{
			extra = 3;
			value = lead & 0x07;
		}
		else
			return false;
		for (size_t k = 1; k <= extra; ++k)
		{
			if (i + k >= text.size())
				return false;
			unsigned char next = static_cast<unsigned char>(text[i + k]);
			if ((next & 0xC0) != 0x80)
				return false;
			value = (value << 6) | (next & 0x3F);
		}
		static const unsigned smallest[] = {0, 0x80, 0x800, 0x10000};
		// Indexed by the number of continuation bytes: E2 82 AC gives 0x20AC and passes, while E0
		// 80 80 gives 0, below 0x800, and is refused.
		if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
			return false;
		i += extra + 1;
	}
	return true;
}

bool CanCarry(const std::string& text)
{
	return text.find_first_of("\r\n") == std::string::npos && IsUtf8(text);
}

} // namespace

std::optional<std::string> QuoteExecArgument(const std::string& argument)
{
	if (!CanCarry(argument))
		return std::nullopt;
	std::string quoted = "\"";
	for (char c : argument)
	{
		if (c == '"' || c == '`' || c == '$' || c == '\\')
			quoted += '\\';
		quoted += c;
		// A single % would start a field code such as %f.
		if (c == '%')
			quoted += '%';
	}
	return quoted + "\"";
}

std::optional<std::string> DesktopStringValue(const std::string& text)
{
	if (!CanCarry(text))
		return std::nullopt;
	std::string value;
	for (char c : text)
	{
		if (c == '\\')
			value += "\\\\";
		else if (c == '\t')
			value += "\\t";
		else
			value += c;
	}
	return value;
}

std::optional<std::string> SaveLinkCommand(const std::string& program, const std::string& folder)
{
	std::optional<std::string> quotedProgram = QuoteExecArgument(program);
	std::optional<std::string> quotedFolder = QuoteExecArgument(folder);
	if (!quotedProgram || !quotedFolder)
		return std::nullopt;
	// %u is added after the quoting, so its % stays single and the desktop replaces it with the
	// link. A $ in a path ends up as \\$ after both escapings.
	return DesktopStringValue(*quotedProgram + " ddir " + *quotedFolder + " qzsave %u");
}

std::optional<std::string> SaveFileCommand(const std::string& program, const std::string& folder)
{
	std::optional<std::string> quotedProgram = QuoteExecArgument(program);
	std::optional<std::string> quotedFolder = QuoteExecArgument(folder);
	if (!quotedProgram || !quotedFolder)
		return std::nullopt;
	return DesktopStringValue(*quotedProgram + " open %f ddir " + *quotedFolder);
}
