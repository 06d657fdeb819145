#pragma once
// The tag editor of the online save open in the game screen: it lists the save's tags, adds
// tags and, for the save's author and for administrators and moderators, removes them. Every
// change goes to the service at once, and the list shown is the one the service answers with.
// The opener shows the view and deletes the controller once HasExited is set.

#include "interface/ScreenController.h"

#include <memory>
#include <string>

class ControllerCallback;
class SaveRecord;
class TagsModel;
class TagsView;

class TagsController : public ScreenController
{
public:
	// Takes the callback (may be null); the record stays the opener's and must outlive the
	// controller.
	TagsController(ControllerCallback* callback, SaveRecord* save);
	// Takes the view off the screen when it is on top.
	~TagsController() override;
	TagsController(const TagsController&) = delete;
	TagsController& operator=(const TagsController&) = delete;

	TagsView* GetView() const { return view.get(); }
	ui::Window* GetWindow() const override;
	// Both block until the service answers, and throw TagsModelException when it refuses.
	void AddTag(const std::string& tag);
	void RemoveTag(const std::string& tag);
	// Takes the view off the screen when it is on top and tells the callback.
	void Exit();

private:
	std::unique_ptr<ControllerCallback> callback;
	std::unique_ptr<TagsView> view;
	std::unique_ptr<TagsModel> model;
};
