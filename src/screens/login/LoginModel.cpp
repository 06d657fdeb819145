// Signing in through the Client, with the status line before and after.
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"

#include "client/online/Client.h"
#include "common/Singleton.h"

// Runs one blocking sign-in and notifies the views twice: before the request, with the status
// cleared, and after it, with the outcome.
void LoginModel::Login(const std::string& username, const std::string& password)
{
	statusText = "Logging in...";
	status = false;
	NotifyStatusChanged();

	Client& client = Singleton<Client>::Instance();
	switch (client.Login(username, password, user))
	{
	case RequestOkay:
		statusText = "Logged in";
		status = true;
		break;
	case RequestFailure:
		statusText = "Error: " + client.GetLastError();
		break;
	}
	// After a success this leads to the controller's Exit, which may read the user, so the result
	// must be stored by now.
	NotifyStatusChanged();
}

void LoginModel::NotifyStatusChanged()
{
	for (LoginView* observer : observers)
		observer->NotifyStatusChanged(this);
}
