// The console's history and its round trip through the preferences.

#include "scripting/ConsoleModel.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "scripting/ConsoleView.h"

#include <string>

namespace
{
const char* const HISTORY_PREFERENCE = "Console.History";
}

ConsoleModel::ConsoleModel()
{
	// Missing or of another kind gives no strings; of a long list only the newest are kept.
	std::vector<std::string> stored = Singleton<Client>::Instance().GetPrefStringArray(HISTORY_PREFERENCE);
	// Walks from the newest text backwards and puts each in front, which restores the oldest-first
	// order: of 30 stored texts, those at 5 to 29 stay. Status and result are not stored, so
	// restored entries get 0 and an empty text.
	for (auto it = stored.rbegin(); it != stored.rend() && previousCommands.size() < HISTORY_LENGTH; ++it)
		previousCommands.emplace_front(*it, 0, "");
	currentCommandIndex = int(previousCommands.size());
}

ConsoleModel::~ConsoleModel()
{
	std::vector<std::string> texts;
	for (const ConsoleCommand& command : previousCommands)
		texts.push_back(command.Command);
	Singleton<Client>::Instance().SetPref(HISTORY_PREFERENCE, texts);
}

void ConsoleModel::AddLastCommand(ConsoleCommand command)
{
	previousCommands.push_back(std::move(command));
	// One entry is added per call, so dropping one is enough to keep the limit.
	if (previousCommands.size() > HISTORY_LENGTH)
		previousCommands.pop_front();
	// Stepping starts again from the new empty line. Observers hear only of the history here, so
	// the view empties its field itself.
	currentCommandIndex = int(previousCommands.size());
	NotifyPreviousCommandsChanged();
}

ConsoleCommand ConsoleModel::GetCurrentCommand() const
{
	if (currentCommandIndex < 0 || currentCommandIndex >= int(previousCommands.size()))
		return ConsoleCommand("", 0, "");
	return previousCommands[currentCommandIndex];
}

void ConsoleModel::SetCurrentCommandIndex(int index)
{
	// Stored unchecked: the controller keeps it within 0 and the size, and GetCurrentCommand
	// answers an index outside the entries with an empty command.
	currentCommandIndex = index;
	for (ConsoleView* observer : observers)
		observer->NotifyCurrentCommandChanged(this);
}

void ConsoleModel::AddObserver(ConsoleView* observer)
{
	observers.push_back(observer);
	observer->NotifyPreviousCommandsChanged(this);
}

void ConsoleModel::NotifyPreviousCommandsChanged()
{
	for (ConsoleView* observer : observers)
		observer->NotifyPreviousCommandsChanged(this);
}
