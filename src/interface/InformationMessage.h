#pragma once
// A title and a short message with a "Dismiss" button; it shows itself when made
// and deletes itself when dismissed.

#include "interface/ActionInterfaces.h"
#include "interface/Window.h"

#include <string>

class InformationMessage : public ui::Window
{
public:
	InformationMessage(std::string title, std::string message);

	void OnDraw() override;

	class DismissAction;
};
