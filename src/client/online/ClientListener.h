#pragma once
// What the Client tells the screens that listen to it. Every operation does nothing unless a
// listener overrides it; the Client calls them on the main thread, listeners in the order they
// were added.

#include <string>
#include <utility>

class Client;

class ClientListener
{
public:
	virtual ~ClientListener() = default;
	virtual void NotifyUpdateAvailable(Client* /*sender*/) {}
	virtual void NotifyAuthUserChanged(Client* /*sender*/) {}
	virtual void NotifyMessageOfTheDay(Client* /*sender*/) {}
	// A notice from the service: its text and the link it leads to.
	virtual void NotifyNewNotification(Client* /*sender*/, std::pair<std::string, std::string> /*notification*/) {}
};
