// The tag editor's controller: builds the window over the save and passes the changes on.
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsModel.h"
#include "screens/tags/TagsView.h"

#include "interface/ControllerCallback.h"
#include "screens/CloseIfOnTop.h"

// Joins view and model for one save: tag changes from the view pass through here to the model,
// which reports back to the view directly. The view is attached first and the save set last, which
// fills the list.
TagsController::TagsController(ControllerCallback* callback, SaveRecord* save)
    : callback(callback), view(std::make_unique<TagsView>()), model(std::make_unique<TagsModel>())
{
	view->AttachController(this);
	model->AddObserver(view.get());
	model->SetSave(save);
}

TagsController::~TagsController()
{
	CloseIfOnTop(view.get());
	// The model goes before the view, because it keeps a plain pointer to it.
	model.reset();
	view.reset();
	callback.reset();
}

ui::Window* TagsController::GetWindow() const
{
	return view.get();
}

void TagsController::AddTag(const std::string& tag)
{
	model->AddTag(tag);
}

void TagsController::RemoveTag(const std::string& tag)
{
	model->RemoveTag(tag);
}

void TagsController::Exit()
{
	CloseIfOnTop(view.get());
	if (callback)
		callback->ControllerExit();
	HasExited = true;
}
