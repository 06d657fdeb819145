#pragma once
// What the game model tells its observers (the game view) after each change. Every
// notification passes the model, from which the observer reads what it needs through the
// getters; the log notification also passes the new line.

#include <string>

class GameModel;

class GameModelObserver
{
public:
	virtual ~GameModelObserver() = default;

	virtual void NotifyActiveToolsChanged(GameModel* model) = 0;
	virtual void NotifyBrushChanged(GameModel* model) = 0;
	virtual void NotifyColourActivePresetChanged(GameModel* model) = 0;
	virtual void NotifyColourPresetsChanged(GameModel* model) = 0;
	virtual void NotifyColourSelectorColourChanged(GameModel* model) = 0;
	virtual void NotifyColourSelectorVisibilityChanged(GameModel* model) = 0;
	virtual void NotifyInfoTipChanged(GameModel* model) = 0;
	virtual void NotifyLastToolChanged(GameModel* model) = 0;
	virtual void NotifyLogChanged(GameModel* model, std::string line) = 0;
	virtual void NotifyMenuListChanged(GameModel* model) = 0;
	virtual void NotifyNotificationsChanged(GameModel* model) = 0;
	virtual void NotifyPausedChanged(GameModel* model) = 0;
	virtual void NotifyPlaceSaveChanged(GameModel* model) = 0;
	virtual void NotifyQuickOptionsChanged(GameModel* model) = 0;
	virtual void NotifyRendererChanged(GameModel* model) = 0;
	virtual void NotifySaveChanged(GameModel* model) = 0;
	virtual void NotifyToolListChanged(GameModel* model) = 0;
	virtual void NotifyUserChanged(GameModel* model) = 0;
	virtual void NotifyZoomChanged(GameModel* model) = 0;
};
