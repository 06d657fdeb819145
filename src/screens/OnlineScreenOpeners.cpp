// The online screens made for the game screen, each with a callback that hands the outcome to
// the function the game screen gave.
#include "screens/OnlineScreenOpeners.h"

#include "client/SaveRecord.h"
#include "interface/ControllerCallback.h"
#include "screens/login/LoginController.h"
#include "screens/preview/PreviewController.h"
#include "screens/tags/TagsController.h"

#include <utility>

namespace
{

class ExitCallback : public ControllerCallback
{
public:
	explicit ExitCallback(std::function<void()> exited) : exited(std::move(exited)) {}
	void ControllerExit() override
	{
		if (exited)
			exited();
	}

private:
	std::function<void()> exited;
};

// The preview is made after its callback, which learns it right after.
class SaveOpenCallback : public ControllerCallback
{
public:
	explicit SaveOpenCallback(std::function<void(SaveRecord*)> opened) : opened(std::move(opened)) {}
	void ControllerExit() override
	{
		if (!preview || !opened || !preview->GetDoOpen())
			return;
		SaveRecord* save = preview->GetSave();
		if (save && save->GetGameSave())
			opened(save);
	}

	PreviewController* preview = nullptr;

private:
	std::function<void(SaveRecord*)> opened;
};

} // namespace

ScreenController* MakeLoginScreen()
{
	return new LoginController();
}

ScreenController* MakeSavePreview(int saveID, int saveDate, std::function<void(SaveRecord* save)> opened)
{
	auto* callback = new SaveOpenCallback(std::move(opened));
	auto* preview = new PreviewController(saveID, saveDate, callback);
	callback->preview = preview;
	return preview;
}

ScreenController* MakeTagsScreen(SaveRecord* save, std::function<void()> exited)
{
	return new TagsController(new ExitCallback(std::move(exited)), save);
}
