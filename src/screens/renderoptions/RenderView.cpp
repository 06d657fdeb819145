// The render options' window: its checkboxes and preset buttons, their actions, the drawing of
// the live simulation with the bar's dividers and tooltip, and its keys and presses.
#include "screens/renderoptions/RenderView.h"
#include "screens/renderoptions/RenderController.h"
#include "screens/renderoptions/RenderModel.h"

#include "common/MathUtil.h"
#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "interface/Button.h"
#include "interface/Checkbox.h"
#include "interface/Surface.h"

#include <algorithm>

namespace
{

// Lays out the bar of checkboxes and preset buttons from two constant tables and draws the live
// simulation with it. Using a control runs its action, which calls the controller; the change
// reaches the renderer through the model, which then calls the Notify methods to set the ticks
// from the modes now in force. An entry's group decides which action class its checkbox gets and
// which list it joins, and each mode's Notify method casts to the action class of its own list.
// The controller must be attached before a control is used.
enum class ModeGroup
{
	Render,
	Display,
	Colour
};

struct PresetButtonEntry
{
	ui::Point position;
	const char* toolTip;
	int icon;
	// The index into the renderer's presets, which is not the button's place in the table: the
	// tenth button loads preset 0.
	int preset;
};

struct ModeCheckboxEntry
{
	ui::Point position;
	const char* text;
	int icon;
	ModeGroup group;
	// Flag bits for the render and display groups, but one whole value for the colour group, where
	// it is compared for equality.
	unsigned int mode;
	const char* toolTip;
};

// In the order the buttons are made.
constexpr PresetButtonEntry PRESET_BUTTONS[] = {
    {{575, 390}, "Velocity display mode preset", 31, 1},
    {{575, 408}, "Pressure display mode preset", 30, 2},
    {{536, 390}, "Persistent display mode preset", 33, 3},
    {{536, 408}, "Fire display mode preset", 24, 4},
    {{497, 390}, "Blob display mode preset", 27, 5},
    {{497, 408}, "Heat display mode preset", 34, 6},
    {{458, 390}, "Fancy display mode preset", 26, 7},
    {{458, 408}, "Nothing display mode preset", 28, 8},
    {{419, 390}, "Heat gradient display mode preset", 36, 9},
    {{419, 408}, "Alternative Velocity display mode preset", 29, 0},
    {{380, 390}, "Life display mode preset", 35, 10},
};

// In the order the checkboxes are made.
// clang-format off
constexpr ModeCheckboxEntry MODE_CHECKBOXES[] = {
    {{1, 388}, "Effects", 23, ModeGroup::Render, RENDER_EFFE, "Adds Special flare effects to some elements"},
    {{1, 406}, "Fire", 24, ModeGroup::Render, RENDER_FIRE, "Fire effect for gasses"},
    {{33, 388}, "Glow", 25, ModeGroup::Render, RENDER_GLOW, "Glow effect on some elements"},
    {{33, 406}, "Blur", 26, ModeGroup::Render, RENDER_BLUR, "Blur effect for liquids"},
    {{65, 388}, "Blob", 27, ModeGroup::Render, RENDER_BLOB, "Makes everything be drawn like a blob"},
    {{65, 406}, "Point", 28, ModeGroup::Render, RENDER_BASC, "Basic rendering, without this, most things will be invisible"},
    {{103, 388}, "Alt. Air", 29, ModeGroup::Display, DISPLAY_AIRC, "Displays pressure as red and blue, and velocity as white"},
    {{103, 406}, "Pressure", 30, ModeGroup::Display, DISPLAY_AIRP, "Displays pressure, red is positive and blue is negative"},
    {{135, 388}, "Velocity", 31, ModeGroup::Display, DISPLAY_AIRV,
     "Displays velocity and positive pressure: up/down adds blue, right/left adds red, still pressure adds green"},
    {{135, 406}, "Air-heat", 34, ModeGroup::Display, DISPLAY_AIRH, "Displays the temperature of the air like heat display does"},
    {{173, 406}, "Warp", 32, ModeGroup::Display, DISPLAY_WARP, "Gravity lensing, Newtonian Gravity bends light with this on"},
    {{173, 388}, "Effect", 23, ModeGroup::Display, DISPLAY_EFFE, "Does nothing"},
    {{205, 388}, "Persistent", 33, ModeGroup::Display, DISPLAY_PERS, "Element paths persist on the screen for a while"},
    {{243, 388}, "Heat", 34, ModeGroup::Colour, COLOUR_HEAT, "Displays temperatures of the elements, dark blue is coldest, pink is hottest"},
    {{243, 406}, "Life", 35, ModeGroup::Colour, COLOUR_LIFE, "Displays the life value of elements in greyscale gradients"},
    {{275, 406}, "H-Gradient", 36, ModeGroup::Colour, COLOUR_GRAD, "Changes colors of elements slightly to show heat diffusing through them"},
    {{275, 388}, "Basic", 28, ModeGroup::Colour, COLOUR_BASC, "No special effects at all for anything, overrides all other options and deco"},
};
// clang-format on

constexpr ui::Point PRESET_BUTTON_SIZE(30, 13);
constexpr ui::Point MODE_CHECKBOX_SIZE(30, 16);
// The bar below the simulation area starts at this row; the area ends at this column.
constexpr int BAR_TOP = 384;
constexpr int AREA_RIGHT = 612;

} // namespace

// [SECTION] Actions

class RenderView::RenderModeAction : public ui::CheckboxAction
{
public:
	RenderModeAction(RenderView* v, unsigned int renderMode) : v(v), renderMode(renderMode) {}
	void ActionCallback(ui::Checkbox* sender) override
	{
		// The box's state chooses between adding and removing the mode. The model's notification
		// sets the tick again from the renderer before this call returns.
		if (sender->IsChecked())
			v->controller->SetRenderMode(renderMode);
		else
			v->controller->UnsetRenderMode(renderMode);
	}

	RenderView* v;
	// Public because NotifyRenderChanged reads it back to learn which mode the box stands for.
	unsigned int renderMode;
};

// Works like the render action, but on the display flags. Ticking one box can untick another,
// because the notification that follows sets the whole group from the flags the renderer then
// holds.
class RenderView::DisplayModeAction : public ui::CheckboxAction
{
public:
	DisplayModeAction(RenderView* v, unsigned int displayMode) : v(v), displayMode(displayMode) {}
	void ActionCallback(ui::Checkbox* sender) override
	{
		if (sender->IsChecked())
			v->controller->SetDisplayMode(displayMode);
		else
			v->controller->UnsetDisplayMode(displayMode);
	}

	RenderView* v;
	unsigned int displayMode;
};

class RenderView::ColourModeAction : public ui::CheckboxAction
{
public:
	ColourModeAction(RenderView* v, unsigned int colourMode) : v(v), colourMode(colourMode) {}
	void ActionCallback(ui::Checkbox* sender) override
	{
		// Colour modes replace each other instead of adding up, so there is no call to unset one:
		// clearing the box goes back to the default mode.
		v->controller->SetColourMode(sender->IsChecked() ? colourMode : COLOUR_DEFAULT);
	}

	RenderView* v;
	unsigned int colourMode;
};

class RenderView::RenderPresetAction : public ui::ButtonAction
{
public:
	RenderPresetAction(RenderView* v, int renderPreset) : v(v), renderPreset(renderPreset) {}
	void ActionCallback(ui::Button*) override { v->controller->LoadRenderPreset(renderPreset); }

	RenderView* v;
	int renderPreset;
};

// [SECTION] Construction

RenderView::RenderView() : ui::Window(ui::Point(0, 0), ui::Point(AREA_RIGHT, Graphics::HEIGHT))
{
	for (const PresetButtonEntry& entry : PRESET_BUTTONS)
	{
		auto* button = new ui::Button(entry.position, PRESET_BUTTON_SIZE, "", entry.toolTip);
		button->SetIcon(entry.icon);
		// The action gets the preset's index and a plain pointer to this view, so it must not be
		// used after the view is gone.
		button->SetActionCallback(new RenderPresetAction(this, entry.preset));
		AddComponent(button);
	}
	for (const ModeCheckboxEntry& entry : MODE_CHECKBOXES)
	{
		auto* checkbox = new ui::Checkbox(entry.position, MODE_CHECKBOX_SIZE, entry.text, entry.toolTip);
		checkbox->SetIcon(entry.icon);
		// The action class and the list must match: a box put in another group's list would fail
		// the cast in that group's Notify method and its tick would never be updated.
		switch (entry.group)
		{
		case ModeGroup::Render:
			checkbox->SetActionCallback(new RenderModeAction(this, entry.mode));
			renderModes.push_back(checkbox);
			break;
		case ModeGroup::Display:
			checkbox->SetActionCallback(new DisplayModeAction(this, entry.mode));
			displayModes.push_back(checkbox);
			break;
		case ModeGroup::Colour:
			checkbox->SetActionCallback(new ColourModeAction(this, entry.mode));
			colourModes.push_back(checkbox);
			break;
		}
		AddComponent(checkbox);
	}
}

// The checkboxes and buttons go with the window's components.
RenderView::~RenderView() = default;

// [SECTION] Notifications

void RenderView::NotifyRendererChanged(RenderModel* model)
{
	// Borrowed for drawing only; it may be null, which OnDraw checks.
	renderer = model->GetRenderer();
}

void RenderView::NotifyRenderChanged(RenderModel* model)
{
	// A mode may hold several bits, and a partial match must not tick the box. With mode 6 and
	// flags 2, 6 & 2 gives 2, so the box is cleared; with flags 7 it gives 6 and the box is
	// ticked.
	unsigned int flags = model->GetRenderMode();
	for (ui::Checkbox* checkbox : renderModes)
		if (auto* action = dynamic_cast<RenderModeAction*>(checkbox->GetActionCallback()))
			checkbox->SetChecked((action->renderMode & flags) == action->renderMode);
}

void RenderView::NotifyDisplayChanged(RenderModel* model)
{
	unsigned int flags = model->GetDisplayMode();
	for (ui::Checkbox* checkbox : displayModes)
		if (auto* action = dynamic_cast<DisplayModeAction*>(checkbox->GetActionCallback()))
			checkbox->SetChecked((action->displayMode & flags) == action->displayMode);
}

void RenderView::NotifyColourChanged(RenderModel* model)
{
	unsigned int mode = model->GetColourMode();
	// Compared as a whole, so choosing one colour mode clears the boxes that stand for other
	// values.
	for (ui::Checkbox* checkbox : colourModes)
		if (auto* action = dynamic_cast<ColourModeAction*>(checkbox->GetActionCallback()))
			checkbox->SetChecked(action->colourMode == mode);
}

// [SECTION] Tooltip, drawing and input

void RenderView::ToolTip(ui::Component*, ui::Point, std::string text)
{
	// A new text restarts the full countdown. The text is kept after the countdown ends; OnDraw
	// stops showing it because the count is 0.
	toolTip = std::move(text);
	toolTipCountdown = TOOL_TIP_TICKS;
}

void RenderView::OnTick(float dt)
{
	// At least one tick is taken per call, or a dt of 0.4 would truncate to 0 and the tooltip
	// would stay for good. The outer limit stops the count at 0 when a long step overshoots, as
	// with 1 left and a step of 3.
	if (toolTipCountdown > 0)
		toolTipCountdown = std::max(0, toolTipCountdown - std::max(1, TruncateToInt(dt)));
}

int RenderView::ToolTipAlpha() const
{
	// The fade joins the full value without a jump: 51 ticks left give 51 * 5 = 255, and 10 left
	// give 50. At 52 the product would be 260, above the alpha range.
	return toolTipCountdown > 51 ? 255 : toolTipCountdown * 5;
}

void RenderView::OnDraw()
{
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	g->ClearRect(-1, -1, Graphics::WIDTH + 1, Graphics::HEIGHT + 1);
	if (renderer)
	{
		renderer->ClearFrame();
		renderer->Render();
		renderer->DrawZoomWindow();
	}
	// The bar's lines come after the renderer's calls, so that the frame cannot cover them.
	g->DrawLine(0, BAR_TOP, AREA_RIGHT - 1, BAR_TOP, 200, 200, 200, 255);
	for (int x : {line1, line2, line3, line4})
		g->DrawLine(x, BAR_TOP, x, Graphics::HEIGHT, 200, 200, 200, 255);
	// This column is just outside the window, whose own columns are 0 to 611.
	g->DrawLine(AREA_RIGHT, 0, AREA_RIGHT, Graphics::HEIGHT, 255, 255, 255, 255);
	if (toolTipCountdown != 0 && !toolTip.empty())
		g->DrawText(6, Size.Y - 52, toolTip, 255, 255, 255, ToolTipAlpha());
}

void RenderView::OnMouseDown(int x, int y, unsigned)
{
	// The bar itself keeps the screen open; its checkboxes and buttons have acted already.
	if ((x > AREA_RIGHT || y < BAR_TOP) && controller)
		controller->Exit();
}

void RenderView::OnKeyPress(int key, std::uint16_t, bool shift, bool, bool)
{
	if (!controller)
		return;
	// Tested before the plain digits, which would otherwise take Shift+1 as preset 1. Shift with
	// another digit falls through and loads that digit's preset, so Shift+3 loads preset 3.
	if (shift && key == '1')
		controller->LoadRenderPreset(10);
	else if (key >= '0' && key <= '9')
		controller->LoadRenderPreset(key - '0');
}
