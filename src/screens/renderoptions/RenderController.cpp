// The render options' controller: builds the screen and passes the view's requests on.
#include "screens/renderoptions/RenderController.h"
#include "screens/renderoptions/RenderModel.h"
#include "screens/renderoptions/RenderView.h"

#include "interface/ControllerCallback.h"
#include "interface/WindowManager.h"

// Stands between the view and the model: the view's requests go on to the model, and the model's
// changes come back to the view as notifications. The view is added as an observer before the
// renderer is set, so it is filled twice, the second time from the renderer. Exit closes the view,
// tells the callback and raises HasExited, but deletes nothing.
RenderController::RenderController(Renderer* renderer, ControllerCallback* callback)
    : view(std::make_unique<RenderView>()), model(std::make_unique<RenderModel>()), callback(callback)
{
	view->AttachController(this);
	model->AddObserver(view.get());
	model->SetRenderer(renderer);
}

RenderController::~RenderController()
{
	// The view must leave the window manager while it still exists. The model goes before the view
	// because it holds a plain pointer to it.
	CloseViewIfOnTop();
	callback.reset();
	model.reset();
	view.reset();
}

void RenderController::CloseViewIfOnTop()
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	if (manager.GetTopWindow() == view.get())
		manager.CloseWindow();
}

ui::Window* RenderController::GetWindow() const
{
	return view.get();
}

void RenderController::Exit()
{
	CloseViewIfOnTop();
	if (callback)
		callback->ControllerExit();
	HasExited = true;
}

void RenderController::LoadRenderPreset(int index)
{
	model->LoadRenderPreset(index);
}

void RenderController::SetRenderMode(unsigned int mode)
{
	model->SetRenderMode(mode);
}

void RenderController::UnsetRenderMode(unsigned int mode)
{
	model->UnsetRenderMode(mode);
}

void RenderController::SetDisplayMode(unsigned int mode)
{
	model->SetDisplayMode(mode);
}

void RenderController::UnsetDisplayMode(unsigned int mode)
{
	model->UnsetDisplayMode(mode);
}

void RenderController::SetColourMode(unsigned int mode)
{
	model->SetColourMode(mode);
}
