/*
 * Gathers the running program's update source and install steps into one value. The addresses are
 * worked out at the call, so later changes to the Client's update information do not reach a setup
 * already made.
 */
#include "screens/update/UpdateSetup.h"

#include "client/online/Client.h"
#include "client/online/ExecutableSwap.h"
#include "client/online/UpdatePackage.h"
#include "common/Desktop.h"
#include "common/Singleton.h"

UpdateSetup ProgramUpdateSetup()
{
	Client& client = Singleton<Client>::Instance();
	std::string service = client.GetServiceAddresses().service;
	UpdateSetup setup;
	setup.packageAddress = UpdatePackageAddress(service, client.GetUpdateInfo().File);
	setup.downloadPage = service + "/Download.html";
	setup.publisherKey = UpdatePublisherKey();
	setup.client = &client;
	setup.replaceExecutable = ReplaceExecutable;
	setup.endUpdate = EndUpdate;
	setup.openPage = OpenUri;
	return setup;
}
