#pragma once
// A notice from the online service: pressing it opens its web address in the browser.

#include "common/Desktop.h"
#include "game/Notification.h"

#include <string>

class LinkNotification : public Notification
{
public:
	LinkNotification(std::string link, std::string message) : Notification(std::move(message)), link(std::move(link)) {}

	// The opener takes only http:// and https:// addresses, so a service cannot make it run
	// anything else.
	void Action() override { OpenUri(link); }

	std::string link;
};
