#pragma once
// The state of one sign-in dialogue: the status line's text, whether the sign-in worked, and
// the user it gave (nobody until then).

#include "client/online/User.h"

#include <string>
#include <vector>

class LoginView;

class LoginModel
{
public:
	virtual ~LoginModel() = default;

	// Shows "Logging in...", then signs in through the Client, blocking the calling thread until
	// the service answers, and shows the outcome. The password goes no further than the Client.
	void Login(const std::string& username, const std::string& password);
	bool GetStatus() const { return status; }
	std::string GetStatusText() const { return statusText; }
	User GetUser() const { return user; }
	void AddObserver(LoginView* observer) { observers.push_back(observer); }

private:
	void NotifyStatusChanged();

	std::vector<LoginView*> observers;
	std::string statusText;
	bool status = false; // signed in
	User user;           // nobody until a sign-in works
};
