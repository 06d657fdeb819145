// The rich label's text, its drawing and its links.
#include "interface/RichLabel.h"
#include "interface/Surface.h"

#include "common/Desktop.h"
#include "graphics/Graphics.h"

#include <utility>

namespace ui
{

// Mark-up is parsed once, when set; drawing and clicks use the stored result. Regions index into
// the shown text, so both must be replaced together. A failed parse needs no handling here, as it
// arrives as shown text without regions.
RichLabel::RichLabel(Point position, Point size, std::string richText) : Component(position, size)
{
	SetText(std::move(richText));
}

void RichLabel::SetText(std::string text)
{
	sourceText = std::move(text);
	RichText parsed = ParseRichText(sourceText);
	displayText = std::move(parsed.displayText);
	regions = std::move(parsed.regions);
	TextPosition(displayText);
}

std::string RichLabel::GetDisplayText()
{
	return displayText;
}

std::string RichLabel::GetText()
{
	return sourceText;
}

void RichLabel::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = DrawingSurface();
	if (!g)
		return;
	const Colour& colour = Appearance.TextNormal;
	g->DrawText(screenPos.X + textOrigin.X, screenPos.Y + textOrigin.Y, displayText, colour.Red, colour.Green,
	            colour.Blue, 255);
}

void RichLabel::OnMouseClick(int x, int y, unsigned)
{
	// Undoes the textOrigin shift that Draw applies.
	int index = Graphics::CharIndexAtPosition(displayText.c_str(), x - textOrigin.X, y - textOrigin.Y);
	for (const RichTextRegion& region : regions)
	{
		// Both ends count: "{a:x|ab}" gives start 0 and finish 2, so indexes 0 to 2 open x.
		if (region.start <= index && index <= region.finish && region.action == OpenAction)
			OpenLink(region.data);
	}
}

void RichLabel::OpenLink(const std::string& address)
{
	OpenUri(address);
}

} // namespace ui
