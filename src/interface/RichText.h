#pragma once
// The mark-up of rich labels: plain text with clickable regions written as
// {action:data|shown text}. The action is one character (the letter a opens the data as a web
// address), the data runs to the bar and may hold anything but a bar, and the shown text may
// hold further regions. Regions are numbered by their place in the shown text.

#include <string>
#include <vector>

namespace ui
{

struct RichTextRegion
{
	int start = 0;  // index of the region's first shown character
	int finish = 0; // the shown length when its last own character was added
	int action = 0; // the action character
	std::string data;
};

struct RichText
{
	std::string displayText;
	// In the order in which the regions were closed: an inner region before its outer one.
	std::vector<RichTextRegion> regions;
};

// At most this many regions may be open inside one another.
constexpr int MaxNestedRichTextRegions = 256;

// The shown text and the regions of a source. A source that is not sound mark-up (a brace that
// closes nothing, a region without a colon after its action, a region left open, too deep a
// nesting) gives no regions and, as its shown text, the reason in red:
// "\br[Parse exception: " followed by the reason and "]".
RichText ParseRichText(const std::string& source);

} // namespace ui
