// The game controller's notices: the Client's news turned into notification buttons, the
// offer of an update and its start, the offer to register the program for save files and
// links, and the links written on signs.

#include "game/GameController.h"

#include "client/online/Client.h"
#include "common/Format.h"
#include "common/Singleton.h"
#include "game/GameModel.h"
#include "game/LinkNotification.h"
#include "game/SignLinks.h"
#include "game/UpdateNotification.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ErrorMessage.h"
#include "interface/InformationMessage.h"

namespace
{

// Holds the work that Install puts off until the prompt is answered. It keeps no pointer to the
// controller, since it reaches the Client through the singleton.
class InstallConfirmation : public ConfirmDialogueCallback
{
public:
	void ConfirmCallback(DialogueResult result) override
	{
		// Any answer but okay ends here, with nothing installed and no message shown.
		if (result != ResultOkay)
			return;
		if (Singleton<Client>::Instance().InstallFileAssociations())
			new InformationMessage("Install Success", "The installation completed!");
		else
			new ErrorMessage("Could not install", "The installation did not complete due to an error");
	}
};

} // namespace

void GameController::NotifyNewNotification(Client*, std::pair<std::string, std::string> notification)
{
	// The halves of the pair change places: its second string is the first argument here.
	gameModel->AddNotification(new LinkNotification(notification.second, notification.first));
}

void GameController::NotifyUpdateAvailable(Client* sender)
{
	std::string text = UpdateOfferText(sender->GetUpdateInfo().Type);
	// An update type that yields an empty text adds no notification.
	if (!text.empty())
		gameModel->AddNotification(new UpdateNotification(this, text));
}

void GameController::RemoveNotification(Notification* notification)
{
	gameModel->RemoveNotification(notification);
}

void GameController::StartUpdate()
{
	// Tested before Exit, so that without a starter the game screen stays open and only the log
	// gains a line.
	if (!screens.startUpdate)
	{
		gameModel->Log("This program cannot update itself");
		return;
	}
	Exit();
	// The starter is read from a member after Exit, so Exit must not destroy this controller.
	screens.startUpdate();
}

void GameController::Install()
{
	new ConfirmPrompt("Install The Quarzel",
	                  "Do you wish to install The Quarzel on this computer?\nThis allows you to open save files and "
	                  "saves directly from the website.",
	                  new InstallConfirmation());
}

void GameController::FollowSignLink(ui::Point position)
{
	std::optional<SignLink> link = SignLinkAt(*gameModel->GetSimulation(), position);
	if (!link)
		return;
	// Every kind other than Save is opened as a discussion thread: number 123 gives an address
	// ending in "Thread=123".
	if (link->kind == SignLink::Save)
		OpenSavePreview(link->number, 0);
	else
		OpenUri(Singleton<Client>::Instance().GetServiceAddresses().service +
		        "/Discussions/Thread/View.html?Thread=" + format::NumberToString(link->number));
}
