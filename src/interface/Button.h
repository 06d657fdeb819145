#pragma once
// A push or toggle button: a caption cut to fit with "...", an optional icon, a tool tip and
// an owned action. The left button presses it and acts on the release inside; the right
// button runs its alternate action the same way. Leaving the button while pressed cancels.

#include "interface/ActionInterfaces.h"
#include "interface/Component.h"

#include <string>

namespace ui
{

class Button : public Component
{
public:
	Button(Point position, Point size, std::string buttonText = "", std::string toolTip = "");
	~Button() override;

	void Draw(const Point& screenPos) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnMouseUnclick(int x, int y, unsigned button) override;

	// Cuts the caption to the button's width and lays it out.
	virtual void UpdateDisplayText();
	// The action's callbacks, when the button is enabled and has an action. The action may
	// delete the button: nothing of it is touched after the call.
	virtual void DoAction();
	virtual void DoAltAction();

	// Deletes the previous action and takes the new one.
	void SetActionCallback(ButtonAction* action);
	ButtonAction* GetActionCallback() const { return actionCallback; }
	void SetText(std::string text);
	std::string GetText() const { return ButtonText; }
	void SetIcon(int icon);
	void SetToolTip(std::string toolTip) { tipText = std::move(toolTip); }
	// Also switches the toggle off.
	void SetTogglable(bool togglable);
	bool GetTogglable() const { return togglable; }
	void SetToggleState(bool state) { toggleState = state; }
	bool GetToggleState() const { return toggleState; }

	bool Enabled = true;

protected:
	std::string tipText;
	std::string shownText;  // the caption as drawn
	std::string ButtonText; // the full caption
	bool isButtonDown = false;
	bool isAltButtonDown = false;
	bool isMouseInside = false;
	bool togglable = false;
	bool toggleState = false;
	ButtonAction* actionCallback = nullptr; // owned
};

} // namespace ui
