/*
 * Checks that the file exists, reads it and builds a GameSave from its bytes; an exception on the
 * way becomes a dialogue with its message.
 */
#include "app/StartupFile.h"

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/online/Client.h"
#include "game/GameController.h"
#include "interface/ErrorMessage.h"

#include <exception>
#include <memory>

void OpenStartupFile(const std::string& path, GameController& controller)
{
	if (!Client::FileExists(path))
	{
		new ErrorMessage("Error", "Could not open file");
		return;
	}
	try
	{
		std::vector<unsigned char> data = Client::ReadFile(path);
		if (data.empty())
		{
			new ErrorMessage("Error", "Could not read file");
			return;
		}
		auto file = std::make_unique<SaveFile>(path);
		file->SetGameSave(new GameSave(std::move(data)));
		// The SaveFile is still owned here and is deleted when the block ends, after the
		// controller has returned.
		controller.LoadSaveFile(file.get());
	}
	catch (const std::exception& error)
	{
		new ErrorMessage("Error", std::string("Could not open save file:\n") + error.what());
	}
}
