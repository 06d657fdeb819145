// The rich-text parser: one pass over the source with a stack of the regions open around the
// current character.
#include "interface/RichText.h"
#include "interface/RichTextParseException.h"

#include <utility>

namespace ui
{

namespace
{

enum class State
{
	Normal,
	Action,
	Colon,
	Data
};

RichText ParseOrThrow(const std::string& source)
{
	RichText result;
	std::vector<RichTextRegion> open;
	std::string data;
	State state = State::Normal;
	for (char ch : source)
	{
		switch (state)
		{
		case State::Normal:
			if (ch == '{')
			{
				if (open.size() >= MaxNestedRichTextRegions)
					throw RichTextParseException("Too many nested regions");
				int at = static_cast<int>(result.displayText.size());
				open.push_back(RichTextRegion{at, at, 0, {}});
				state = State::Action;
			}
			else if (ch == '}')
			{
				if (open.empty())
					throw RichTextParseException("Unexpected '}'");
				result.regions.push_back(std::move(open.back()));
				open.pop_back();
			}
			else
			{
				result.displayText += ch;
				if (!open.empty())
					open.back().finish = static_cast<int>(result.displayText.size());
			}
			break;
		case State::Action:
			open.back().action = static_cast<unsigned char>(ch);
			state = State::Colon;
			break;
		case State::Colon:
			if (ch != ':')
				throw RichTextParseException("Expected ':'");
			data.clear();
			state = State::Data;
			break;
		case State::Data:
			if (ch == '|')
			{
				// Each region keeps its own data: an inner region read later must not
				// replace the address of the region around it.
				open.back().data = data;
				state = State::Normal;
			}
			else
				data += ch;
			break;
		}
	}
	if (!open.empty())
		throw RichTextParseException("Unclosed region");
	return result;
}

} // namespace

RichText ParseRichText(const std::string& source)
{
	try
	{
		return ParseOrThrow(source);
	}
	catch (const RichTextParseException& failure)
	{
		return RichText{std::string("\x08r[Parse exception: ") + failure.what() + "]", {}};
	}
}

} // namespace ui
