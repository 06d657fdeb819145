// The console's controller: running the typed lines and stepping through the history.

#include "scripting/ConsoleController.h"

#include "game/CommandInterface.h"
#include "interface/ControllerCallback.h"
#include "interface/WindowManager.h"
#include "scripting/ConsoleModel.h"
#include "scripting/ConsoleView.h"

ConsoleController::ConsoleController(ControllerCallback* callback, CommandInterface* commandInterface)
    : callback(callback), commandInterface(commandInterface)
{
	// Registering the view makes the model report its history at once, so the view must exist by
	// then and the stored commands already have rows when the console first opens.
	model = new ConsoleModel();
	view = new ConsoleView();
	view->AttachController(this);
	model->AddObserver(view);
}

ConsoleController::~ConsoleController()
{
	// Comes before the view is deleted, so that a console on top of the window stack is taken off
	// it first.
	CloseConsole();
	delete callback;
	// The model writes the history into the preferences.
	delete model;
	delete view;
}

ui::Window* ConsoleController::GetWindow() const
{
	return view;
}

void ConsoleController::EvaluateCommand(std::string command)
{
	// The save's preview opens over the game screen, not beneath the console.
	if (command.compare(0, 6, "!load ") == 0)
		CloseConsole();
	// An empty line is passed to the interpreter too, and only then closes the console without
	// joining the history.
	int status = commandInterface->Command(command);
	if (command.empty())
		CloseConsole();
	else
		model->AddLastCommand(ConsoleCommand(command, status, commandInterface->GetLastError()));
}

std::string ConsoleController::FormatCommand(std::string command)
{
	return commandInterface->FormatCommand(command);
}

void ConsoleController::NextCommand()
{
	int index = model->GetCurrentCommandIndex();
	// The index may reach the size itself, the new empty line: with 3 entries it stops at 3, not
	// 2.
	if (index < int(model->GetPreviousCommands().size()))
		model->SetCurrentCommandIndex(index + 1);
}

void ConsoleController::PreviousCommand()
{
	int index = model->GetCurrentCommandIndex();
	if (index > 0)
		model->SetCurrentCommandIndex(index - 1);
}

void ConsoleController::CloseConsole()
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	// With another window above the console this does nothing, so that window is not closed in its
	// place.
	if (manager.GetTopWindow() == view)
		manager.CloseWindow();
}
