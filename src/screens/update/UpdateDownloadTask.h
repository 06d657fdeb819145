#pragma once
// The update's work on its task thread: download the package and its signature, each in full,
// unpack the package, check the publisher's signature of the program, mark the update in the
// preferences and swap the program. Its end and its errors go to the activity, not to the
// task window, which only shows its progress and status.

#include "interface/Task.h"
#include "screens/update/UpdateSetup.h"

#include <optional>
#include <string>
#include <vector>

class UpdateActivity;

class UpdateDownloadTask : public Task
{
public:
	// `activity` is not owned; an empty address fails as a download does.
	UpdateDownloadTask(std::string address, UpdateActivity* activity, UpdateSetup setup);
	~UpdateDownloadTask() override;

	// How long the download waits between two polls of its request.
	static constexpr int PollMilliseconds = 10;

protected:
	bool doWork() override;
	void notifyErrorListener() override;
	void notifyDoneListener() override;

private:
	struct Download
	{
		int status = 0;
		std::optional<std::vector<unsigned char>> body; // nothing when no byte came
	};
	// Runs the GET to its end; with `reportProgress` the share received goes to the window.
	Download Fetch(const std::string& url, bool reportProgress);
	bool Fail(const std::string& error);

	UpdateActivity* activity;
	std::string address;
	UpdateSetup setup;
};
