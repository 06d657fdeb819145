#pragma once
// Reads the save files of one folder on a task thread: every ".qzc" file whose path holds the
// search text, each read and parsed once (a save that parses is kept collapsed, as its bytes).
// What is no regular file, cannot be read (it may have gone since the listing) or does not
// parse is left out. The load can be stopped between two files.

#include "client/SaveFile.h"
#include "interface/Task.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class LoadFilesTask : public Task
{
public:
	LoadFilesTask(std::string directory, std::string search);

	// From the main thread while the task runs: the load ends before the next file.
	void Stop() { stopRequested = true; }

	// Hands over the files read, in the order of the folder's listing; call once the task is
	// done. The task keeps none of them.
	std::vector<std::unique_ptr<SaveFile>> GetSaveFiles();

protected:
	bool doWork() override;

private:
	std::string directory;
	std::string search;
	std::vector<std::unique_ptr<SaveFile>> saveFiles;
	std::atomic<bool> stopRequested{false};
};
