#pragma once
// The render options' window: the live simulation above, and below it a bar of mode
// checkboxes (render, display and colour groups) and preset buttons, each with an icon and a
// tooltip shown above the bar. The digits load presets 0 to 9 and Shift+1 preset 10.

#include "interface/Window.h"

#include <string>
#include <vector>

class Renderer;
class RenderController;
class RenderModel;

namespace ui
{
class Checkbox;
}

class RenderView : public ui::Window
{
public:
	class RenderModeAction;
	class DisplayModeAction;
	class ColourModeAction;
	class RenderPresetAction;

	RenderView();
	~RenderView() override;

	void AttachController(RenderController* c) { controller = c; }

	void NotifyRendererChanged(RenderModel* model);
	// Each ticks exactly the boxes of its group whose whole mode the renderer holds (the
	// colour group: whose mode is the renderer's).
	void NotifyRenderChanged(RenderModel* model);
	void NotifyDisplayChanged(RenderModel* model);
	void NotifyColourChanged(RenderModel* model);

	void ToolTip(ui::Component* sender, ui::Point position, std::string text) override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	const std::vector<ui::Checkbox*>& RenderModeBoxes() const { return renderModes; }
	const std::vector<ui::Checkbox*>& DisplayModeBoxes() const { return displayModes; }
	const std::vector<ui::Checkbox*>& ColourModeBoxes() const { return colourModes; }
	const std::string& ShownToolTip() const { return toolTip; }
	int ToolTipCountdown() const { return toolTipCountdown; }
	// The tooltip's alpha: full until the last 51 ticks, then five per tick left.
	int ToolTipAlpha() const;

	// How long a tooltip stays, in ticks.
	static constexpr int TOOL_TIP_TICKS = 500;

private:
	RenderController* controller = nullptr;
	Renderer* renderer = nullptr;
	std::vector<ui::Checkbox*> renderModes; // owned by the window, like every component
	std::vector<ui::Checkbox*> displayModes;
	std::vector<ui::Checkbox*> colourModes;
	std::string toolTip;
	int toolTipCountdown = 0;
	// The x positions of the bar's dividers: render group | air displays | other displays |
	// colour modes | presets.
	int line1 = 98;
	int line2 = 168;
	int line3 = 238;
	int line4 = 308;
};
