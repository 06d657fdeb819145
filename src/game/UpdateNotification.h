#pragma once
// The offer of a new version: pressing it asks whether to run the updater, with the running
// and the offered version side by side.

#include "game/Notification.h"

#include <string>

class GameController;
struct UpdateInfo;

class UpdateNotification : public Notification
{
public:
	UpdateNotification(GameController* controller, std::string message)
	    : Notification(std::move(message)), controller(controller)
	{
	}

	// Shows the "Run Updater" prompt; its OK hands over to the controller's StartUpdate.
	void Action() override;

	GameController* controller;
};

// The button's text for an update of the type (0 release, 1 beta, 2 snapshot); empty for any
// other type, which is offered nowhere.
std::string UpdateOfferText(int type);
// The offered version as the prompt names it: "86 2 Beta, Build 270" (a space between major
// and minor), "Snapshot 1700000000", or empty for an unknown type.
std::string UpdateVersionText(const UpdateInfo& info);
// The running program's version in the same form.
std::string CurrentVersionText();
