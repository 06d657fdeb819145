// The property dialog's layout, its keys and the checks a typed value passes before it is
// written into the particles.
#include "game/PropertyWindow.h"

#include "game/PropertyValue.h"
#include "game/ToolWindowFrame.h"
#include "interface/Button.h"
#include "interface/DialogueParts.h"
#include "interface/DropDown.h"
#include "interface/ErrorMessage.h"
#include "interface/InterfaceColours.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Textbox.h"
#include "interface/WindowManager.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Particle.h"
#include "simulation/Simulation.h"

#include <cstddef>

namespace
{

constexpr const char* ERROR_TITLE = "Could not set property";

// What the value would break: an element number that names no enabled element, or a position
// off the grid, for which the simulation keeps no map entry. Null when it can be written.
const char* RefusalOf(const PropertyDescriptor& field, const PropertyValue& value, const Simulation& sim)
{
	// The field is recognised by its offset in Particle, so renaming a property does not switch
	// its check off.
	if (field.offset == std::ptrdiff_t(offsetof(Particle, type)))
	{
		int type = value.Integer;
		// The range is tested first, which keeps the index into sim.elements within bounds. Type 0
		// is refused as well.
		if (type <= 0 || type >= PT_NUM || !sim.elements[type].Enabled)
			return "No enabled element has this number";
	}
	// The test is written as "not inside" because every comparison with NaN is false, so NaN is
	// refused too. XRES - 1 itself passes; XRES - 0.5 does not.
	if (field.offset == std::ptrdiff_t(offsetof(Particle, x)) && !(value.Float >= 0 && value.Float <= XRES - 1))
		return "Position outside the simulation";
	if (field.offset == std::ptrdiff_t(offsetof(Particle, y)) && !(value.Float >= 0 && value.Float <= YRES - 1))
		return "Position outside the simulation";
	return nullptr;
}

} // namespace

class PropertyWindow::OkayAction : public ui::ButtonAction
{
public:
	explicit OkayAction(PropertyWindow* window) : window(window) {}
	void ActionCallback(ui::Button*) override
	{
		// The dialog closes whatever was typed, so a refused value does not keep it open. The
		// window is still used below, so this call must not delete it at once.
		CloseAnsweredDialogue(*window);
		if (!window->textField->GetText().empty())
			window->SetProperty();
	}

private:
	PropertyWindow* window;
};

class PropertyWindow::PropertyChanged : public ui::DropDownAction
{
public:
	explicit PropertyChanged(PropertyWindow* window) : window(window) {}
	void OptionChangedCallback(ui::DropDown*, std::pair<std::string, int>) override
	{
		// The keyboard goes back to the value box, so a value can be typed right after a property
		// is chosen.
		window->FocusComponent(window->textField);
	}

private:
	PropertyWindow* window;
};

PropertyWindow::PropertyWindow(PropertyTool*, Simulation* sim, ui::Point position)
    : ui::Window(ui::Point(-1, -1), ui::Point(200, 87)), sim(sim), position(position),
      properties(Particle::GetProperties())
{
	const int width = Size.X, height = Size.Y;

	auto* title = new ui::Label(ui::Point(4, 5), ui::Point(width - 8, 14), "Edit property");
	title->SetTextColour(InfoTitleColour);
	title->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	title->Appearance.VerticalAlign = ui::Style::AlignTop;
	AddComponent(title);

	// The button fills the bottom strip: with a height of 87 it starts at 70, below the value box,
	// which ends at 62.
	okayButton = AddDialogueButton(*this, ui::Point(0, height - 17), ui::Point(width, 17), "OK", new OkayAction(this));

	property = new ui::DropDown(ui::Point(8, 25), ui::Point(width - 16, 17));
	property->action = new PropertyChanged(this);
	// Each option carries its index in properties. SetProperty uses the chosen index on the same
	// list, so the options must be added in this order with none left out.
	for (std::size_t i = 0; i < properties.size(); ++i)
		property->AddOption(ui::DropDown::Option(properties[i].name, int(i)));
	property->SetOption(0);
	AddComponent(property);

	textField = new ui::Textbox(ui::Point(8, 46), ui::Point(width - 16, 16), "", "[value]");
	textField->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	textField->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	AddComponent(textField);
	FocusComponent(textField);

	// The window is shown last, once the components exist and the pointers its callbacks use are
	// set.
	Singleton<ui::WindowManager>::Instance().ShowWindow(this);
}

PropertyWindow::~PropertyWindow() = default;

// Works in stages: find the field, read the text as the field's type, check the value, then write.
// Each failure returns before the write, so the particles are touched only by the last call.
void PropertyWindow::SetProperty()
{
	int index = property->GetOptionIndex();
	std::string text = textField->GetText();
	// Without a chosen property or any text there is nothing to set, and no message is shown.
	if (index < 0 || index >= int(properties.size()) || text.empty())
		return;
	const PropertyDescriptor& field = properties[index];
	PropertyValue value;
	switch (ReadPropertyValue(text, field.type, *sim, value))
	{
	case PropertyReadResult::InvalidProperty:
		new ErrorMessage(ERROR_TITLE, "Invalid property");
		return;
	case PropertyReadResult::InvalidValue:
		new ErrorMessage(ERROR_TITLE, "Invalid value provided");
		return;
	case PropertyReadResult::Okay:
		break;
	}
	// RefusalOf returns null for a value that may be written, so the branch runs only with a
	// reason to show.
	if (const char* refusal = RefusalOf(field, value, *sim))
	{
		new ErrorMessage(ERROR_TITLE, refusal);
		return;
	}
	// The value goes as an untyped address, so the field's type is passed along to tell how its
	// bits are to be read.
	sim->FloodProperty(position.X, position.Y, field.offset, &value, int(field.type));
}

void PropertyWindow::OnDraw()
{
	DrawToolWindowFrame(*this);
}

void PropertyWindow::OnTryExit(ExitMethod)
{
	// Leaving the window this way closes it without calling SetProperty, so the typed value is
	// dropped.
	CloseAnsweredDialogue(*this);
}

void PropertyWindow::OnKeyPress(int key, std::uint16_t, bool, bool, bool)
{
	// The option values are the positions in the list; a step past either end finds none.
	if (key == ui::KEY_UP)
		property->SetOption(property->GetOptionIndex() - 1);
	else if (key == ui::KEY_DOWN)
		property->SetOption(property->GetOptionIndex() + 1);
}
