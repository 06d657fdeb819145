#pragma once
// The element search: a query box over the tools the game screen passes (every menu's tools,
// then the unlisted ones), the matching tools shown as tool buttons with their icons or
// names, at most seven to a row and twelve rows. A click on a result with the left, right or
// middle button makes it that button's tool; Enter and "OK" take the first match. The window
// shows itself and deletes itself when it closes.

#include "interface/Button.h"
#include "interface/WindowActivity.h"

#include <string>
#include <vector>

class GameModel;
class Tool;
class ToolButton;

namespace ui
{
class Textbox;
}

class ElementSearchActivity : public WindowActivity
{
public:
	// The action of one result's button: the mouse button that released it (its selection)
	// chooses which of the game's tools the result becomes.
	class ToolAction : public ui::ButtonAction
	{
	public:
		ToolAction(ElementSearchActivity* window, Tool* tool) : window(window), tool(tool) {}
		Tool* GetTool() const { return tool; }
		void ActionCallback(ui::Button* sender) override;

	private:
		ElementSearchActivity* window;
		Tool* tool;
	};

	// The tools are searched in the order given; neither they nor the model are owned.
	ElementSearchActivity(GameModel* model, std::vector<Tool*> tools);
	~ElementSearchActivity() override;

	// Rebuilds the result buttons for a query, matched without regard to case anywhere in a
	// tool's name; the empty query matches every tool.
	void SearchTools(const std::string& query);

	void OnDraw() override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	const std::vector<ToolButton*>& ResultButtons() const { return toolButtons; }
	Tool* FirstResult() const { return firstResult; }

	// The most results shown: seven buttons to a row, twelve rows.
	static constexpr int MAX_RESULTS = 84;

private:
	class SearchAction;
	class CloseAction;
	class OKAction;

	// Makes the tool the selection's tool and closes the window.
	void Choose(int selection, Tool* tool);

	Tool* firstResult = nullptr;
	GameModel* model;
	std::vector<Tool*> tools;
	ui::Textbox* searchField;
	std::vector<ToolButton*> toolButtons; // owned by the window, like every component
};
