#pragma once
// A square check mark with a caption (or an icon in its place). Any mouse button flips it and
// tells its owned action.

#include "interface/ActionInterfaces.h"
#include "interface/Component.h"

#include <string>

namespace ui
{

class Checkbox : public Component
{
public:
	Checkbox(Point position, Point size, std::string text = "", std::string toolTip = "");
	~Checkbox() override;

	void Draw(const Point& screenPos) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	// Flips the mark, then calls the action, which may delete the checkbox.
	void OnMouseClick(int x, int y, unsigned button) override;

	// Deletes the previous action and takes the new one.
	void SetActionCallback(CheckboxAction* action);
	CheckboxAction* GetActionCallback() const { return actionCallback; }
	void SetText(std::string newText) { text = std::move(newText); }
	std::string GetText() const { return text; }
	// The icon replaces the caption.
	void SetIcon(int icon);
	bool IsChecked() const { return checkState; }
	// Calls no action.
	void SetChecked(bool checked) { checkState = checked; }

protected:
	std::string text;
	std::string tipText;
	bool checkState = false;
	bool isMouseOver = false;
	CheckboxAction* actionCallback = nullptr; // owned
};

} // namespace ui
