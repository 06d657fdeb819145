#pragma once
// The render options screen, opened from the game screen's "Renderer options" button: a view
// over the simulation area and the bottom bar whose checkboxes and preset buttons change the
// game's renderer at once. There is no cancel; a press on the simulation area (or right of it)
// leaves. The opener shows the view and deletes the controller once HasExited is set.

#include "interface/ScreenController.h"

#include <memory>

class ControllerCallback;
class Renderer;
class RenderModel;
class RenderView;

class RenderController : public ScreenController
{
public:
	// Takes the callback (may be null); the renderer stays the game's.
	RenderController(Renderer* renderer, ControllerCallback* callback);
	// Takes the view off the screen when it is on top.
	~RenderController() override;
	RenderController(const RenderController&) = delete;
	RenderController& operator=(const RenderController&) = delete;

	RenderView* GetView() const { return view.get(); }
	ui::Window* GetWindow() const override;
	// Takes the view off the screen when it is on top and tells the callback.
	void Exit();

	void LoadRenderPreset(int index);
	void SetRenderMode(unsigned int mode);
	void UnsetRenderMode(unsigned int mode);
	void SetDisplayMode(unsigned int mode);
	void UnsetDisplayMode(unsigned int mode);
	void SetColourMode(unsigned int mode);

private:
	void CloseViewIfOnTop();

	std::unique_ptr<RenderView> view;
	std::unique_ptr<RenderModel> model;
	std::unique_ptr<ControllerCallback> callback;
};
