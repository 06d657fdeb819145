#pragma once
// The console's history, the last 25 commands oldest first, and the entry the command line
// shows (the index one past the newest stands for a new, empty line). The history is read
// from the preference "Console.History" when the model is made and written back when it goes.

#include "scripting/ConsoleCommand.h"

#include <deque>
#include <vector>

class ConsoleView;

class ConsoleModel
{
public:
	static constexpr int HISTORY_LENGTH = 25;

	ConsoleModel();
	virtual ~ConsoleModel();
	ConsoleModel(const ConsoleModel&) = delete;
	ConsoleModel& operator=(const ConsoleModel&) = delete;

	void AddLastCommand(ConsoleCommand command);
	// The entry at the current index; an empty command past the newest.
	ConsoleCommand GetCurrentCommand() const;
	int GetCurrentCommandIndex() const { return currentCommandIndex; }
	void SetCurrentCommandIndex(int index);
	std::deque<ConsoleCommand> GetPreviousCommands() const { return previousCommands; }
	// Not owned; told of the history at once.
	void AddObserver(ConsoleView* observer);

private:
	void NotifyPreviousCommandsChanged();

	int currentCommandIndex = 0;
	std::vector<ConsoleView*> observers;
	std::deque<ConsoleCommand> previousCommands;
};
