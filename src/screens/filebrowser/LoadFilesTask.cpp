// Reading the save files of a folder on the task's thread.
#include "screens/filebrowser/LoadFilesTask.h"

#include "client/GameSave.h"
#include "client/LocalSaveNames.h"
#include "client/online/Client.h"

#include <exception>
#include <sys/stat.h>

LoadFilesTask::LoadFilesTask(std::string directory, std::string search)
    : directory(std::move(directory)), search(std::move(search))
{
}

std::vector<std::unique_ptr<SaveFile>> LoadFilesTask::GetSaveFiles()
{
	return std::move(saveFiles);
}

bool LoadFilesTask::doWork()
{
	std::vector<std::string> names = Client::DirectorySearch(directory, search, LOCAL_SAVE_EXTENSION);
	notifyProgress(-1);
	for (const std::string& name : names)
	{
		if (stopRequested)
			break;
		// A pipe or a device would block the read, a folder has nothing to read.
		struct stat entry;
		if (stat(name.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode))
			continue;
		std::vector<unsigned char> data = Client::ReadFile(name);
		if (data.empty())
			continue;
		auto file = std::make_unique<SaveFile>(name);
		try
		{
			file->SetGameSave(new GameSave(std::move(data)));
		}
		catch (const std::exception&)
		{
			continue;
		}
		file->SetDisplayName(SaveDisplayName(name));
		saveFiles.push_back(std::move(file));
	}
	return true;
}
