// The element search: its layout, the search that rebuilds the result buttons, and the ways a
// result is chosen or the window left.
#include "screens/elementsearch/ElementSearchActivity.h"

#include "game/GameModel.h"
#include "game/Tool.h"
#include "game/ToolButton.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "interface/Button.h"
#include "interface/DialogueParts.h"
#include "interface/InterfaceColours.h"
#include "interface/KeyCodes.h"
#include "interface/Surface.h"
#include "interface/Textbox.h"

#include <cctype>

namespace
{

// Filters a fixed list of tools by name and offers the matches as a grid of buttons. Each change
// of the query runs SearchTools, which throws the old buttons away, builds new ones and notes the
// first match in firstResult. A click on a result goes through ToolAction to Choose, while "OK"
// and Enter use firstResult. Each of these sets an active tool in the game model before the window
// exits.
constexpr int WIDTH = 236;
constexpr int HEIGHT = 302;
constexpr ui::Point RESULT_SIZE(30, 18);
// Two pixels smaller than the button on every side.
constexpr ui::Point TEXTURE_SIZE(26, 14);
constexpr int COLUMN_STEP = 31;
constexpr int ROW_STEP = 19;

// Byte by byte, through unsigned char: a typed letter above 127 is a negative char, and
// tolower of a negative value other than EOF is undefined.
std::string LowerCase(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return text;
}

} // namespace

class ElementSearchActivity::SearchAction : public ui::TextboxAction
{
public:
	explicit SearchAction(ElementSearchActivity* window) : window(window) {}
	void TextChangedCallback(ui::Textbox* sender) override { window->SearchTools(sender->GetText()); }

private:
	ElementSearchActivity* window;
};

class ElementSearchActivity::CloseAction : public ui::ButtonAction
{
public:
	explicit CloseAction(ElementSearchActivity* window) : window(window) {}
	void ActionCallback(ui::Button*) override { window->Exit(); }

private:
	ElementSearchActivity* window;
};

class ElementSearchActivity::OKAction : public ui::ButtonAction
{
public:
	explicit OKAction(ElementSearchActivity* window) : window(window) {}
	void ActionCallback(ui::Button*) override
	{
		// With no match "OK" does nothing and the window stays open.
		if (window->firstResult)
			window->Choose(0, window->firstResult);
	}

private:
	ElementSearchActivity* window;
};

// The button's selection was set by the mouse button that released it.
void ElementSearchActivity::ToolAction::ActionCallback(ui::Button* sender)
{
	// The cast holds because SearchTools gives this action to ToolButtons only.
	int selection = static_cast<ToolButton*>(sender)->GetSelectionState();
	// Only selections 0 to 2 choose a tool; with any other the click is ignored and the window
	// stays open.
	if (selection >= 0 && selection <= 2)
		window->Choose(selection, tool);
}

// Inside the constructor's body the name tools means the parameter, already emptied by the move;
// SearchTools reads the member.
ElementSearchActivity::ElementSearchActivity(GameModel* model, std::vector<Tool*> tools)
    : WindowActivity(ui::Point(-1, -1), ui::Point(WIDTH, HEIGHT)), model(model), tools(std::move(tools))
{
	Show();
	AddDialogueTitle(*this, ui::Point(4, 5), ui::Point(WIDTH - 8, 15), "Element Search", InfoTitleColour);

	searchField = new ui::Textbox(ui::Point(8, 23), ui::Point(WIDTH - 16, 17), "", "");
	searchField->actionCallback = new SearchAction(this);
	searchField->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	AddComponent(searchField);
	// The query box takes the focus so that typing can start at once.
	FocusComponent(searchField);

	// "Close" covers columns 0 to 118 and "OK" begins at 118, so they share one column and no gap
	// shows.
	auto* close = new ui::Button(ui::Point(0, HEIGHT - 15), ui::Point(WIDTH / 2 + 1, 15), "Close", "");
	close->SetActionCallback(new CloseAction(this));
	auto* ok = new ui::Button(ui::Point(WIDTH / 2, HEIGHT - 15), ui::Point(WIDTH / 2, 15), "OK", "");
	ok->SetActionCallback(new OKAction(this));
	// "Close" lies on top where the two meet.
	AddComponent(ok);
	AddComponent(close);

	// This comes last because the grid is placed from the query box's position and size. The empty
	// query fills the grid with the first tools of the list.
	SearchTools("");
}

// The buttons go with the window's components; the tools are the game model's.
ElementSearchActivity::~ElementSearchActivity() = default;

void ElementSearchActivity::SearchTools(const std::string& query)
{
	firstResult = nullptr;
	for (ToolButton* button : toolButtons)
	{
		// The button must leave the window's components before it is deleted, or the window would
		// keep a pointer to freed memory. This runs from the query box's action, not from a
		// result's, so no button is deleted during its own click.
		RemoveComponent(button);
		delete button;
	}
	toolButtons.clear();

	const ui::Point origin(searchField->Position.X + 2, searchField->Position.Y + searchField->Size.Y + 10);
	int dx = 0, dy = 0;
	const std::string wanted = LowerCase(query);
	for (Tool* tool : tools)
	{
		// An empty string is found at position 0 of every name, so an empty query rejects nothing.
		if (LowerCase(tool->GetName()).find(wanted) == std::string::npos)
			continue;
		if (!firstResult)
			firstResult = tool;

		std::unique_ptr<PixelBuffer> texture = tool->GetTexture(TEXTURE_SIZE.X, TEXTURE_SIZE.Y);
		// A tool without a texture shows its name instead.
		auto* button = new ToolButton(origin + ui::Point(dx, dy), RESULT_SIZE, texture ? "" : tool->GetName(),
		                              tool->GetDescription());
		button->Appearance.SetTexture(texture.get());
		button->Appearance.BackgroundNormal = ui::Colour(tool->GetRed(), tool->GetGreen(), tool->GetBlue(), 255);
		button->SetActionCallback(new ToolAction(this, tool));
		// Marks a tool that is already active. If it is active for several selections, the lowest
		// one is shown.
		for (int selection = 0; selection < GameModel::TOOL_SELECTIONS; ++selection)
			if (model->GetActiveTool(selection) == tool)
			{
				button->SetSelectionState(selection);
				break;
			}
		toolButtons.push_back(button);
		AddComponent(button);

		dx += COLUMN_STEP;
		// The query box is 220 wide. The seventh button starts at 186 and ends at 216, which fits;
		// an eighth would end at 247, so the row wraps.
		if (dx + RESULT_SIZE.X > searchField->Size.X)
		{
			dx = 0;
			// The grid starts at 50, and the bottom limit is 279. The twelfth row, at offset 209,
			// ends at 277; the next would end at 296, so the loop stops after 84 buttons.
			dy += ROW_STEP;
		}
		// The frame below the query box is full.
		if (origin.Y + dy + RESULT_SIZE.Y > HEIGHT - 23)
			break;
	}
}

void ElementSearchActivity::Choose(int selection, Tool* tool)
{
	model->SetActiveTool(selection, tool);
	// The clicked button is still running its action here; this relies on Exit putting off the
	// window's deletion until the dispatcher returns.
	Exit();
}

void ElementSearchActivity::OnKeyPress(int key, std::uint16_t, bool, bool, bool)
{
	if (key == ui::KEY_RETURN || key == ui::KEY_KEYPAD_ENTER)
	{
		// Enter acts like a left click on the first match, but unlike "OK" it closes the window
		// even when nothing matched.
		if (firstResult)
			model->SetActiveTool(0, firstResult);
		Exit();
	}
	else if (key == ui::KEY_ESCAPE)
		Exit();
}

void ElementSearchActivity::OnDraw()
{
	DrawDialogueFrame(*this);
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	// The frame runs from 48 to the same limit of 279 that SearchTools uses, two pixels clear of
	// the first and last rows. A change to either height must be made in both places.
	g->DrawRect(Position.X + searchField->Position.X, Position.Y + 48, searchField->Size.X, HEIGHT - 71, 255, 255, 255,
	            180);
}
