#include "screens/update/UpdateSetup.h"

#include "client/online/Client.h"
#include "client/online/ExecutableSwap.h"
#include "common/Desktop.h"
#include "common/Singleton.h"

UpdateSetup ProgramUpdateSetup()
{
	UpdateSetup setup;
	// FIXME: the package's path (the update information) and the service's address come with
	// the start-up request; until then no package address is known and the download fails.
	setup.publisherKey = UpdatePublisherKey();
	setup.client = &Singleton<Client>::Instance();
	setup.replaceExecutable = ReplaceExecutable;
	setup.endUpdate = EndUpdate;
	setup.openPage = OpenUri;
	return setup;
}
