// The simulation options window: its layout, the actions of its checkboxes, drop-downs and OK
// button, and its frame.
#include "screens/options/OptionsView.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsModel.h"

#include "graphics/Graphics.h"
#include "interface/Button.h"
#include "interface/Checkbox.h"
#include "interface/DialogueParts.h"
#include "interface/DropDown.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/Surface.h"

#include <string>

namespace
{

// Builds the options window and ties each control to a controller setter through a small action
// object. A change goes from the action to the controller and the model; NotifySettingsChanged
// then sets the controls from the model, so they show what was stored, not what was clicked. The
// actions are created before a controller is attached, so they look it up when they fire and do
// nothing while there is none. A new setting needs a control, an action, a controller setter,
// model accessors and a line in NotifySettingsChanged.
constexpr int WIDTH = 300;
// The last setting row ends at 250 + 16 = 266 and the OK button starts at 290 - 16 = 274, which
// leaves 8 pixels between them.
constexpr int HEIGHT = 290;
// The colour code that greys the hints.
constexpr const char* GREY = "\bg";

// A setting's checkbox action: hands the new tick state to the controller.
template <void (OptionsController::*Setter)(bool)> class CheckboxSetting : public ui::CheckboxAction
{
public:
	explicit CheckboxSetting(OptionsView* view) : view(view) {}
	void ActionCallback(ui::Checkbox* sender) override
	{
		// The setter is a template argument, fixed at compile time, so the action has to store
		// only the view.
		if (OptionsController* controller = view->GetController())
			(controller->*Setter)(sender->IsChecked());
	}

private:
	OptionsView* view;
};

// A mode's drop-down action: hands the chosen option's value to the controller.
template <void (OptionsController::*Setter)(int)> class DropDownSetting : public ui::DropDownAction
{
public:
	explicit DropDownSetting(OptionsView* view) : view(view) {}
	void OptionChangedCallback(ui::DropDown*, std::pair<std::string, int> option) override
	{
		// The option pairs a text with a number, and only the number goes on: choosing "Radial"
		// calls SetGravityMode with 2.
		if (OptionsController* controller = view->GetController())
			(controller->*Setter)(option.second);
	}

private:
	OptionsView* view;
};

ui::Label* AddLabel(ui::Window& window, ui::Point position, ui::Point size, std::string text)
{
	auto* label = new ui::Label(position, size, std::move(text));
	label->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	label->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	window.AddComponent(label);
	return label;
}

ui::Checkbox* AddCheckbox(ui::Window& window, ui::Point position, std::string text, ui::CheckboxAction* action)
{
	auto* checkbox = new ui::Checkbox(position, ui::Point(WIDTH - 6, 16), std::move(text), "");
	checkbox->SetActionCallback(action);
	window.AddComponent(checkbox);
	return checkbox;
}

// A window setting: its hint on the same row, after the text, added just before the checkbox.
ui::Checkbox* AddWindowSetting(ui::Window& window, int y, const std::string& text, const std::string& hint,
                               ui::CheckboxAction* action)
{
	// The hint's start depends on the drawn width of the text, so both calls must get the same
	// string. A text 60 pixels wide puts the hint at x = 88.
	AddLabel(window, ui::Point(28 + Graphics::TextWidth(text), y), ui::Point(WIDTH - 28, 16), GREY + hint);
	return AddCheckbox(window, ui::Point(8, y), text, action);
}

ui::DropDown* AddModeDropDown(ui::Window& window, int y, std::initializer_list<ui::DropDown::Option> options,
                              ui::DropDownAction* action, std::string label)
{
	// The 88 is the width of 80 plus a right margin of 8, so the drop-down covers x = 212 to 292.
	auto* dropDown = new ui::DropDown(ui::Point(WIDTH - 88, y), ui::Point(80, 16));
	for (const ui::DropDown::Option& option : options)
		dropDown->AddOption(option);
	// Attached after the options are in, so that filling the list happens without an action.
	dropDown->action = action;
	window.AddComponent(dropDown);
	// The label starts at 8 and is 300 - 96 = 204 wide, so it ends at 212, just where the
	// drop-down begins.
	AddLabel(window, ui::Point(8, y), ui::Point(WIDTH - 96, 16), std::move(label));
	return dropDown;
}

} // namespace

// The header declares these actions as nested classes, so each is a real class over the template;
// an alias could not complete such a declaration. The using line stands in the private part, but
// inherited constructors keep the access they have in the base, so the view can still create the
// action.
class OptionsView::HeatSimulationAction : public CheckboxSetting<&OptionsController::SetHeatSimulation>
{
	using CheckboxSetting::CheckboxSetting;
};
class OptionsView::AmbientHeatSimulationAction : public CheckboxSetting<&OptionsController::SetAmbientHeatSimulation>
{
	using CheckboxSetting::CheckboxSetting;
};
class OptionsView::NewtonianGravityAction : public CheckboxSetting<&OptionsController::SetNewtonianGravity>
{
	using CheckboxSetting::CheckboxSetting;
};
class OptionsView::WaterEqualisationAction : public CheckboxSetting<&OptionsController::SetWaterEqualisation>
{
	using CheckboxSetting::CheckboxSetting;
};
// This tick can be refused: the controller may store false instead, and the update that follows
// clears the box.
class OptionsView::ScaleAction : public CheckboxSetting<&OptionsController::SetScale>
{
	using CheckboxSetting::CheckboxSetting;
};
class OptionsView::FullscreenAction : public CheckboxSetting<&OptionsController::SetFullscreen>
{
	using CheckboxSetting::CheckboxSetting;
};
class OptionsView::FastQuitAction : public CheckboxSetting<&OptionsController::SetFastQuit>
{
	using CheckboxSetting::CheckboxSetting;
};
class OptionsView::AirModeChanged : public DropDownSetting<&OptionsController::SetAirMode>
{
	using DropDownSetting::DropDownSetting;
};
class OptionsView::GravityModeChanged : public DropDownSetting<&OptionsController::SetGravityMode>
{
	using DropDownSetting::DropDownSetting;
};
class OptionsView::EdgeModeChanged : public DropDownSetting<&OptionsController::SetEdgeMode>
{
	using DropDownSetting::DropDownSetting;
};

// Exit runs inside the button's callback. It marks the controller as finished without deleting it,
// so the view and this action outlast the call.
class OptionsView::CloseAction : public ui::ButtonAction
{
public:
	explicit CloseAction(OptionsView* view) : view(view) {}
	void ActionCallback(ui::Button*) override
	{
		if (OptionsController* controller = view->GetController())
			controller->Exit();
	}

private:
	OptionsView* view;
};

// The four simulation settings stand 30 pixels apart, at 23, 53, 83 and 113, each with its hint 14
// pixels lower and indented from 8 to 24. No values are set here; the controls get them when the
// view is added to the model as an observer.
OptionsView::OptionsView() : ui::Window(ui::Point(-1, -1), ui::Point(WIDTH, HEIGHT))
{
	AddDialogueTitle(*this, ui::Point(4, 5), ui::Point(WIDTH - 8, 14), "Simulation Options", InfoTitleColour);

	// The colour code in the middle of the text greys the rest, so name and remark share one
	// checkbox. The sum has to start with a std::string, because two plain character pointers
	// cannot be added.
	heatSimulation =
	    AddCheckbox(*this, ui::Point(8, 23), std::string("Heat simulation ") + GREY + "Introduced in version 34",
	                new HeatSimulationAction(this));
	AddLabel(*this, ui::Point(24, 37), ui::Point(WIDTH - 28, 16),
	         std::string(GREY) + "Can cause odd behaviour with very old saves");
	ambientHeatSimulation = AddCheckbox(*this, ui::Point(8, 53),
	                                    std::string("Ambient heat simulation ") + GREY + "Introduced in version 50",
	                                    new AmbientHeatSimulationAction(this));
	AddLabel(*this, ui::Point(24, 67), ui::Point(WIDTH - 28, 16),
	         std::string(GREY) + "Can cause odd behaviour with old saves");
	newtonianGravity =
	    AddCheckbox(*this, ui::Point(8, 83), std::string("Newtonian gravity ") + GREY + "Introduced in version 48",
	                new NewtonianGravityAction(this));
	AddLabel(*this, ui::Point(24, 97), ui::Point(WIDTH - 28, 16),
	         std::string(GREY) + "May cause poor performance on older computers");
	waterEqualisation =
	    AddCheckbox(*this, ui::Point(8, 113), std::string("Water equalisation ") + GREY + "Introduced in version 61",
	                new WaterEqualisationAction(this));
	AddLabel(*this, ui::Point(24, 127), ui::Point(WIDTH - 28, 16),
	         std::string(GREY) + "May cause poor performance with a lot of water");

	// The numbers are stored in the simulation as they stand and come back through SetOption, so
	// changing one here changes which mode the choice selects.
	airMode =
	    AddModeDropDown(*this, 146, {{"On", 0}, {"Pressure off", 1}, {"Velocity off", 2}, {"Off", 3}, {"No Update", 4}},
	                    new AirModeChanged(this), "Air Simulation Mode");
	// "Off" is 1 here but 3 in the air list; each list has its own numbering.
	gravityMode = AddModeDropDown(*this, 166, {{"Vertical", 0}, {"Off", 1}, {"Radial", 2}},
	                              new GravityModeChanged(this), "Gravity Simulation Mode");
	edgeMode = AddModeDropDown(*this, 186, {{"Void", 0}, {"Solid", 1}}, new EdgeModeChanged(this), "Edge Mode");

	scale =
	    AddWindowSetting(*this, 210, "Large screen", "- Double window size for smaller screen", new ScaleAction(this));
	fullscreen = AddWindowSetting(*this, 230, "Fullscreen", "- Use the entire screen", new FullscreenAction(this));
	fastQuit = AddWindowSetting(*this, 250, "Fast Quit", "- Always exit completely when hitting close",
	                            new FastQuitAction(this));

	auto* ok = new ui::Button(ui::Point(0, HEIGHT - 16), ui::Point(WIDTH, 16), "OK", "");
	ok->SetActionCallback(new CloseAction(this));
	AddComponent(ok);
	// One button can fill both roles because each change is already stored by the time it is
	// pressed, which leaves nothing to undo.
	okayButton = ok;
	cancelButton = ok;
}

// Refreshes all controls, whichever setting changed, so one left out here would keep showing an
// old value. It relies on SetChecked and SetOption not setting off the controls' actions, since
// each action leads back here through the model.
void OptionsView::NotifySettingsChanged(OptionsModel* model)
{
	heatSimulation->SetChecked(model->GetHeatSimulation());
	ambientHeatSimulation->SetChecked(model->GetAmbientHeatSimulation());
	newtonianGravity->SetChecked(model->GetNewtonianGravity());
	waterEqualisation->SetChecked(model->GetWaterEqualisation());
	airMode->SetOption(model->GetAirMode());
	gravityMode->SetOption(model->GetGravityMode());
	edgeMode->SetOption(model->GetEdgeMode());
	scale->SetChecked(model->GetScale());
	fullscreen->SetChecked(model->GetFullscreen());
	fastQuit->SetChecked(model->GetFastQuit());
}

void OptionsView::OnDraw()
{
	DrawDialogueFrame(*this);
	Graphics* g = ui::DrawingSurface();
	// Without a surface the separator is left out.
	if (!g)
		return;
	// Component positions are relative to the window, so the window's own position is added. With
	// the scale row at 210 the line lies 206 pixels down, between the edge mode row, which ends at
	// 202, and the window settings; it follows if that row is moved.
	int separatorY = Position.Y + scale->Position.Y - 4;
	g->DrawLine(Position.X + 1, separatorY, Position.X + WIDTH - 1, separatorY, 255, 255, 255, 180);
}

void OptionsView::OnTryExit(ExitMethod)
{
	// Takes the same path as the OK button, so the callback is told and HasExited is set however
	// the user leaves.
	if (controller)
		controller->Exit();
}
