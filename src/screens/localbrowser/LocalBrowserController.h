#pragma once
// The stamp browser, opened by the game screen with k: the controller of its model and view.
// Choosing a stamp (a click on its tile) keeps a copy of it; the next tick the browser closes
// and tells its opener, which reads the stamp and whether to move it to the front of the stamp
// list. The selected stamps can be deleted on a task, behind a window with the progress; the
// stamp list can be rebuilt from the stamps folder.
//
// The opener shows the view (GetWindow) and deletes the controller once HasExited is set.

#include "interface/StampBrowserScreen.h"

#include <string>

class ControllerCallback;
class LocalBrowserModel;
class LocalBrowserView;
class SaveFile;

class LocalBrowserController : public StampBrowserScreen
{
public:
	// Takes the callback (may be null) and loads the first page.
	explicit LocalBrowserController(ControllerCallback* callback);
	~LocalBrowserController() override;
	LocalBrowserController(const LocalBrowserController&) = delete;
	LocalBrowserController& operator=(const LocalBrowserController&) = delete;

	LocalBrowserView* GetView() const { return browserView; }
	ui::Window* GetWindow() const override;
	LocalBrowserModel* GetModel() const { return browserModel; }

	void NextPage();
	void PrevPage();
	// The stamp the user chose: a copy is kept for the opener.
	void OpenSave(SaveFile* stamp);
	void Selected(const std::string& name, bool selected);
	// Asks, then deletes the selected stamps on a task.
	void RemoveSelected();
	// Asks, then rebuilds the stamp list from the folder.
	void RescanStamps();
	void SetMoveToFront(bool move);
	bool GetMoveToFront() const override;
	// The chosen stamp, or null.
	SaveFile* GetSave() const override;
	// Every tick: once a stamp is chosen, the browser ends.
	void Update();
	// Closes the view when it is on top and tells the callback, once.
	void Exit();

	class RemoveSelectedConfirmation;
	class RescanConfirmation;
	class RemoveSavesTask;

private:
	void removeSelectedC();
	void rescanStampsC();
	// Reloads the page shown, or the last page when it no longer exists.
	void RefreshPage();

	ControllerCallback* callback; // owned
	LocalBrowserView* browserView;
	LocalBrowserModel* browserModel;
};
