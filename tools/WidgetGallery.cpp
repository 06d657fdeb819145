// Draws every toolkit widget in its states to PNG files, so the look can be judged by eye
// after a change to the widgets:
//     quarzel_widget_gallery [folder]        (default: the current folder)
// It writes widgets.png (buttons, checkboxes, labels, text boxes, drop-downs and panels),
// menus.png (an open context menu and an open drop-down list) and dialogues.png (the modal
// dialogues side by side), each enlarged twice.

#include "EnlargedPng.h"
#include "graphics/Graphics.h"
#include "interface/Button.h"
#include "interface/Checkbox.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ContextMenu.h"
#include "interface/DropDown.h"
#include "interface/ErrorMessage.h"
#include "interface/InformationMessage.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/Panel.h"
#include "interface/ScrollPanel.h"
#include "interface/TextPrompt.h"
#include "interface/Textbox.h"
#include "interface/WindowManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int W = Graphics::WIDTH;
constexpr int H = Graphics::HEIGHT;
constexpr int Enlarge = 2;

ui::WindowManager& Manager()
{
	return Singleton<ui::WindowManager>::Instance();
}

// A caption in small grey text above a row of samples.
void Caption(ui::Window& window, int x, int y, const std::string& text)
{
	auto* label = new ui::Label(ui::Point(x, y), ui::Point(300, 12), text);
	label->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	label->SetTextColour(ui::Colour(150, 150, 150));
	window.AddComponent(label);
}

// Opens up the states a widget only reaches through the mouse.
class PressedButton : public ui::Button
{
public:
	PressedButton(ui::Point p, ui::Point s, std::string text, bool hover, bool down) : ui::Button(p, s, std::move(text))
	{
		isMouseInside = hover;
		isButtonDown = down;
	}
};

class HoveredCheckbox : public ui::Checkbox
{
public:
	using ui::Checkbox::Checkbox;
	void Hover() { isMouseOver = true; }
};

// A label or text box with a selection set directly, as a drag with the mouse would make it.
template <typename Base> class Selected : public Base
{
public:
	using Base::Base;
	void Select(int from, int to)
	{
		this->selectionStart = from;
		this->selectionEnd = to;
		this->updateSelection();
	}
};
using SelectedLabel = Selected<ui::Label>;
using SelectedTextbox = Selected<ui::Textbox>;

// Unfocused labels drop their selection on every tick, so the selections are made just
// before the picture is drawn.
std::function<void()> labelSelections;

void BuildWidgets(ui::Window& w)
{
	Caption(w, 8, 4, "Buttons: normal, hover, pressed, toggled, disabled, icon, cut caption, open sides");
	w.AddComponent(new ui::Button({8, 18}, {60, 18}, "Normal"));
	w.AddComponent(new PressedButton({74, 18}, {60, 18}, "Hover", true, false));
	w.AddComponent(new PressedButton({140, 18}, {60, 18}, "Pressed", true, true));
	auto* toggled = new ui::Button({206, 18}, {60, 18}, "Toggled");
	toggled->SetTogglable(true);
	toggled->SetToggleState(true);
	w.AddComponent(toggled);
	auto* disabled = new ui::Button({272, 18}, {60, 18}, "Disabled");
	disabled->Enabled = false;
	w.AddComponent(disabled);
	auto* icon = new ui::Button({338, 18}, {70, 18}, "Open");
	icon->SetIcon(1);
	w.AddComponent(icon);
	w.AddComponent(new ui::Button({414, 18}, {60, 18}, "A caption far too long"));
	auto* sides = new ui::Button({480, 18}, {60, 18}, "Sides");
	sides->Appearance.Border = ui::Edges{0, 1, 1, 1};
	w.AddComponent(sides);
	auto* left = new ui::Button({546, 18}, {75, 18}, "Left, accent");
	left->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	left->Appearance.TextNormal = PromptTitleColour;
	left->UpdateDisplayText();
	w.AddComponent(left);

	Caption(w, 8, 42, "Checkboxes: off, on, hover, hover and on, icon");
	w.AddComponent(new ui::Checkbox({8, 56}, {80, 16}, "Off"));
	auto* on = new ui::Checkbox({90, 56}, {80, 16}, "On");
	on->SetChecked(true);
	w.AddComponent(on);
	auto* hover = new HoveredCheckbox({172, 56}, {80, 16}, "Hover");
	hover->Hover();
	w.AddComponent(hover);
	auto* hoverOn = new HoveredCheckbox({254, 56}, {80, 16}, "Hover, on");
	hoverOn->Hover();
	hoverOn->SetChecked(true);
	w.AddComponent(hoverOn);
	auto* iconBox = new ui::Checkbox({336, 56}, {80, 16}, "");
	iconBox->SetIcon(4);
	w.AddComponent(iconBox);

	Caption(w, 8, 78, "Labels: codes, a selection across a code, a wrap with a long word (frame added)");
	w.AddComponent(new ui::Label({8, 92}, {200, 16}, "Plain, \bocoloured\bw and \btteal\bw"));
	auto* selected = new SelectedLabel({8, 110}, {200, 16}, "Select \bracross\bw a code");
	selected->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	selected->SetText(selected->GetText()); // lays the text out
	w.AddComponent(selected);
	auto* wrapped = new SelectedLabel({220, 92}, {120, -1},
	                                  "A long text with Pneumonoultramicroscopicsilicovolcanoconiosis in it wraps");
	wrapped->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	wrapped->Appearance.VerticalAlign = ui::Style::AlignTop;
	wrapped->SetMultiline(true);
	auto* frame = new ui::Button({219, 91}, {122, wrapped->Size.Y + 2}, "");
	frame->Locked = true;
	frame->Appearance.BackgroundNormal = ui::Colour(0, 0, 0, 0);
	w.AddComponent(frame);
	w.AddComponent(wrapped);
	labelSelections = [=]
	{
		selected->Select(3, 17); // from "e" to the end of "across", its closing code included
		wrapped->Select(20, 60);
	};

	Caption(w, 8, 160, "Text boxes: placeholder, focused with caret, hidden, selection, multiline, read-only");
	auto leftAligned = [](ui::Textbox* box)
	{
		box->Appearance.HorizontalAlign = ui::Style::AlignLeft;
		box->SetText(box->GetText());
		return box;
	};
	w.AddComponent(leftAligned(new ui::Textbox({8, 174}, {110, 16}, "", "Search saves")));
	auto* focused = leftAligned(new ui::Textbox({124, 174}, {110, 16}, "Typing here", ""));
	w.AddComponent(focused);
	w.FocusComponent(focused);
	auto* hidden = leftAligned(new ui::Textbox({240, 174}, {90, 16}, "password", ""));
	hidden->SetHidden(true);
	w.AddComponent(hidden);
	auto* selectedBox = new SelectedTextbox({336, 174}, {110, 16}, "Part selected", "");
	leftAligned(selectedBox);
	w.AddComponent(selectedBox);
	auto previous = labelSelections;
	labelSelections = [=]
	{
		previous();
		selectedBox->Select(5, 13);
	};
	auto* multi = new ui::Textbox({452, 174}, {170, 50}, "", "");
	multi->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	multi->Appearance.VerticalAlign = ui::Style::AlignTop;
	multi->SetMultiline(true);
	multi->SetText("A multi-line box wraps what is typed into it at its width.");
	w.AddComponent(multi);
	auto* readOnly = leftAligned(new ui::Textbox({8, 196}, {110, 16}, "Read only", ""));
	readOnly->ReadOnly = true;
	w.AddComponent(readOnly);

	Caption(w, 8, 230, "Drop-downs: a selection, none, and hover");
	auto* dropDown = new ui::DropDown({8, 246}, {100, 16});
	dropDown->AddOption({"Fancy", 0});
	dropDown->AddOption({"Plain", 1});
	dropDown->SetOption(1);
	w.AddComponent(dropDown);
	w.AddComponent(new ui::DropDown({118, 246}, {100, 16}));

	Caption(w, 8, 272, "Panels: a scroll panel scrolled part way with its bar, a panel clipping a child");
	auto* scroll = new ui::ScrollPanel({8, 286}, {200, 120});
	for (int i = 0; i < 12; i++)
		scroll->AddChild(new ui::Button({4, 4 + 22 * i}, {180, 20}, "Row " + std::to_string(i + 1)));
	scroll->ContentSize.Y = 4 + 22 * 12;
	w.AddComponent(scroll);
	auto* panel = new ui::Panel({220, 286}, {120, 60});
	panel->AddChild(new ui::Button({60, 30}, {100, 50}, "Clipped"));
	panel->AddChild(new ui::Label({4, 4}, {110, 16}, "Inside a panel"));
	w.AddComponent(panel);
	auto* outline = new ui::Button({219, 285}, {122, 62}, "");
	outline->Locked = true;
	outline->Appearance.BackgroundNormal = ui::Colour(0, 0, 0, 0);
	outline->Appearance.BorderNormal = ui::Colour(80, 80, 160);
	w.AddComponent(outline);
}

} // namespace

int main(int argc, char** argv)
{
	std::string folder = argc > 1 ? std::string(argv[1]) + "/" : "";
	auto graphics = std::make_unique<Graphics>();
	ui::WindowManager& manager = Manager();
	manager.graphics = graphics.get();
	manager.Begin(W, H);
	bool ok = true;

	auto host = std::make_unique<ui::Window>(ui::Point(0, 0), ui::Point(W, H));
	BuildWidgets(*host);
	manager.ShowWindow(host.get());
	manager.Tick();
	// The mouse over the scroll panel widens its bar; the wheel scrolls it part way.
	manager.onMouseMove(100, 330);
	manager.onMouseWheel(100, 330, -4);
	for (int i = 0; i < 12; i++)
		manager.Tick();
	manager.onMouseMove(160, 254); // over the second drop-down
	labelSelections();
	manager.Draw();
	ok &= WriteEnlargedPng(folder + "widgets.png", ScreenPixels(*graphics), Enlarge);

	// An open context menu over a text box, and an open drop-down list.
	manager.onMouseMove(30, 182);
	manager.onMouseClick(30, 182, 3);
	manager.onMouseUnclick(30, 182, 3);
	manager.onMouseMove(50, 200); // over its second item
	manager.Tick();
	manager.Draw();
	std::vector<pixel> menus = ScreenPixels(*graphics);
	manager.onMouseClick(600, 400, 1); // outside: closes the menu
	manager.onMouseUnclick(600, 400, 1);
	manager.onMouseMove(30, 254);
	manager.onMouseClick(30, 254, 1);
	manager.onMouseUnclick(30, 254, 1);
	manager.Tick();
	manager.Draw();
	for (int y = 230; y < H; y++)
		for (int x = 0; x < W; x++)
			menus[y * W + x] = graphics->pixels[y * W + x];
	ok &= WriteEnlargedPng(folder + "menus.png", menus, Enlarge);
	manager.onKeyPress(27, 0, false, false, false); // leaves the list

	// The dialogues, each shown alone, placed side by side on one sheet.
	std::vector<pixel> sheet(W * H, 0);
	struct Placed
	{
		ui::Point at;
		std::function<void()> open;
	};
	const std::vector<Placed> dialogues = {
	    {{6, 6}, [] { new ErrorMessage("Error", "Could not open the save file: the data is no valid save."); }},
	    {{216, 6}, [] { new ConfirmPrompt("Delete", "Delete the selected stamp for good?", "Delete", nullptr); }},
	    {{6, 120}, [] { new TextPrompt("Rename", "The new name of the save:", "My save", "Name", false, nullptr); }},
	    {{216, 120}, [] { new InformationMessage("About", "Quarzel\nA particle sandbox\nVersion 1"); }},
	    {{6, 214}, [] { new TextPrompt("Comment", "What do you think of it?", "", "Type a comment", true, nullptr); }},
	    {{320, 214}, [] { new ConfirmPrompt("Quit", "Quit without saving?", nullptr); }},
	};
	for (const Placed& d : dialogues)
	{
		d.open();
		ui::Window* dialogue = manager.GetTopWindow();
		dialogue->Position = d.at;
		manager.Tick();
		manager.Draw();
		for (int y = d.at.Y - 2; y < d.at.Y + dialogue->Size.Y + 2 && y < H; y++)
			for (int x = d.at.X - 2; x < d.at.X + dialogue->Size.X + 2 && x < W; x++)
				sheet[y * W + x] = graphics->pixels[y * W + x];
		manager.onKeyPress(27, 0, false, false, false); // each deletes itself
	}
	ok &= WriteEnlargedPng(folder + "dialogues.png", sheet, Enlarge);

	manager.CloseWindow();
	host.reset();
	manager.graphics = nullptr;
	return ok ? 0 : 1;
}
