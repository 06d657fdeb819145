#pragma once
// The sign tool's dialog: the text and justification of a new sign, or of an existing one,
// which it changes live as the text is typed, moves with the mouse and deletes. Since the
// window manager draws only the top window over a still copy of the game screen, the window
// draws every sign itself, so that edits and moves show at once. It shows itself when made
// and deletes itself when it closes.
//
// It keeps a pointer into the simulation's sign list while a sign moves: nothing else changes
// that list while the window is on top, as the game screen below neither ticks nor draws.

#include "common/Point.h"
#include "interface/Window.h"
#include "simulation/Sign.h"

#include <cstdint>

class SignTool;
class Simulation;

namespace ui
{
class DropDown;
class Textbox;
} // namespace ui

class SignWindow : public ui::Window
{
public:
	// signID: the index of the sign to edit in the simulation's list, or -1 for a new sign at
	// the point. Neither the tool nor the simulation is owned.
	SignWindow(SignTool* tool, Simulation* sim, int signID, ui::Point point);
	~SignWindow() override;

	void DoDraw() override;
	void DoMouseMove(int x, int y, int dx, int dy) override;
	void DoMouseDown(int x, int y, unsigned button) override;
	void DoMouseUp(int x, int y, unsigned button) override;
	void DoMouseWheel(int x, int y, int delta) override;
	void DoKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	void DoKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnDraw() override;
	void OnTryExit(ExitMethod method) override;

	class OkayAction;
	class MoveAction;
	class DeleteAction;
	class SignTextAction;

private:
	// The edited sign, or null for a new sign (or an index the list no longer has).
	Sign* EditedSign() const;
	Sign::Justification ChosenJustification() const;
	// OK: the typed sign goes into the list, unless it would break a limit of the list or
	// of its text.
	void StoreSign();
	void DrawSigns() const;

	ui::DropDown* justification;
	ui::Textbox* textField;
	SignTool* tool;
	Sign* movingSign = nullptr;
	bool signMoving = false;
	Simulation* sim;
	int signID;
	ui::Point signPosition;
};
