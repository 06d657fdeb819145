#pragma once
// The property tool's dialog: one particle property chosen by name, a value typed for it, and
// on OK the value set on the clicked particle and every particle of its element connected to
// it. The window shows itself when made and deletes itself when it closes.

#include "common/Point.h"
#include "interface/Window.h"
#include "simulation/PropertyDescriptor.h"

#include <cstdint>
#include <vector>

class PropertyTool;
class Simulation;

namespace ui
{
class DropDown;
class Textbox;
} // namespace ui

class PropertyWindow : public ui::Window
{
public:
	// position: the clicked simulation pixel. Neither the tool nor the simulation is owned.
	PropertyWindow(PropertyTool* tool, Simulation* sim, ui::Point position);
	~PropertyWindow() override;

	// Reads the typed value for the chosen property and sets it; a value that cannot be set
	// is refused with a message and changes nothing.
	void SetProperty();

	void OnDraw() override;
	void OnTryExit(ExitMethod method) override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	class OkayAction;
	class PropertyChanged;

private:
	ui::DropDown* property;
	ui::Textbox* textField;
	Simulation* sim;
	ui::Point position;
	std::vector<PropertyDescriptor> properties;
};
