// Draws every toolkit widget in its states to PNG files, so the look can be judged by eye
// after a change to the widgets:
//     quarzel_widget_gallery [folder]        (default: the current folder)
// It writes widgets.png (buttons, checkboxes, labels, text boxes, drop-downs and panels),
// menus.png (an open context menu and an open drop-down list), dialogues.png (the modal
// dialogues side by side) and savebuttons.png (save tiles: votes, unpublished, local, selected,
// waiting for their pictures), each enlarged twice.

#include "EnlargedPng.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"
#include "graphics/renderer/SaveRenderer.h"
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
#include "interface/SaveButton.h"
#include "interface/ScrollPanel.h"
#include "interface/TextPrompt.h"
#include "interface/Textbox.h"
#include "interface/WindowManager.h"
#include "simulation/ElementNumbers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int W = Graphics::WIDTH;
constexpr int H = Graphics::HEIGHT;
constexpr int Enlarge = 2;

// The manager is one object for the whole process and outlives main's locals, so main takes its
// graphics pointer away before returning.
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
	// The flags are set once, after the base constructor: hover alone for the "Hover" sample,
	// hover and down together for "Pressed".
	PressedButton(ui::Point p, ui::Point s, std::string text, bool hover, bool down) : ui::Button(p, s, std::move(text))
	{
		isMouseInside = hover;
		isButtonDown = down;
	}
};

// Inherits the constructors, so the state is set by a separate call after construction.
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
	// Sets the two ends first, then has the widget work out the rest from them. The members need
	// this-> because Base is a template parameter and its names are not looked up otherwise.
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

// Lays out the first sheet at fixed coordinates. The mouse positions in main rely on them: (100,
// 330) lies in the scroll panel, (160, 254) in the second drop-down, (30, 182) in the search box
// and (30, 254) in the first drop-down. Whoever moves one of these must change main as well.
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
	// One of the four border widths is 0, which leaves that side open.
	sides->Appearance.Border = ui::Edges{0, 1, 1, 1};
	w.AddComponent(sides);
	auto* left = new ui::Button({546, 18}, {75, 18}, "Left, accent");
	left->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	left->Appearance.TextNormal = PromptTitleColour;
	// Called once the alignment is changed, as the constructor ran with the default one.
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
	// In these strings \b and the letter after it form a colour code, so "\bocoloured" shows the
	// word "coloured".
	w.AddComponent(new ui::Label({8, 92}, {200, 16}, "Plain, \bocoloured\bw and \btteal\bw"));
	auto* selected = new SelectedLabel({8, 110}, {200, 16}, "Select \bracross\bw a code");
	selected->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	selected->SetText(selected->GetText()); // lays the text out
	w.AddComponent(selected);
	// The height is given as -1 and read back from Size.Y for the frame, so the frame must be made
	// after SetMultiline has wrapped the text.
	auto* wrapped = new SelectedLabel({220, 92}, {120, -1},
	                                  "A long text with Pneumonoultramicroscopicsilicovolcanoconiosis in it wraps");
	wrapped->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	wrapped->Appearance.VerticalAlign = ui::Style::AlignTop;
	wrapped->SetMultiline(true);
	// One pixel larger than the label on each side, with a clear background, so that it shows the
	// label's bounds without covering it.
	auto* frame = new ui::Button({219, 91}, {122, wrapped->Size.Y + 2}, "");
	frame->Locked = true;
	frame->Appearance.BackgroundNormal = ui::Colour(0, 0, 0, 0);
	w.AddComponent(frame);
	w.AddComponent(wrapped);
	// Runs long after this function has returned, so it captures the pointers by value. They are
	// good only while the window that holds the widgets exists.
	labelSelections = [=]
	{
		// Positions count the bytes of colour codes: \br is at 7 and 8, "across" at 9 to 14, \bw
		// at 15 and 16. The end, 17, is the first position not selected.
		selected->Select(3, 17); // from "e" to the end of "across", its closing code included
		wrapped->Select(20, 60);
	};

	Caption(w, 8, 160, "Text boxes: placeholder, focused with caret, hidden, selection, multiline, read-only");
	// Setting a box's own text again lays it out with the new alignment. The box is returned so
	// that the call can wrap a new expression.
	auto leftAligned = [](ui::Textbox* box)
	{
		box->Appearance.HorizontalAlign = ui::Style::AlignLeft;
		box->SetText(box->GetText());
		return box;
	};
	// The text comes first and the placeholder second; the placeholder needs the empty text to
	// show.
	w.AddComponent(leftAligned(new ui::Textbox({8, 174}, {110, 16}, "", "Search saves")));
	auto* focused = leftAligned(new ui::Textbox({124, 174}, {110, 16}, "Typing here", ""));
	w.AddComponent(focused);
	w.FocusComponent(focused);
	auto* hidden = leftAligned(new ui::Textbox({240, 174}, {90, 16}, "password", ""));
	hidden->SetHidden(true);
	w.AddComponent(hidden);
	auto* selectedBox = new SelectedTextbox({336, 174}, {110, 16}, "Part selected", "");
	// The result is not used here: it is a plain ui::Textbox pointer, which has no Select.
	leftAligned(selectedBox);
	w.AddComponent(selectedBox);
	// The earlier function is copied first. The new one could not call labelSelections by name, as
	// it would then be calling itself without end.
	auto previous = labelSelections;
	labelSelections = [=]
	{
		previous();
		// "selected" starts at 5 and has eight letters, so the end is 13.
		selectedBox->Select(5, 13);
	};
	auto* multi = new ui::Textbox({452, 174}, {170, 50}, "", "");
	multi->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	multi->Appearance.VerticalAlign = ui::Style::AlignTop;
	multi->SetMultiline(true);
	// Given only after the alignment and the multi-line mode are set, so the text is laid out with
	// both and needs no second pass.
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
	// Gets no options at all, which is the "none" of the caption; main later puts the mouse over
	// it for the hover state.
	w.AddComponent(new ui::DropDown({118, 246}, {100, 16}));

	Caption(w, 8, 272, "Panels: a scroll panel scrolled part way with its bar, a panel clipping a child");
	auto* scroll = new ui::ScrollPanel({8, 286}, {200, 120});
	for (int i = 0; i < 12; i++)
		scroll->AddChild(new ui::Button({4, 4 + 22 * i}, {180, 20}, "Row " + std::to_string(i + 1)));
	// The height of all the rows: the twelfth starts at 246 and ends at 266, with 2 to spare. With
	// 268 in a panel 120 high, 148 pixels are left to scroll.
	scroll->ContentSize.Y = 4 + 22 * 12;
	w.AddComponent(scroll);
	auto* panel = new ui::Panel({220, 286}, {120, 60});
	// Reaches to (160, 80) in a panel of 120 by 60, so its right 40 columns and lowest 20 rows are
	// cut off.
	panel->AddChild(new ui::Button({60, 30}, {100, 50}, "Clipped"));
	panel->AddChild(new ui::Label({4, 4}, {110, 16}, "Inside a panel"));
	w.AddComponent(panel);
	auto* outline = new ui::Button({219, 285}, {122, 62}, "");
	outline->Locked = true;
	outline->Appearance.BackgroundNormal = ui::Colour(0, 0, 0, 0);
	outline->Appearance.BorderNormal = ui::Colour(80, 80, 160);
	w.AddComponent(outline);
}

// A picture of the world's shape for a tile: a diagonal gradient in the colour's hue.
Thumbnail* Picture(int width, int height, pixel colour)
{
	std::vector<pixel> pixels(size_t(width) * height);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			// Runs from 80 in the top left corner to just below 255: at 113 by 71 the last pixel
			// has 80 + 175 * 182 / 184 = 253.
			int shade = 80 + 175 * (x + y) / (width + height);
			pixels[y * width + x] =
			    PixRGB(PixR(colour) * shade / 255, PixG(colour) * shade / 255, PixB(colour) * shade / 255);
		}
	return new Thumbnail(0, 0, pixels.data(), width, height);
}

// A small save drawn by the save renderer, as a local tile shows it.
Thumbnail* RenderedPicture(int width, int height)
{
	GameSave save(30, 15);
	for (int x = 10; x < 110; x++)
	{
		// Starts with every field zero and is reused for the three particles of each column, so
		// only what differs is set again.
		Particle part{};
		part.x = float(x);
		part.temp = 295.15f;
		part.type = PT_DMND;
		part.y = 50;
		save << part;
		part.type = PT_WATR;
		part.y = 45;
		save << part;
		// Every third column is fire and the rest sand, on a slope that repeats every seven
		// columns: x = 12 gives fire at y = 35.
		part.type = x % 3 ? PT_SAND : PT_FIRE;
		part.y = 30 + x % 7;
		save << part;
	}
	std::unique_ptr<Thumbnail> thumbnail = SaveRenderer::Instance().Render(&save, true, true);
	// A failed rendering gives a magenta picture of the same size, so the tile still appears and
	// the failure is plain to see.
	if (!thumbnail)
		return Picture(width, height, PixRGB(255, 0, 255));
	thumbnail->Resize(width, height);
	// Gives up ownership, because the tile is handed a raw pointer, as with Picture.
	return thumbnail.release();
}

// Takes the name before the author, while the SaveRecord constructor wants the author first; the
// two are swapped here.
SaveRecord* Online(int id, int up, int down, std::string name, std::string author, bool published = true)
{
	auto* record = new SaveRecord(id, 0, up, down, std::move(author), std::move(name));
	record->SetPublished(published);
	return record;
}

// The tiles of the online save browser (121 by 96) and of the local one (106 by 78). The
// pictures are given directly: nothing asks the thumbnail broker.
ui::SaveButton* BuildSaveButtons(ui::Window& w)
{
	// The pictures are made smaller than their tiles: 121 by 96 takes 113 by 71, and 106 by 78
	// takes 103 by 53.
	const ui::Point online{121, 96}, local{106, 78};
	Caption(w, 8, 4, "Online: votes 5/2, unpublished 100/0, waiting 0/40 with a long name, not uploaded");
	auto* votes = new ui::SaveButton({8, 18}, online, Online(1, 5, 2, "Lava lamp", "mixer"));
	votes->showVotes = true;
	votes->OnThumbnailReady(Picture(113, 71, PixRGB(255, 140, 40)));
	w.AddComponent(votes);
	auto* unpublished = new ui::SaveButton({134, 18}, online, Online(2, 100, 0, "Reactor", "nuclear", false));
	unpublished->showVotes = true;
	unpublished->OnThumbnailReady(Picture(113, 71, PixRGB(60, 200, 90)));
	w.AddComponent(unpublished);
	// Never gets a picture, which keeps it in the waiting state.
	auto* waiting = new ui::SaveButton({260, 18}, online,
	                                   Online(3, 0, 40, "A save whose name is far too long for a tile", "someone"));
	waiting->showVotes = true;
	w.AddComponent(waiting);
	auto* notUploaded = new ui::SaveButton({386, 18}, online, Online(0, 0, 0, "Not yet uploaded", "me"));
	notUploaded->OnThumbnailReady(Picture(113, 71, PixRGB(90, 120, 255)));
	w.AddComponent(notUploaded);

	Caption(w, 8, 122, "Online: hovered, selectable and selected, over the history spot; counts out of range");
	auto* hovered = new ui::SaveButton({8, 136}, online, Online(5, 12, 30, "Selected", "picker"));
	hovered->showVotes = true;
	hovered->selectable = true;
	hovered->selected = true;
	hovered->OnThumbnailReady(Picture(113, 71, PixRGB(200, 200, 200)));
	w.AddComponent(hovered);
	// The largest and smallest int as vote counts. The smallest is written as a subtraction
	// because 2147483648 does not fit an int before the minus sign is applied.
	auto* extreme = new ui::SaveButton({134, 136}, online, Online(6, 2147483647, -2147483647 - 1, "Huge", "hostile"));
	extreme->showVotes = true;
	extreme->OnThumbnailReady(Picture(113, 71, PixRGB(255, 255, 255)));
	w.AddComponent(extreme);
	// Has the same flags as the hovered tile but stays away from the mouse, so the two can be
	// compared.
	auto* selectedOnly = new ui::SaveButton({260, 136}, online, Online(7, 3, 3, "Selected, mouse away", "picker"));
	selectedOnly->selectable = true;
	selectedOnly->selected = true;
	selectedOnly->OnThumbnailReady(Picture(113, 71, PixRGB(140, 80, 200)));
	w.AddComponent(selectedOnly);

	Caption(w, 8, 240, "Local: rendered, waiting, with a long name");
	auto* file = new SaveFile("Saves/furnace.qzc");
	file->SetDisplayName("furnace");
	auto* rendered = new ui::SaveButton({8, 254}, local, file);
	rendered->OnThumbnailReady(RenderedPicture(local.X - 3, local.Y - 25));
	w.AddComponent(rendered);
	w.AddComponent(new ui::SaveButton({120, 254}, local, new SaveFile("waiting")));
	w.AddComponent(new ui::SaveButton({232, 254}, local, new SaveFile("an uncommonly long local file name")));
	// Returned so that main can work out where to put the mouse from the tile's real position.
	return hovered;
}

} // namespace

int main(int argc, char** argv)
{
	std::string folder = argc > 1 ? std::string(argv[1]) + "/" : "";
	auto graphics = std::make_unique<Graphics>();
	ui::WindowManager& manager = Manager();
	// The manager only borrows the surface, which main owns.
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
	// No tick may come between this call and the drawing, or the label selections would be gone
	// from the picture.
	labelSelections();
	manager.Draw();
	// With &= the right side runs even after an earlier failure, so every picture is attempted and
	// one failure is enough for exit code 1.
	ok &= WriteEnlargedPng(folder + "widgets.png", ScreenPixels(*graphics), Enlarge);

	// An open context menu over a text box, and an open drop-down list.
	manager.onMouseMove(30, 182);
	manager.onMouseClick(30, 182, 3);
	manager.onMouseUnclick(30, 182, 3);
	manager.onMouseMove(50, 200); // over its second item
	manager.Tick();
	manager.Draw();
	// Keeps the picture with the context menu before the same surface is drawn again with the list
	// open.
	std::vector<pixel> menus = ScreenPixels(*graphics);
	manager.onMouseClick(600, 400, 1); // outside: closes the menu
	manager.onMouseUnclick(600, 400, 1);
	manager.onMouseMove(30, 254);
	manager.onMouseClick(30, 254, 1);
	manager.onMouseUnclick(30, 254, 1);
	manager.Tick();
	manager.Draw();
	// Rows from 230 down come from the second drawing and those above from the first, so one file
	// shows both although they are never open together.
	for (int y = 230; y < H; y++)
		for (int x = 0; x < W; x++)
			menus[y * W + x] = graphics->pixels[y * W + x];
	ok &= WriteEnlargedPng(folder + "menus.png", menus, Enlarge);
	manager.onKeyPress(27, 0, false, false, false); // leaves the list

	// The dialogues, each shown alone, placed side by side on one sheet.
	std::vector<pixel> sheet(W * H, 0);
	// The opening is stored as a function because a dialogue shows itself when constructed;
	// building them all in the table would stack them.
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
		// The constructor's pointer was not kept, so the new dialogue is fetched as the window now
		// on top.
		ui::Window* dialogue = manager.GetTopWindow();
		// Moved before it is drawn, so the pixels can be copied to the same coordinates on the
		// sheet.
		dialogue->Position = d.at;
		manager.Tick();
		manager.Draw();
		// Takes a margin of 2 pixels around the dialogue. The right and lower ends are cut at the
		// surface; the other two need no check, as the smallest position is 6.
		for (int y = d.at.Y - 2; y < d.at.Y + dialogue->Size.Y + 2 && y < H; y++)
			for (int x = d.at.X - 2; x < d.at.X + dialogue->Size.X + 2 && x < W; x++)
				sheet[y * W + x] = graphics->pixels[y * W + x];
		// Must follow the copying, which still reads the dialogue's size; after this key the
		// pointer is dead.
		manager.onKeyPress(27, 0, false, false, false); // each deletes itself
	}
	ok &= WriteEnlargedPng(folder + "dialogues.png", sheet, Enlarge);

	// The window is closed before it is destroyed, so the manager is not left with a pointer to
	// it.
	manager.CloseWindow();
	host.reset();

	auto tiles = std::make_unique<ui::Window>(ui::Point(0, 0), ui::Point(W, H));
	ui::SaveButton* hovered = BuildSaveButtons(*tiles);
	manager.ShowWindow(tiles.get());
	// The tile stands at (8, 136) and is 96 high, so this is (12, 208), near its lower left
	// corner.
	ui::Point spot = hovered->Position + ui::Point(4, hovered->Size.Y - 24);
	manager.onMouseMove(spot.X, spot.Y);
	manager.Draw();
	ok &= WriteEnlargedPng(folder + "savebuttons.png", ScreenPixels(*graphics), Enlarge);
	manager.CloseWindow();
	tiles.reset();
	// Cleared while the surface still exists, since the manager lives on after main's locals are
	// destroyed.
	manager.graphics = nullptr;
	return ok ? 0 : 1;
}
