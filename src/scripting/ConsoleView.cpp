// The console's window: the history rows, the coloured command line and the keys.

#include "scripting/ConsoleView.h"

#include "graphics/Graphics.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Textbox.h"
#include "interface/WindowManager.h"
#include "scripting/ConsoleController.h"
#include "scripting/ConsoleModel.h"

namespace
{
void AlignMiddleLeft(ui::Component* component)
{
	component->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	component->Appearance.HorizontalAlign = ui::Style::AlignLeft;
}
}

ConsoleView::ConsoleView() : ui::Window(ui::Point(0, 0), ui::Point(WIDTH, HEIGHT))
{
	commandField = new ui::Textbox(ui::Point(0, HEIGHT - ROW_HEIGHT), ui::Point(WIDTH, ROW_HEIGHT), "", "");
	AlignMiddleLeft(commandField);
	commandField->SetBorder(false);
	commandField->actionCallback = new CommandHighlighter(this);
	AddComponent(commandField);
	FocusComponent(commandField);
}

void ConsoleView::CommandHighlighter::TextChangedCallback(ui::Textbox* textbox)
{
	// Goes through the view's controller, which therefore has to be attached before the user can
	// change the text.
	textbox->SetDisplayText(view->controller->FormatCommand(textbox->GetText()));
}

void ConsoleView::DoKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	switch (key)
	{
	case ui::KEY_RETURN:
	case ui::KEY_KEYPAD_ENTER:
		controller->EvaluateCommand(commandField->GetText());
		// Evaluating moves the history index without reporting a current command, so the field and
		// its coloured copy are both cleared here.
		commandField->SetText("");
		commandField->SetDisplayText("");
		return;
	case ui::KEY_ESCAPE:
	case '`':
		// The same key with the character '~' is typing, not closing: it leaves the switch and
		// reaches the field through the base class.
		if (character != '~')
		{
			controller->CloseConsole();
			return;
		}
		break;
	case ui::KEY_UP:
		// The arrow keys end here, so the base window never handles them as cursor keys; the new
		// text comes back through NotifyCurrentCommandChanged.
		controller->PreviousCommand();
		return;
	case ui::KEY_DOWN:
		controller->NextCommand();
		return;
	default:
		break;
	}
	ui::Window::DoKeyPress(key, character, shift, ctrl, alt);
}

void ConsoleView::NotifyPreviousCommandsChanged(ConsoleModel* model)
{
	for (ui::Label* label : commandList)
	{
		// Taken out of the window before it is deleted, or the window would keep a pointer to a
		// freed label.
		RemoveComponent(label);
		delete label;
	}
	commandList.clear();
	std::deque<ConsoleCommand> commands = model->GetPreviousCommands();
	// The first row sits just above the command line, at 150 - 32 = 118. Steps of 16 lead to 6 for
	// the eighth row; the next would be -10, so the loop stops there even with 25 commands.
	int y = HEIGHT - 2 * ROW_HEIGHT;
	for (auto it = commands.rbegin(); it != commands.rend() && y > 0; ++it, y -= ROW_HEIGHT)
	{
		auto* result = new ui::Label(ui::Point(WIDTH / 2, y), ui::Point(WIDTH / 2, ROW_HEIGHT), it->ReturnValue);
		auto* command = new ui::Label(ui::Point(0, y), ui::Point(WIDTH / 2, ROW_HEIGHT), it->Command);
		for (ui::Label* label : {result, command})
		{
			AlignMiddleLeft(label);
			AddComponent(label);
			commandList.push_back(label);
		}
	}
}

void ConsoleView::NotifyCurrentCommandChanged(ConsoleModel* model)
{
	commandField->SetText(model->GetCurrentCommand().Command);
	// The coloured text is made from the plain one, so it has to follow SetText.
	commandField->SetDisplayText(controller->FormatCommand(commandField->GetText()));
}

void ConsoleView::OnDraw()
{
	Graphics* g = Singleton<ui::WindowManager>::Instance().graphics;
	if (!g)
		return;
	int x = Position.X, y = Position.Y, w = Size.X, h = Size.Y;
	g->FillRect(x, y, w, h, 0, 0, 0, 110);
	// Divides the history from the command line, one row height above the bottom edge.
	g->DrawLine(x, y + h - ROW_HEIGHT, x + w, y + h - ROW_HEIGHT, 255, 255, 255, 160);
	g->DrawLine(x, y + h, x + w, y + h, 255, 255, 255, 200);
}
