// The button's caption fitting, its look in each state and its press-and-release handling.
#include "interface/Button.h"
#include "interface/Surface.h"
#include "interface/Window.h"

#include "graphics/Graphics.h"

namespace ui
{

namespace
{

// The bytes that hold the first `glyphs` glyphs of the text, colour codes among them kept
// whole, so that a cut never leaves half a code in front of the "...".
size_t BytesOfGlyphs(const std::string& text, int glyphs)
{
	size_t at = 0;
	while (at < text.size() && glyphs > 0)
	{
		unsigned char c = static_cast<unsigned char>(text[at]);
		if (c == 0x08)
			at += 2;
		else if (c == 0x0F)
			at += 4;
		else
		{
			at++;
			glyphs--;
		}
	}
	// A code right after the last glyph would colour nothing but the "...".
	return std::min(at, text.size());
}

// Light backgrounds get the icon variant drawn for them.
bool IsLight(const Colour& c)
{
	return 3 * c.Green + 2 * c.Red + c.Blue > 544;
}

} // namespace

Button::Button(Point position, Point size, std::string buttonText, std::string toolTip)
    : Component(position, size), tipText(std::move(toolTip)), ButtonText(std::move(buttonText))
{
	UpdateDisplayText();
}

Button::~Button()
{
	delete actionCallback;
}

void Button::UpdateDisplayText()
{
	shownText = ButtonText;
	bool hasIcon = Appearance.icon != 0;
	if (!shownText.empty() && Graphics::TextWidth(shownText) > Size.X - (hasIcon ? 22 : 0))
	{
		int glyphs = Graphics::CharsFittingWidth(ButtonText.c_str(), Size.X - (hasIcon ? 38 : 22));
		shownText = ButtonText.substr(0, BytesOfGlyphs(ButtonText, glyphs)) + "...";
	}
	TextPosition(shownText);
}

void Button::Draw(const Point& screenPos)
{
	if (!wasDrawn)
	{
		UpdateDisplayText();
		wasDrawn = true;
	}
	Graphics* g = DrawingSurface();
	if (!g)
		return;

	const Style& s = Appearance;
	Colour background = s.BackgroundNormal, textColour = s.TextNormal, border = s.BorderNormal;
	if (!Enabled)
		background = s.BackgroundDisabled, textColour = s.TextDisabled, border = s.BorderDisabled;
	else if (isButtonDown || (togglable && toggleState))
		background = s.BackgroundActive, textColour = s.TextActive, border = s.BorderActive;
	else if (isMouseInside)
		background = s.BackgroundHover, textColour = s.TextHover, border = s.BorderHover;

	int x = screenPos.X, y = screenPos.Y, w = Size.X, h = Size.Y;
	g->FillRect(x + 1, y + 1, w - 2, h - 2, background.Red, background.Green, background.Blue, background.Alpha);

	auto line = [&](int x1, int y1, int x2, int y2)
	{ g->DrawLine(x1, y1, x2, y2, border.Red, border.Green, border.Blue, border.Alpha); };
	const Edges& b = s.Border;
	if (b.Top == 1 && b.Right == 1 && b.Bottom == 1 && b.Left == 1)
		g->DrawRect(x, y, w, h, border.Red, border.Green, border.Blue, border.Alpha);
	else
	{
		if (b.Top)
			line(x, y, x + w - 1, y);
		if (b.Bottom)
			line(x, y + h - 1, x + w - 1, y + h - 1);
		if (b.Left)
			line(x, y, x, y + h - 1);
		if (b.Right)
			line(x + w - 1, y, x + w - 1, y + h - 1);
	}

	g->DrawText(x + textOrigin.X, y + textOrigin.Y, shownText, textColour.Red, textColour.Green, textColour.Blue,
	            textColour.Alpha);
	if (s.icon)
		g->DrawIcon(x + iconOrigin.X, y + iconOrigin.Y, s.icon, Enabled ? 255 : 180, IsLight(background));
}

void Button::OnMouseEnter(int x, int y)
{
	isMouseInside = true;
	if (!Enabled)
		return;
	// The tool tip goes first: the action's callback may delete the button.
	if (!tipText.empty() && parentWindow)
		parentWindow->ToolTip(this, Point(x, y), tipText);
	if (actionCallback)
		actionCallback->MouseEnterCallback(this);
}

void Button::OnMouseLeave(int, int)
{
	isMouseInside = false;
	isButtonDown = false;
}

void Button::OnMouseClick(int, int, unsigned button)
{
	if (button == 1)
	{
		// The toggle flips on the press, before the action runs on the release.
		if (togglable)
			toggleState = !toggleState;
		isButtonDown = true;
	}
	else if (button == 3)
		isAltButtonDown = true;
}

void Button::OnMouseUnclick(int, int, unsigned button)
{
	if (button == 1 && isButtonDown)
	{
		isButtonDown = false;
		DoAction();
	}
	else if (button == 3 && isAltButtonDown)
	{
		isAltButtonDown = false;
		DoAltAction();
	}
}

void Button::DoAction()
{
	if (Enabled && actionCallback)
		actionCallback->ActionCallback(this);
}

void Button::DoAltAction()
{
	if (Enabled && actionCallback)
		actionCallback->AltActionCallback(this);
}

void Button::SetActionCallback(ButtonAction* action)
{
	if (action == actionCallback)
		return;
	delete actionCallback;
	actionCallback = action;
}

void Button::SetText(std::string text)
{
	ButtonText = std::move(text);
	UpdateDisplayText();
}

void Button::SetIcon(int icon)
{
	Appearance.icon = icon;
	UpdateDisplayText();
}

void Button::SetTogglable(bool value)
{
	togglable = value;
	toggleState = false;
}

} // namespace ui
