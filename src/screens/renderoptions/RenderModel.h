#pragma once
// The render options' model: the game's renderer (not owned) and the views that show its
// modes. Every change goes to the renderer first and then to the views, which re-tick their
// checkboxes from what the renderer holds afterwards, so the renderer's own rules (one air
// display at a time) show at once.

#include <vector>

class Renderer;
class RenderView;

class RenderModel
{
public:
	virtual ~RenderModel() = default;

	// The view is told the renderer and all three groups of modes at once.
	void AddObserver(RenderView* view);
	void SetRenderer(Renderer* renderer);
	Renderer* GetRenderer() const { return renderer; }
	// The renderer's render flags, display flags and colour mode; 0 without a renderer.
	unsigned int GetRenderMode() const;
	unsigned int GetDisplayMode() const;
	unsigned int GetColourMode() const;

	void SetRenderMode(unsigned int mode);
	void UnsetRenderMode(unsigned int mode);
	void SetDisplayMode(unsigned int mode);
	void UnsetDisplayMode(unsigned int mode);
	void SetColourMode(unsigned int mode);
	// Does nothing without a renderer or for an index outside the renderer's presets.
	void LoadRenderPreset(int index);

private:
	void NotifyRendererChanged();
	void NotifyRenderChanged();
	void NotifyDisplayChanged();
	void NotifyColourChanged();

	std::vector<RenderView*> observers; // not owned
	Renderer* renderer = nullptr;
};
