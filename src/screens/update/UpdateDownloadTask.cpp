#include "screens/update/UpdateDownloadTask.h"

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/UpdatePackage.h"
#include "screens/update/UpdateActivity.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <utility>

UpdateDownloadTask::UpdateDownloadTask(std::string address, UpdateActivity* activity, UpdateSetup setup)
    : activity(activity), address(std::move(address)), setup(std::move(setup))
{
}

UpdateDownloadTask::~UpdateDownloadTask()
{
	// The worker runs this class's doWork: it ends before any of it goes.
	Join();
}

UpdateDownloadTask::Download UpdateDownloadTask::Fetch(const std::string& url, bool reportProgress)
{
	HttpRequest* request = HttpRequestStart(nullptr, url.c_str(), nullptr, 0, false);
	while (!HttpRequestPoll(request))
	{
		if (reportProgress)
		{
			int total = 0, done = 0;
			HttpRequestProgress(request, &total, &done);
			// Without an announced length the share cannot be told.
			notifyProgress(total > 0 ? static_cast<int>(int64_t(done) * 100 / total) : -1);
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(PollMilliseconds));
	}
	Download download;
	int length = 0;
	char* body = HttpRequestFinish(request, &download.status, &length);
	if (body)
		download.body.emplace(body, body + length);
	std::free(body);
	return download;
}

bool UpdateDownloadTask::Fail(const std::string& error)
{
	notifyError(error);
	return false;
}

bool UpdateDownloadTask::doWork()
{
	notifyStatus("Downloading update");
	notifyProgress(-1);
	if (address.empty())
		return Fail("Could not download update");
	Download package = Fetch(address, true);
	if (package.status != 200)
		return Fail("Could not download update");
	if (!package.body || package.body->empty())
		return Fail("Server did not return any data");
	// The signature comes in full too before anything of the package is looked at.
	Download signature = Fetch(UpdateSignatureAddress(address), false);
	std::optional<std::vector<unsigned char>> signatureBytes;
	if (signature.status == 200)
		signatureBytes = std::move(signature.body);

	notifyStatus("Unpacking update");
	notifyProgress(-1);
	const std::string corrupted = "Downloaded update is corrupted\n";
	std::string reason;
	std::optional<std::vector<unsigned char>> program =
	    UnpackUpdatePackage(package.body->data(), package.body->size(), reason);
	package.body.reset();
	if (!program)
		return Fail(corrupted + reason);
	reason = CheckUpdateSignature(setup.publisherKey, *program, signatureBytes);
	if (!reason.empty())
		return Fail(corrupted + reason);

	notifyStatus("Applying update");
	notifyProgress(-1);
	// The next start sees the mark and removes the old program.
	setup.client->SetPref("version.update", true);
	setup.client->WritePrefs();
	if (setup.replaceExecutable(program->data(), program->size()) == 0)
		return true;
	// The file keeps the mark until the program writes its preferences again.
	setup.client->SetPref("version.update", false);
	setup.endUpdate();
	return Fail("Update failed - try downloading a new version.");
}

void UpdateDownloadTask::notifyErrorListener()
{
	if (activity)
		activity->NotifyError(this);
}

void UpdateDownloadTask::notifyDoneListener()
{
	if (activity)
		activity->NotifyDone(this);
}
