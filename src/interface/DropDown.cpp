// The drop-down's options, its selection and its look.
#include "interface/DropDown.h"
#include "interface/DropDownWindow.h"
#include "interface/Surface.h"
#include "interface/WindowManager.h"

#include "graphics/Graphics.h"

#include <algorithm>

namespace ui
{

// Keeps a list of text and number pairs with one selected index and draws the selected text. A
// click opens a DropDownWindow for this component. Both SetOption overloads search the list and go
// through Select, which stores the index and lays out the text. A negative index means no
// selection: GetOption then returns an empty text with 0, and Draw leaves the text out.
DropDown::DropDown(Point position, Point size) : Component(position, size) {}

DropDown::~DropDown()
{
	delete action;
}

void DropDown::AddOption(Option option)
{
	// Text and number must both match to count as a duplicate, so ("Red", 1) and ("Red", 2) can
	// stand side by side.
	if (std::find(options.begin(), options.end(), option) == options.end())
		options.push_back(std::move(option));
}

DropDown::Option DropDown::GetOption() const
{
	if (optionIndex < 0 || optionIndex >= static_cast<int>(options.size()))
		return Option("", 0);
	return options[optionIndex];
}

void DropDown::Select(size_t index)
{
	// The index must be below options.size(); both SetOption overloads pass the position of an
	// option just found.
	optionIndex = static_cast<int>(index);
	TextPosition(options[index].first);
}

void DropDown::SetOption(int value)
{
	auto found = std::find_if(options.begin(), options.end(), [value](const Option& o) { return o.second == value; });
	// The first match wins, and an unknown value leaves the selection as it was.
	if (found != options.end())
		Select(found - options.begin());
}

void DropDown::SetOption(const std::string& text)
{
	auto found = std::find_if(options.begin(), options.end(), [&text](const Option& o) { return o.first == text; });
	if (found != options.end())
		Select(found - options.begin());
}

void DropDown::OnMouseEnter(int, int)
{
	isMouseInside = true;
}

void DropDown::OnMouseLeave(int, int)
{
	isMouseInside = false;
}

void DropDown::OnMouseClick(int, int, unsigned)
{
	Singleton<WindowManager>::Instance().ShowWindow(new DropDownWindow(this));
}

void DropDown::Draw(const Point& screenPos)
{
	// The style or size may have changed since the selection was laid out, so the first draw lays
	// it out again.
	if (!wasDrawn)
	{
		Option selected = GetOption();
		if (optionIndex >= 0)
			TextPosition(selected.first);
		wasDrawn = true;
	}
	Graphics* g = DrawingSurface();
	if (!g)
		return;
	const Style& s = Appearance;
	const Colour& background = isMouseInside ? s.BackgroundHover : s.BackgroundNormal;
	const Colour& textColour = isMouseInside ? s.TextHover : s.TextNormal;
	const Colour& border = isMouseInside ? s.BorderHover : s.BorderNormal;
	int x = screenPos.X, y = screenPos.Y;
	g->FillRect(x - 1, y - 1, Size.X + 2, Size.Y + 2, background.Red, background.Green, background.Blue,
	            background.Alpha);
	g->DrawRect(x, y, Size.X, Size.Y, border.Red, border.Green, border.Blue, border.Alpha);
	if (optionIndex >= 0)
		g->DrawText(x + textOrigin.X, y + textOrigin.Y, GetOption().first, textColour.Red, textColour.Green,
		            textColour.Blue, textColour.Alpha);
}

} // namespace ui
