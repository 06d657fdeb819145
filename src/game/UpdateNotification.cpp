// The update offer's texts and its prompt.

#include "game/UpdateNotification.h"

#include "client/online/Client.h"
#include "client/online/UpdateInfo.h"
#include "common/Singleton.h"
#include "common/Version.h"
#include "game/GameController.h"
#include "interface/ConfirmPrompt.h"

namespace
{

// Carries the prompt's answer back to the controller. It keeps a plain pointer and does not own
// the controller, which must therefore still exist when the prompt is answered.
class UpdateConfirmation : public ConfirmDialogueCallback
{
public:
	explicit UpdateConfirmation(GameController* controller) : controller(controller) {}

	void ConfirmCallback(DialogueResult result) override
	{
		// Every result other than ResultOkay falls through without effect, so dismissing the
		// prompt leaves the running program as it is.
		if (result == ResultOkay)
			controller->StartUpdate();
	}

private:
	GameController* controller;
};

} // namespace

std::string UpdateOfferText(int type)
{
	switch (type)
	{
	case 0:
		return "A new version is available - click here to update";
	case 1:
		return "A new beta is available - click here to update";
	case 2:
		return "A new snapshot is available - click here to update";
	default:
		return "";
	}
}

std::string UpdateVersionText(const UpdateInfo& info)
{
	std::string release = std::to_string(info.Major) + " " + std::to_string(info.Minor);
	switch (info.Type)
	{
	case 0:
		return release + " Stable, Build " + std::to_string(info.Build);
	case 1:
		return release + " Beta, Build " + std::to_string(info.Build);
	// A snapshot is named by its Time alone; the release string built above goes unused here.
	case 2:
		return "Snapshot " + std::to_string(info.Time);
	// With an unknown type the prompt still opens, but nothing follows its "New version:" heading.
	default:
		return "";
	}
}

std::string CurrentVersionText()
{
	return std::to_string(version::Major) + "." + std::to_string(version::Minor) + " Stable, Build " +
	       std::to_string(version::Build);
}

void UpdateNotification::Action()
{
	// Taken as a local copy when the button is pressed, so the whole text describes one and the
	// same offer.
	UpdateInfo info = Singleton<Client>::Instance().GetUpdateInfo();
	new ConfirmPrompt("Run Updater",
	                  "Are you sure you want to run the updater, please save any changes before updating.\n\n"
	                  "Current version:\n " +
	                      CurrentVersionText() + "\nNew version:\n " + UpdateVersionText(info),
	                  new UpdateConfirmation(controller));
}
