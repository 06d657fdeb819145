#pragma once
// The console's window, 629 x 150 at the top left: the newest eight commands with their
// results above a command line that colours its words as they are typed.

#include "interface/ActionInterfaces.h"
#include "interface/Window.h"

#include <vector>

class ConsoleController;
class ConsoleModel;

namespace ui
{
class Label;
class Textbox;
}

class ConsoleView : public ui::Window
{
public:
	static constexpr int WIDTH = 629;
	static constexpr int HEIGHT = 150;
	static constexpr int ROW_HEIGHT = 16;

	ConsoleView();
	void AttachController(ConsoleController* controller) { this->controller = controller; }

	void DoKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnDraw() override;

	void NotifyPreviousCommandsChanged(ConsoleModel* model);
	void NotifyCurrentCommandChanged(ConsoleModel* model);

	ui::Textbox* GetCommandField() const { return commandField; }
	// The shown rows, newest first, each its result and then its command.
	const std::vector<ui::Label*>& GetCommandList() const { return commandList; }

	// Shows the command line coloured; its text stays plain.
	class CommandHighlighter : public ui::TextboxAction
	{
	public:
		explicit CommandHighlighter(ConsoleView* view) : view(view) {}
		void TextChangedCallback(ui::Textbox* textbox) override;

	private:
		ConsoleView* view;
	};

private:
	ConsoleController* controller = nullptr;
	ui::Textbox* commandField;
	std::vector<ui::Label*> commandList;
};
