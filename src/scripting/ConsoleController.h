#pragma once
// The console: a translucent strip over the top of the game screen where the user types
// commands for the game screen's command interface and sees the newest ones with their
// results. The game screen makes it once and shows its view again on every later request; the
// console closes itself by leaving the window stack.

#include "interface/ScreenController.h"

#include <string>

class CommandInterface;
class ConsoleModel;
class ConsoleView;
class ControllerCallback;

class ConsoleController : public ScreenController
{
public:
	// The callback (may be null) is owned; the command interface is not.
	ConsoleController(ControllerCallback* callback, CommandInterface* commandInterface);
	~ConsoleController() override;
	ConsoleController(const ConsoleController&) = delete;
	ConsoleController& operator=(const ConsoleController&) = delete;

	ui::Window* GetWindow() const override;
	ConsoleView* GetView() const { return view; }

	// Runs the line; a non-empty one joins the history, the empty line closes the console.
	void EvaluateCommand(std::string command);
	std::string FormatCommand(std::string command);
	void NextCommand();
	void PreviousCommand();
	void CloseConsole();

private:
	ControllerCallback* callback;
	ConsoleView* view;
	ConsoleModel* model;
	CommandInterface* commandInterface;
};
