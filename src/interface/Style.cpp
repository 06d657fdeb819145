// The style's ownership of its background picture: copies never share it.
#include "interface/Style.h"

#include "graphics/PixelBuffer.h"

namespace ui
{

// Copy construction goes through assignment; the header's initialiser has already made texture
// null by then, so SetTexture has nothing old to free. Assignment copies field by field, so a
// field added to the header must be added here too, or copies silently miss it.
Style::Style(const Style& other)
{
	*this = other;
}

Style& Style::operator=(const Style& other)
{
	if (this == &other)
		return *this;
	SetTexture(other.texture);
	VerticalAlign = other.VerticalAlign;
	HorizontalAlign = other.HorizontalAlign;
	BackgroundHover = other.BackgroundHover;
	BackgroundNormal = other.BackgroundNormal;
	BackgroundActive = other.BackgroundActive;
	BackgroundDisabled = other.BackgroundDisabled;
	TextHover = other.TextHover;
	TextNormal = other.TextNormal;
	TextActive = other.TextActive;
	TextDisabled = other.TextDisabled;
	BorderHover = other.BorderHover;
	BorderNormal = other.BorderNormal;
	BorderActive = other.BorderActive;
	BorderDisabled = other.BorderDisabled;
	Margin = other.Margin;
	Border = other.Border;
	icon = other.icon;
	return *this;
}

Style::~Style()
{
	delete texture;
}

void Style::SetTexture(const PixelBuffer* picture)
{
	// Copied before the old picture is deleted, so a failed allocation leaves the style unchanged.
	PixelBuffer* copy = picture ? new PixelBuffer(*picture) : nullptr;
	delete texture;
	texture = copy;
}

} // namespace ui
