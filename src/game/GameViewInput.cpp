// What the game view does with the keyboard and the mouse once the controller has let an event
// through: the drawing modes and strokes, the area selections, the placement of a pasted save,
// the zoom window, the key map and the tick.
//
// [SECTION] The controller first
// [SECTION] Keys
// [SECTION] Modifiers
// [SECTION] Mouse
// [SECTION] Tick, tool tips and snapping
// [SECTION] Operations for the controller

#include "common/Vector2d.h"
#include "game/GameController.h"
#include "game/GameView.h"
#include "game/Snapping.h"
#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "interface/Button.h"
#include "interface/ConfirmPrompt.h"
#include "interface/KeyCodes.h"
#include "interface/WindowManager.h"
#include "simulation/MenuSections.h"

#include <algorithm>

namespace
{

// The colour code of the selection prompts: 0x0F and the red, green and blue bytes.
const std::string SELECTION_TIP_COLOUR = std::string("\x0F") + char(239) + char(239) + char(16);

// Marks a selection point without a position. The checks look at X alone, so both coordinates are
// set and cleared together.
constexpr ui::Point UNSET(-1, -1);

class ExitConfirmation : public ConfirmDialogueCallback
{
public:
	void ConfirmCallback(DialogueResult result) override
	{
		if (result == ResultOkay)
			Singleton<ui::WindowManager>::Instance().Exit();
	}
};

} // namespace

// [SECTION] The controller first

void GameView::DoMouseMove(int x, int y, int dx, int dy)
{
	// A true result from the controller lets the event through to the window, false ends it there;
	// the other input events work the same way. The tool row is scrolled in either case.
	if (controller->MouseMove(x, y, dx, dy))
		ui::Window::DoMouseMove(x, y, dx, dy);
	ScrollToolRow(x, y);
}

void GameView::DoMouseDown(int x, int y, unsigned button)
{
	// A click cuts a running introduction to its fading phase, even if the controller then keeps
	// the click. A countdown already at 50 or below is left as it is.
	introCountdown = std::min(introCountdown, 50);
	if (controller->MouseDown(x, y, button))
		ui::Window::DoMouseDown(x, y, button);
}

void GameView::DoMouseUp(int x, int y, unsigned button)
{
	if (controller->MouseUp(x, y, button))
		ui::Window::DoMouseUp(x, y, button);
}

void GameView::DoMouseWheel(int x, int y, int delta)
{
	if (controller->MouseWheel(x, y, delta))
		ui::Window::DoMouseWheel(x, y, delta);
}

void GameView::DoKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (controller->KeyPress(key, character, shift, ctrl, alt))
		ui::Window::DoKeyPress(key, character, shift, ctrl, alt);
}

void GameView::DoKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (controller->KeyRelease(key, character, shift, ctrl, alt))
		ui::Window::DoKeyRelease(key, character, shift, ctrl, alt);
}

void GameView::DoDraw()
{
	ui::Window::DoDraw();
	// Runs once for each drawn frame, after the drawing, and so separately from the Update call in
	// OnTick.
	controller->Tick();
}

// [SECTION] Keys

bool GameView::PlacementKey(int key, bool shift)
{
	switch (key)
	{
	case 'd':
	case ui::KEY_RIGHT:
		controller->TranslateSave(ui::Point(1, 0));
		return true;
	case 'a':
	case ui::KEY_LEFT:
		controller->TranslateSave(ui::Point(-1, 0));
		return true;
	case 'w':
	case ui::KEY_UP:
		controller->TranslateSave(ui::Point(0, -1));
		return true;
	case 's':
	case ui::KEY_DOWN:
		controller->TranslateSave(ui::Point(0, 1));
		return true;
	case 'r':
		// A horizontal mirror with Shift, else a quarter turn.
		controller->TransformSave(shift ? Mat2New(-1, 0, 0, 1) : Mat2New(0, 1, -1, 0));
		return true;
	default:
		return false;
	}
}

void GameView::BeginAreaSelection(int mode, const char* text)
{
	selectMode = mode;
	// selectEnd needs no reset here: OnMouseDown sets both points, and OnMouseMove leaves the end
	// alone while the start is unset.
	selectStart = UNSET;
	infoTip = SELECTION_TIP_COLOUR + text;
	infoTipCountdown = 120;
}

void GameView::OnKeyPress(int key, std::uint16_t, bool shift, bool ctrl, bool alt)
{
	introCountdown = std::min(introCountdown, 50);
	if (selectMode == SelectPlace)
		PlacementKey(key, shift);
	// A selection blocks the normal key map, so that moving a save with the letter keys does not
	// also trigger their usual actions. Space passes, which keeps pausing possible.
	if (selectMode != SelectNone && key != ui::KEY_SPACE)
		return;

	switch (key)
	{
	case ui::KEY_TAB:
		controller->ChangeBrush();
		break;
	case ui::KEY_ESCAPE:
	case 'q':
		ExitPrompt();
		break;
	case ui::KEY_SPACE:
		controller->SetPaused();
		break;
	case '=':
		if (ctrl)
			controller->ResetSpark();
		else
			controller->ResetAir();
		break;
	case '[':
	case ']':
	{
		// The brackets resize the zoom window while it follows the mouse, otherwise the brush. Alt
		// turns the flag off, which is also the value the mouse wheel passes.
		int delta = key == '[' ? -1 : 1;
		if (ZoomFollowing())
			controller->AdjustZoomSize(delta, !alt);
		else
			controller->AdjustBrushSize(delta, !alt, shiftHeld, ctrlHeld);
		break;
	}
	case '`':
		controller->ShowConsole();
		break;
	// The colour picker button belongs to the window just while the colour row shows, so its
	// parent tells whether this key should open the decoration menu or go back to lastMenu.
	case 'b':
		if (ctrl)
			controller->SetDecoration();
		else if (colourPickerButton->parentWindow == this)
			controller->SetActiveMenu(lastMenu);
		else
		{
			controller->SetDecoration(true);
			controller->SetPaused(true);
			std::vector<Menu*> menus = controller->GetMenuList();
			// The menu list may be shorter than expected, so its size is checked before SC_DECO is
			// used as an index.
			if (menus.size() > SC_DECO)
				controller->SetActiveMenu(menus[SC_DECO]);
		}
		break;
	case 'c':
		if (ctrl)
			BeginAreaSelection(SelectCopy, "Select an area to copy");
		break;
	case 'x':
		if (ctrl)
			BeginAreaSelection(SelectCut, "Select an area to cut");
		break;
	case 'v':
		if (ctrl)
		{
			controller->LoadClipboard();
			// With both points unset the pasted save stays invisible until the first mouse move
			// gives it a position.
			selectStart = selectEnd = UNSET;
		}
		break;
	case 'e':
		controller->OpenElementSearch();
		break;
	case 'f':
		controller->FrameStep();
		break;
	case 'g':
		if (ctrl)
			controller->ShowGravityGrid();
		else
			controller->AdjustGridSize(shift ? -1 : 1);
		break;
	case 'h':
		if (!ctrl)
		{
			showHud = !showHud;
			break;
		}
		[[fallthrough]];
	case ui::KEY_F1:
		// The cap at the top of this method lowers a running countdown to 50 at most but not to 0,
		// so this test still tells a visible introduction from a hidden one.
		introCountdown = introCountdown == 0 ? 8047 : 0;
		break;
	case 'i':
		if (ctrl)
			controller->Install();
		else
			controller->InvertAir();
		break;
	case 'k':
		selectStart = selectEnd = UNSET;
		controller->OpenStamps();
		break;
	case 'l':
		controller->LoadStamp();
		selectStart = selectEnd = UNSET;
		// The stroke has to end here, because OnMouseUp returns before clearing mouseDrawing while
		// a selection is active.
		mouseDrawing = false;
		drawMode = ModePoints;
		break;
	case 'p':
		// Just a request: the picture is taken by WriteCaptures during the next draw that has a
		// renderer.
		screenshotRequested = true;
		break;
	case 'r':
		record();
		break;
	case 'u':
		controller->ToggleAHeat();
		break;
	case 'y':
		controller->SwitchAir();
		break;
	case 'z':
		if (ctrl)
			controller->HistoryRestore();
		else
		{
			// A straight line in progress survives the opening of the zoom window; another kind of
			// stroke is dropped. Clearing zoomFixed makes the window follow the mouse again.
			if (drawMode != ModeLine)
				mouseDrawing = false;
			zoomFixed = false;
			controller->SetZoomEnabled(true);
		}
		break;
	case ui::KEY_LSHIFT:
		PressShift(ctrl);
		break;
	case ui::KEY_LCTRL:
		PressCtrl(shift);
		break;
	case ui::KEY_LALT:
		snapHeld = true;
		altClickHeld = true;
		break;
	default:
		break;
	}

	// Shift with 1 reaches the additional preset 10 while the debug overlay is on. Without the
	// overlay the same keys load preset 1.
	if (shift && showDebug && key == '1')
		controller->LoadRenderPreset(10);
	else if (key >= '0' && key <= '9')
		controller->LoadRenderPreset(key - '0');
}

void GameView::OnKeyRelease(int key, std::uint16_t, bool shift, bool ctrl, bool alt)
{
	// The mode follows the modifiers still held: both give fill, Ctrl alone a box, Shift alone a
	// line. With none left, a stroke in progress keeps its mode until OnMouseUp, so letting go of
	// Shift early does not turn a line into free drawing.
	if (ctrl)
		drawMode = shift ? ModeFill : ModeRect;
	else if (shift)
		drawMode = ModeLine;
	else if (!mouseDrawing)
		drawMode = ModePoints;
	else
		resetDrawModeOnRelease = true;

	switch (key)
	{
	case ui::KEY_LALT:
		snapHeld = false;
		altClickHeld = false;
		break;
	case ui::KEY_LCTRL:
		ReleaseCtrl();
		break;
	case ui::KEY_LSHIFT:
		ReleaseShift();
		break;
	case 'z':
		// The zoom window shows only while z is held, unless a click fixed it.
		if (!ctrl && !alt && !zoomFixed)
			controller->SetZoomEnabled(false);
		break;
	default:
		break;
	}
}

// [SECTION] Modifiers

void GameView::ChooseModifierMode(int mode)
{
	// During a stroke the mode stays until the button is released.
	if (mouseDrawing)
		return;
	// A reset can still be pending if its stroke ended without passing through OnMouseUp. It is
	// cancelled so that it does not undo the mode chosen now, and lineStart keeps its value.
	if (resetDrawModeOnRelease)
		resetDrawModeOnRelease = false;
	else
		lineStart = screenMouse;
	drawMode = mode;
}

void GameView::PressShift(bool ctrl)
{
	ChooseModifierMode(ctrl ? ModeFill : ModeLine);
	// A held key may report repeated presses, so the change is made on the first one. Strength
	// changes only during a stroke; outside one, Shift has just chosen the line or fill mode.
	if (!shiftHeld)
	{
		shiftHeld = true;
		if (mouseDrawing)
			controller->SetToolStrength(10);
	}
}

void GameView::PressCtrl(bool shift)
{
	ChooseModifierMode(shift ? ModeFill : ModeRect);
	if (!ctrlHeld)
	{
		ctrlHeld = true;
		StyleCtrlButtons(true);
		if (mouseDrawing)
			controller->SetToolStrength(shiftHeld ? 10 : 0.1f);
	}
}

void GameView::ReleaseCtrl()
{
	if (!ctrlHeld)
		return;
	ctrlHeld = false;
	StyleCtrlButtons(false);
	// Falls back to what the remaining modifier asks for, 10 with Shift and 1 without. OnBlur
	// calls this too, hence the check that Ctrl was held at all.
	controller->SetToolStrength(shiftHeld ? 10 : 1);
}

void GameView::ReleaseShift()
{
	if (!shiftHeld)
		return;
	shiftHeld = false;
	controller->SetToolStrength(ctrlHeld ? 0.1f : 1);
}

// Key and button releases may go elsewhere once the focus is lost, so held modifiers and the
// stroke are ended here. If both modifiers were down, the strength goes to 10 with the first call
// and to 1 with the second.
void GameView::OnBlur()
{
	altClickHeld = false;
	ReleaseCtrl();
	ReleaseShift();
	mouseDrawing = false;
	drawMode = ModePoints;
}

// [SECTION] Mouse

void GameView::OnMouseDown(int x, int y, unsigned button)
{
	// Alt alone turns a click into the middle button. With Shift or Ctrl also held the button
	// stays as it is, since those combinations choose drawing modes.
	if (altClickHeld && !shiftHeld && !ctrlHeld)
		button = 2;
	if (selectMode != SelectNone)
	{
		// An area starts as a single point and grows with the mouse. Other buttons do nothing on
		// the press, but their release cancels the selection.
		if (button == 1)
			selectStart = selectEnd = ToSimulation(ui::Point(x, y));
		return;
	}
	// While the zoom window follows the mouse, a press must not start a stroke: the release that
	// follows fixes the window in place.
	if (!InSimulationArea(screenMouse) || ZoomFollowing())
		return;
	if (button == 1)
		drawSelection = 0;
	else if (button == 3)
		drawSelection = 1;
	else if (button == 2)
		drawSelection = 2;
	mouseDrawing = true;
	// The snapshot has to precede the first change of the stroke. Points left in the queue belong
	// to drawing that already has one, so no second snapshot is taken.
	if (pointQueue.empty())
		controller->HistorySnapshot();
	if (drawMode == ModeLine || drawMode == ModeRect)
		lineStart = ui::Point(x, y);
	else if (drawMode == ModePoints)
		pointQueue.push(ToStroke(ui::Point(x, y)));
}

void GameView::OnMouseMove(int x, int y, int dx, int dy)
{
	// Updated before the selection check, so GetMousePosition stays current during a selection.
	// screenMouse is not, and OnMouseUp brings it up to date when the selection ends.
	simulationMouse = ToSimulation(ui::Point(x, y));
	if (selectMode != SelectNone)
	{
		// A save being placed follows the mouse without a press. Setting the start here lets the
		// next check pass, whereas an area selection has to wait for its first click.
		if (selectMode == SelectPlace)
			selectStart = simulationMouse;
		if (selectStart.X != -1)
			selectEnd = simulationMouse;
		return;
	}
	screenMouse = ui::Point(x, y);
	if (mouseDrawing && drawMode == ModePoints)
	{
		// Both ends of the movement are queued, so a fast drag stays connected: a move from (10,
		// 10) to (30, 14) arrives with dx 20 and dy 4 and queues both of those points.
		pointQueue.push(ToStroke(ui::Point(x - dx, y - dy)));
		pointQueue.push(ToStroke(ui::Point(x, y)));
	}
}

void GameView::OnMouseUp(int x, int y, unsigned button)
{
	if (selectMode != SelectNone)
	{
		if (button == 1)
		{
			if (selectMode == SelectPlace)
			{
				// PlacementCorner reads the size of the preview, so it must not be called without
				// one.
				if (placePreview)
					controller->PlaceSave(PlacementCorner(selectEnd, false));
			}
			else
			{
				// The regions are passed with sorted corners, whatever the direction of the drag.
				ui::Point topLeft(std::min(selectStart.X, selectEnd.X), std::min(selectStart.Y, selectEnd.Y));
				ui::Point bottomRight(std::max(selectStart.X, selectEnd.X), std::max(selectStart.Y, selectEnd.Y));
				if (selectMode == SelectCopy)
					controller->CopyRegion(topLeft, bottomRight);
				else if (selectMode == SelectCut)
					controller->CutRegion(topLeft, bottomRight);
				else if (selectMode == SelectStamp)
					controller->StampRegion(topLeft, bottomRight);
			}
		}
		screenMouse = ui::Point(x, y);
		selectMode = SelectNone;
		return;
	}
	if (ZoomFollowing())
	{
		// The release fixes the window at its present place. From then on presses draw again, and
		// letting go of z no longer hides it.
		zoomFixed = true;
		return;
	}
	// A press that began no stroke, for example outside the simulation area, leaves nothing to
	// finish.
	if (!mouseDrawing)
		return;
	mouseDrawing = false;
	if (drawMode == ModeLine || drawMode == ModeRect)
	{
		ui::Point start = ToSimulation(lineStart);
		if (drawMode == ModeLine)
		{
			// The end may lie beyond the grid: the controller cuts the line at the edge.
			ui::Point end = ToStroke(ui::Point(x, y));
			controller->DrawLine(drawSelection, start, snapHeld ? lineSnap(start, end) : end);
		}
		else
		{
			ui::Point end = ToSimulation(ui::Point(x, y));
			controller->DrawRect(drawSelection, start, snapHeld ? rectSnap(start, end) : end);
		}
	}
	else if (drawMode == ModePoints)
		controller->ToolClick(drawSelection, ToStroke(ui::Point(x, y)));
	if (resetDrawModeOnRelease)
	{
		// Completes the return to free drawing that OnKeyRelease postponed while the button was
		// down.
		resetDrawModeOnRelease = false;
		drawMode = ModePoints;
	}
}

void GameView::OnMouseWheel(int x, int y, int delta)
{
	if (!delta || selectMode != SelectNone)
		return;
	if (ZoomFollowing())
	{
		controller->AdjustZoomSize(delta, false);
		return;
	}
	controller->AdjustBrushSize(delta, false, shiftHeld, ctrlHeld);
	// Only a free stroke draws its queue; a point queued during a line or a box would be
	// drawn as a stray dot once the stroke is over.
	if (mouseDrawing && drawMode == ModePoints)
		pointQueue.push(ToStroke(ui::Point(x, y)));
}

// [SECTION] Tick, tool tips and snapping

void GameView::OnTick(float dt)
{
	// Without a preview there is nothing to place, and staying in this mode would keep blocking
	// the keys and drawing.
	if (selectMode == SelectPlace && !placePreview)
		selectMode = SelectNone;
	if (ZoomFollowing())
		controller->SetZoomPosition(screenMouse);
	if (drawMode == ModePoints)
	{
		// A point is added on each tick, so holding the button draws even when the mouse stands
		// still.
		if (mouseDrawing)
			pointQueue.push(ToStroke(screenMouse));
		if (!pointQueue.empty())
			controller->DrawPoints(drawSelection, pointQueue);
	}
	// Filling repeats on each tick while the button is down and does not use the queue.
	if (drawMode == ModeFill && mouseDrawing)
		controller->DrawFill(drawSelection, ToStroke(screenMouse));

	int whole = int(dt);
	if (introCountdown != 0)
	{
		// The step is held between 1 and 5: a dt of 0.4 counts as 1 and a dt of 7 as 5. A dt of
		// 2.5 takes 2048 to 2045, as the fraction is cut off. The limit keeps one long tick from
		// swallowing much of the text.
		float step = whole >= 5 ? 5 : whole >= 1 ? dt : 1;
		introCountdown = std::max(0, int(float(introCountdown) - step));
	}
	// At least 1 is taken off each time, otherwise a tip would never expire while dt stays below
	// 1.
	for (int* countdown : {&infoTipCountdown, &buttonTipCountdown, &toolTipCountdown})
		if (*countdown > 0)
			*countdown = std::max(0, *countdown - std::max(1, whole));

	controller->Update();

	// Stops just below zero, past the 0.1 at which DrawLog gives up. At a dt of 1, a fade of 100
	// lasts about 625 ticks.
	if (logFade > -0.1f)
		logFade -= dt * 0.16f;
}

void GameView::ToolTip(ui::Component* sender, ui::Point, std::string text)
{
	// Measured before the text is moved away below. The tip then ends 27 pixels from the right
	// edge, whatever its length.
	const int rightOfText = Graphics::WIDTH - Graphics::TextWidth(text) - 27;
	if (sender->Position.Y > Size.Y - 17)
	{
		buttonTip = std::move(text);
		buttonTipCountdown = 120;
	}
	else if (sender->Position.X > Size.X - 17)
	{
		toolTipPosition = ui::Point(rightOfText, sender->Position.Y + 3);
		// A tip beside a low button would run into the bottom rows, so it is lifted to the height
		// used for the remaining components.
		if (toolTipPosition.Y + 10 > Graphics::HEIGHT - 40)
			toolTipPosition = ui::Point(rightOfText, 374);
		toolTip = std::move(text);
		toolTipCountdown = 120;
	}
	else
	{
		toolTip = std::move(text);
		toolTipPosition = ui::Point(rightOfText, 374);
		toolTipCountdown = 160;
	}
}

// Takes simulation points, so callers convert from the view first. The preview and the final line
// both come through here and therefore snap alike.
ui::Point GameView::lineSnap(ui::Point start, ui::Point end)
{
	return SnapLine(start, end);
}

ui::Point GameView::rectSnap(ui::Point start, ui::Point end)
{
	return SnapRectangle(start, end);
}

// [SECTION] Operations for the controller

void GameView::ToggleDebugOverlay()
{
	showDebug = !showDebug;
	// The renderer keeps its own copy of the flag, which has to change together with showDebug.
	if (renderer)
		renderer->debugLines = showDebug;
}

void GameView::BeginStampSelection()
{
	BeginAreaSelection(SelectStamp, "Select an area to create a stamp");
}

void GameView::ExitPrompt()
{
	// Returns without waiting for an answer; the game exits later, from the callback, if the
	// player agrees.
	new ConfirmPrompt("You are about to quit", "Are you sure you want to exit the game?", new ExitConfirmation());
}

// Stopping takes effect at once, but starting waits for the answer, so recording is still false on
// return. WriteCaptures also ends a recording when a frame cannot be written.
void GameView::record()
{
	if (recording)
	{
		recording = false;
		return;
	}
	class RecordingConfirmation : public ConfirmDialogueCallback
	{
	public:
		explicit RecordingConfirmation(GameView* view) : view(view) {}
		void ConfirmCallback(DialogueResult result) override
		{
			if (result == ResultOkay)
				view->recording = true;
		}

	private:
		// A plain pointer, so the view must still exist when the prompt is answered.
		GameView* view;
	};
	new ConfirmPrompt("Recording",
	                  "You're about to start recording all drawn frames. This may use a load of hard disk space.",
	                  new RecordingConfirmation(this));
}
