// The background upload of a save.
#include "screens/savedialogs/SaveUploadTask.h"

#include "client/online/Client.h"
#include "common/Singleton.h"

bool SaveUploadTask::doWork()
{
	notifyProgress(-1);
	Client& client = Singleton<Client>::Instance();
	if (client.UploadSave(save) == RequestOkay)
		return true;
	// Each thread has its own last error: this is the reason of this task's upload, to be
	// shown on the main thread.
	notifyError(client.GetLastError());
	return false;
}
