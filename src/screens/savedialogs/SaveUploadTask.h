#pragma once
// Uploads one save on a task thread of its own, for the save-to-server dialogue that re-uploads
// an open save without asking anything. The record it uploads takes the id the service gave
// it; a refusal's reason, the Client's last error on the task's thread, is the task's error.

#include "client/SaveRecord.h"
#include "interface/Task.h"

class SaveUploadTask : public Task
{
public:
	explicit SaveUploadTask(SaveRecord save) : save(std::move(save)) {}

	// The record as uploaded, with the service's id once the upload succeeded. Read it only
	// once the task is done (or before it starts).
	const SaveRecord& GetSave() const { return save; }

protected:
	bool doWork() override;

private:
	SaveRecord save;
};
