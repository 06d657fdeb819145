// The render options' model: mode changes applied to the renderer and told to the views.
#include "screens/renderoptions/RenderModel.h"
#include "screens/renderoptions/RenderView.h"

#include "graphics/renderer/Renderer.h"

// Applies each change to the renderer and then notifies the observers, which read the resulting
// modes back through the getters. A new observer is brought up to date at once, even before there
// is a renderer. Without one, a mode change is dropped but the views are still notified, so they
// show what the getters give and not what was asked for.
void RenderModel::AddObserver(RenderView* view)
{
	observers.push_back(view);
	view->NotifyRendererChanged(this);
	view->NotifyRenderChanged(this);
	view->NotifyDisplayChanged(this);
	view->NotifyColourChanged(this);
}

void RenderModel::SetRenderer(Renderer* newRenderer)
{
	renderer = newRenderer;
	NotifyRendererChanged();
	NotifyRenderChanged();
	NotifyDisplayChanged();
	NotifyColourChanged();
}

unsigned int RenderModel::GetRenderMode() const
{
	return renderer ? renderer->renderFlags : 0;
}

unsigned int RenderModel::GetDisplayMode() const
{
	return renderer ? renderer->displayFlags : 0;
}

unsigned int RenderModel::GetColourMode() const
{
	return renderer ? renderer->GetColourMode() : 0;
}

void RenderModel::SetRenderMode(unsigned int mode)
{
	if (renderer)
		renderer->AddRenderMode(mode);
	NotifyRenderChanged();
}

void RenderModel::UnsetRenderMode(unsigned int mode)
{
	if (renderer)
		renderer->RemoveRenderMode(mode);
	NotifyRenderChanged();
}

void RenderModel::SetDisplayMode(unsigned int mode)
{
	if (renderer)
		renderer->AddDisplayMode(mode);
	NotifyDisplayChanged();
}

void RenderModel::UnsetDisplayMode(unsigned int mode)
{
	if (renderer)
		renderer->RemoveDisplayMode(mode);
	NotifyDisplayChanged();
}

void RenderModel::SetColourMode(unsigned int mode)
{
	if (renderer)
		renderer->SetColourMode(mode);
	NotifyColourChanged();
}

void RenderModel::LoadRenderPreset(int index)
{
	// Keeps the array access below in range: -1 and PRESET_COUNT itself are both refused, and the
	// views are not notified.
	if (!renderer || index < 0 || index >= Renderer::PRESET_COUNT)
		return;
	// A copy, so the three setters work from one unchanged preset.
	RenderPreset preset = renderer->presets[index];
	renderer->SetRenderModes(preset.renderModes);
	renderer->SetDisplayModes(preset.displayModes);
	renderer->SetColourMode(preset.colourMode);
	// The views are told only after all three parts are set, so none of them reads a half-loaded
	// preset.
	NotifyRenderChanged();
	NotifyDisplayChanged();
	NotifyColourChanged();
}

void RenderModel::NotifyRendererChanged()
{
	for (RenderView* view : observers)
		view->NotifyRendererChanged(this);
}

void RenderModel::NotifyRenderChanged()
{
	for (RenderView* view : observers)
		view->NotifyRenderChanged(this);
}

void RenderModel::NotifyDisplayChanged()
{
	for (RenderView* view : observers)
		view->NotifyDisplayChanged(this);
}

void RenderModel::NotifyColourChanged()
{
	for (RenderView* view : observers)
		view->NotifyColourChanged(this);
}
