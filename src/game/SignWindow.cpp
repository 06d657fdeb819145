// The sign dialog's layout, its live edits, moving and deleting, the checks a new or edited
// sign passes, and the signs drawn over the still game screen.
#include "game/SignWindow.h"

#include "game/SignTool.h"
#include "game/ToolWindowFrame.h"
#include "graphics/Graphics.h"
#include "interface/Button.h"
#include "interface/DialogueParts.h"
#include "interface/DropDown.h"
#include "interface/ErrorMessage.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/Surface.h"
#include "interface/Textbox.h"
#include "interface/WindowManager.h"
#include "simulation/SignSurface.h"
#include "simulation/Simulation.h"

#include <string>

namespace
{

constexpr const char* ERROR_TITLE = "Could not place sign";

// The upper bounds are exclusive: XRES itself is already outside. StoreSign puts only a new sign's
// position to this test.
bool InsideGrid(ui::Point p)
{
	return p.X >= 0 && p.X < XRES && p.Y >= 0 && p.Y < YRES;
}

} // namespace

// OK asks for the closing first, so an error message that StoreSign raises is opened after it.
class SignWindow::OkayAction : public ui::ButtonAction
{
public:
	explicit OkayAction(SignWindow* window) : window(window) {}
	void ActionCallback(ui::Button*) override
	{
		CloseAnsweredDialogue(*window);
		window->StoreSign();
	}

private:
	SignWindow* window;
};

// Starts a move: the window keeps the sign's address, stops drawing its own parts and follows the
// pointer until the next mouse press, which DoMouseDown takes as the drop.
class SignWindow::MoveAction : public ui::ButtonAction
{
public:
	explicit MoveAction(SignWindow* window) : window(window) {}
	void ActionCallback(ui::Button*) override
	{
		Sign* sign = window->EditedSign();
		if (!sign)
			return;
		// Set before signMoving, because DoMouseMove writes through this pointer without a check
		// while signMoving is true.
		window->movingSign = sign;
		// The drop-down is given no action of its own, so its choice reaches the sign here, with a
		// change of the text, or at OK.
		sign->justification = window->ChosenJustification();
		window->signMoving = true;
	}

private:
	SignWindow* window;
};

class SignWindow::DeleteAction : public ui::ButtonAction
{
public:
	explicit DeleteAction(SignWindow* window) : window(window) {}
	void ActionCallback(ui::Button*) override
	{
		CloseAnsweredDialogue(*window);
		// The check that signID still has an entry keeps the erase in range. Signs after the
		// erased one move down by one index.
		if (window->EditedSign())
			window->sim->signs.erase(window->sim->signs.begin() + window->signID);
	}

private:
	SignWindow* window;
};

// Writes each accepted text straight into the edited sign, where DrawSigns picks it up. For a new
// sign EditedSign is null, and the text waits in the field until OK.
class SignWindow::SignTextAction : public ui::TextboxAction
{
public:
	explicit SignTextAction(SignWindow* window) : window(window) {}
	void TextChangedCallback(ui::Textbox* box) override
	{
		Sign* sign = window->EditedSign();
		std::string text = box->GetText();
		// A text beyond the limit is never shown: OK refuses it.
		if (!sign || text.size() > Sign::MaxTextLength)
			return;
		sign->text = text;
		sign->justification = window->ChosenJustification();
	}

private:
	SignWindow* window;
};

// Builds the parts that both uses share, then adds Move, Delete and the present values only when
// signID names an existing sign. Any other index is turned into -1, a new sign.
SignWindow::SignWindow(SignTool* tool, Simulation* sim, int signID, ui::Point point)
    : ui::Window(ui::Point(-1, -1), ui::Point(200, 87)), tool(tool), sim(sim), signID(signID), signPosition(point)
{
	const int width = Size.X, height = Size.Y;

	auto* title = new ui::Label(ui::Point(4, 5), ui::Point(width - 8, 15), "New sign");
	title->SetTextColour(InfoTitleColour);
	title->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	title->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	AddComponent(title);

	okayButton = AddDialogueButton(*this, ui::Point(0, height - 16), ui::Point(width, 16), "OK", new OkayAction(this));

	auto* justifyLabel = new ui::Label(ui::Point(8, 48), ui::Point(40, 15), "Justify:");
	justifyLabel->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	justifyLabel->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	AddComponent(justifyLabel);

	justification = new ui::DropDown(ui::Point(52, 48), ui::Point(50, 16));
	justification->AddOption(ui::DropDown::Option("\x9D Left", Sign::Left));
	justification->AddOption(ui::DropDown::Option("\x9E Centre", Sign::Centre));
	justification->AddOption(ui::DropDown::Option("\x9F Right", Sign::Right));
	justification->SetOption(Sign::Centre);
	justification->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	AddComponent(justification);

	textField = new ui::Textbox(ui::Point(8, 25), ui::Point(width - 16, 17), "", "[message]");
	textField->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	textField->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	textField->actionCallback = new SignTextAction(this);
	AddComponent(textField);
	FocusComponent(textField);

	if (const Sign* sign = EditedSign())
	{
		title->SetText("Edit sign");
		textField->SetText(sign->text);
		justification->SetOption(sign->justification);

		const int afterDropDown = justification->Position.X + justification->Size.X;
		// Move and Delete share the space right of the drop-down, which ends at 102. With the
		// width 200, Move is (200 - 102 - 11) / 2 - 2 = 41 wide, from 105 to 146, and Delete runs
		// from 149 to 191.
		const int moveWidth = (width - afterDropDown - 11) / 2 - 2;
		auto* move = new ui::Button(ui::Point(afterDropDown + 3, 48), ui::Point(moveWidth, 16), "Move");
		move->SetActionCallback(new MoveAction(this));
		AddComponent(move);

		const int deleteX = afterDropDown + moveWidth + 6;
		auto* erase = new ui::Button(ui::Point(deleteX, 48), ui::Point(width - deleteX - 9, 16), "Delete");
		erase->SetActionCallback(new DeleteAction(this));
		AddComponent(erase);

		// The click may have hit any part of the text box. Taking the sign's own anchor instead
		// keeps OK from shifting the sign to the clicked point.
		signPosition = ui::Point(sign->x, sign->y);
	}
	else
		this->signID = -1;

	Singleton<ui::WindowManager>::Instance().ShowWindow(this);
}

SignWindow::~SignWindow() = default;

// A new sign's -1 and an index past the end both give null, which callers read as "no sign to
// edit". The pointer is into the list, so adding or erasing signs can make it stale.
Sign* SignWindow::EditedSign() const
{
	if (signID < 0 || std::size_t(signID) >= sim->signs.size())
		return nullptr;
	return &sim->signs[signID];
}

// Any option value other than Left or Right counts as Centre, so the cast yields only those two.
Sign::Justification SignWindow::ChosenJustification() const
{
	int chosen = justification->GetOption().second;
	return chosen == Sign::Left || chosen == Sign::Right ? Sign::Justification(chosen) : Sign::Centre;
}

void SignWindow::StoreSign()
{
	std::string text = textField->GetText();
	if (text.empty())
		return;
	// The field can hold more than the sign shows, since SignTextAction ignores texts beyond the
	// limit; they have to be caught here.
	if (text.size() > Sign::MaxTextLength)
	{
		new ErrorMessage(ERROR_TITLE, "A sign's text is at most 255 characters long");
		return;
	}
	Sign made(text, signPosition.X, signPosition.Y, ChosenJustification());
	// An existing sign is replaced in place, before the checks on position and count. It can
	// therefore still be edited when the list is full or when it stands outside the grid.
	if (Sign* sign = EditedSign())
	{
		*sign = made;
		return;
	}
	if (!InsideGrid(signPosition))
	{
		new ErrorMessage(ERROR_TITLE, "Position outside the simulation");
		return;
	}
	// SignTool::Click tests the same limit before it opens the dialogue; this test guards the list
	// itself at the moment of adding.
	if (sim->signs.size() >= SIGN_TOOL_MAX_SIGNS)
	{
		new ErrorMessage(ERROR_TITLE, "The simulation already holds 16 signs");
		return;
	}
	sim->signs.push_back(made);
}

void SignWindow::DrawSigns() const
{
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	for (const Sign& sign : sim->signs)
	{
		std::string shown = sign.GetDisplayText(*sim);
		int x, y, w, h;
		sign.GetTextBox(shown, x, y, w, h);
		if (!SignReachesSurface(sign, x, y, w, h, Graphics::WIDTH, Graphics::HEIGHT))
			continue; // a sign far off, as saves may hold
		g->ClearRect(x, y, w + 1, h);
		g->DrawRect(x, y, w + 1, h, 192, 192, 192, 255);
		if (sign.IsLink())
			g->DrawText(x + 3, y + 3, shown, 0, 191, 255, 255);
		else
			g->DrawText(x + 3, y + 3, shown, 255, 255, 255, 255);
		// The pointer from the box to the sign's anchor.
		int dx = 1 - sign.justification, dy = sign.y < 19 ? 1 : -1;
		// Four pixels, starting on the anchor. A sign at y = 18 gets them at 18 to 21, going down;
		// one at y = 19 gets them at 19 to 16, going up.
		for (int k = 0; k < 4; ++k)
			g->BlendPixel(sign.x + k * dx, sign.y + k * dy, 192, 192, 192, 255);
	}
}

// The signs come first, so the dialogue covers them. During a move the dialogue is left out and
// the whole simulation area can be seen.
void SignWindow::DoDraw()
{
	DrawSigns();
	if (!signMoving)
		ui::Window::DoDraw();
}

void SignWindow::DoMouseMove(int x, int y, int dx, int dy)
{
	if (!signMoving)
	{
		ui::Window::DoMouseMove(x, y, dx, dy);
		return;
	}
	// Screen pixels, as the window gets them: the sign follows the pointer over the
	// simulation area and stays at its last place inside it.
	if (x >= 0 && x < XRES && y >= 0 && y < YRES)
	{
		// signPosition follows the sign because StoreSign rebuilds the sign from it; otherwise OK
		// would put the sign back where the move began.
		movingSign->x = x;
		movingSign->y = y;
		signPosition = ui::Point(x, y);
	}
}

// The press that ends a move is swallowed, so it can't land on a button of the undrawn dialogue.
// Its release comes after signMoving is cleared and goes to the base window.
void SignWindow::DoMouseDown(int x, int y, unsigned button)
{
	if (signMoving)
		signMoving = false;
	else
		ui::Window::DoMouseDown(x, y, button);
}

void SignWindow::DoMouseUp(int x, int y, unsigned button)
{
	if (!signMoving)
		ui::Window::DoMouseUp(x, y, button);
}

void SignWindow::DoMouseWheel(int x, int y, int delta)
{
	if (!signMoving)
		ui::Window::DoMouseWheel(x, y, delta);
}

// Keys are dropped during a move, so typing can't change the text while the field isn't drawn.
void SignWindow::DoKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (!signMoving)
		ui::Window::DoKeyPress(key, character, shift, ctrl, alt);
}

void SignWindow::DoKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (!signMoving)
		ui::Window::DoKeyRelease(key, character, shift, ctrl, alt);
}

void SignWindow::OnDraw()
{
	DrawToolWindowFrame(*this);
}

// Every way of leaving closes without StoreSign: a new sign is dropped, while changes already
// written to an existing one stay.
void SignWindow::OnTryExit(ExitMethod)
{
	CloseAnsweredDialogue(*this);
}
