// The sign tool and its window as a person uses them: new signs, the 16-sign limit, live
// edits, moving with the mouse, deleting, the justification, the refusals of texts and places
// that cannot be signs, and the signs the window draws over the still game screen.

#include "ToolWindowFixture.h"

#include "game/SignWindow.h"
#include "interface/Button.h"
#include "interface/DropDown.h"

#include <climits>
#include <gtest/gtest.h>

namespace
{

// The tests read and fill sim->signs directly, so they see what the window does to the list and
// can set up signs that the window itself would refuse.
class SignWindowTest : public ToolWindowTest
{
protected:
	// Returns null when the click opened no sign window, since another window is then on top. The
	// tests use that to detect a refusal.
	SignWindow* ClickSignTool(ui::Point at)
	{
		signTool.Click(sim.get(), nullptr, at);
		return dynamic_cast<SignWindow*>(Top());
	}

	// Compares the whole text and returns null when no button has it, so it also serves to show
	// that a button is absent.
	ui::Button* ButtonNamed(ui::Window* window, const std::string& text)
	{
		for (ui::Button* button : Parts<ui::Button>(window))
			if (button->GetText() == text)
				return button;
		return nullptr;
	}

	void Press(ui::Button* button)
	{
		ASSERT_NE(button, nullptr);
		// The click goes two pixels in from the corner, which is inside the button and clear of
		// its edge.
		ui::Point at = button->GetScreenPos();
		Click(at.X + 2, at.Y + 2);
	}

	// The sign texts in list order.
	std::vector<std::string> Texts() const
	{
		std::vector<std::string> texts;
		for (const Sign& sign : sim->signs)
			texts.push_back(sign.text);
		return texts;
	}

	// Places up to 16 signs in a row, 30 pixels apart: s0 at (30, 100), s15 at (480, 100). The
	// numbering restarts with each call, so a second call puts another s0 on the first; only the
	// count matters then.
	void AddSigns(int count)
	{
		for (int i = 0; i < count; ++i)
			sim->signs.emplace_back("s" + std::to_string(i), 30 + 30 * (i % 16), 100 + 20 * (i / 16), Sign::Left);
	}
};

TEST_F(SignWindowTest, ANewSignIsMadeWhereTheToolClickedWithTheTypedText)
{
	SignWindow* window = ClickSignTool(ui::Point(200, 150));
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(window->Size, ui::Point(200, 87));
	EXPECT_EQ(Parts<ui::Label>(window).at(0)->GetText(), "New sign");
	EXPECT_EQ(ButtonNamed(window, "Move"), nullptr);
	EXPECT_EQ(ButtonNamed(window, "Delete"), nullptr);
	// A new sign starts out centred, and OK below stores that choice unchanged.
	EXPECT_EQ(Parts<ui::DropDown>(window).at(0)->GetOption().second, int(Sign::Centre));
	Type("Hello");
	EXPECT_TRUE(sim->signs.empty()) << "a new sign waits for OK";
	Key(ui::KEY_RETURN);
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].text, "Hello");
	EXPECT_EQ(sim->signs[0].x, 200);
	EXPECT_EQ(sim->signs[0].y, 150);
	EXPECT_EQ(sim->signs[0].justification, Sign::Centre);
	EXPECT_EQ(Top(), host.get());
}

// The two ways to end without a sign: OK with nothing typed, and Escape with a text typed. Both
// must also close the window.
TEST_F(SignWindowTest, OkWithAnEmptyTextAndEscapeAddNothing)
{
	ClickSignTool(ui::Point(200, 150));
	Key(ui::KEY_RETURN);
	ClickSignTool(ui::Point(200, 150));
	Type("gone");
	Key(ui::KEY_ESCAPE);
	EXPECT_TRUE(sim->signs.empty());
	EXPECT_EQ(Top(), host.get());
}

TEST_F(SignWindowTest, The17thSignIsRefusedWhileTheSixteenStayEditable)
{
	AddSigns(16);
	// No sign stands at this point, so the click asks for a new one, and the limit stops it before
	// a window is made.
	EXPECT_EQ(ClickSignTool(ui::Point(300, 300)), nullptr) << "no window for a 17th sign";
	EXPECT_EQ(Top(), host.get());

	// The first sign's box: left-justified at (30, 100), so it stands above the anchor.
	SignWindow* window = ClickSignTool(ui::Point(32, 90));
	// A click on an existing sign edits it and adds nothing, so a full list is no obstacle.
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(Parts<ui::Label>(window).at(0)->GetText(), "Edit sign");
	EXPECT_EQ(Parts<ui::Textbox>(window).at(0)->GetText(), "s0");
	ASSERT_NE(ButtonNamed(window, "Move"), nullptr);
	// Move spans x = 105 to 146, and Delete starts at 149, three pixels further on.
	EXPECT_EQ(ButtonNamed(window, "Move")->Position, ui::Point(105, 48));
	EXPECT_EQ(ButtonNamed(window, "Move")->Size, ui::Point(41, 16));
	EXPECT_EQ(ButtonNamed(window, "Delete")->Position, ui::Point(149, 48));
	EXPECT_EQ(ButtonNamed(window, "Delete")->Size, ui::Point(42, 16));
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(sim->signs.size(), 16u);
}

// The limit has to be checked twice. With 15 signs the click may open the window, but the list can
// fill up before OK, so OK counts again.
TEST_F(SignWindowTest, ASeventeenthSignMadeWhileTheWindowWasOpenIsRefusedWithAMessage)
{
	AddSigns(15);
	ClickSignTool(ui::Point(300, 300));
	AddSigns(1); // a script, say, took the last place
	Type("late");
	Key(ui::KEY_RETURN);
	EXPECT_EQ(ShownError().first, "Could not place sign");
	EXPECT_EQ(sim->signs.size(), 16u);
}

TEST_F(SignWindowTest, TypingIntoAnExistingSignChangesItAtOnceAndEscapeKeepsIt)
{
	sim->signs.emplace_back("old", 100, 100, Sign::Left);
	SignWindow* window = ClickSignTool(ui::Point(102, 90));
	ASSERT_NE(window, nullptr);
	// The box starts with the sign's text and the cursor at its end, so "old" becomes "older".
	// Each key reaches the sign directly, which leaves Escape nothing to take back.
	Type("er");
	EXPECT_EQ(sim->signs[0].text, "older");
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(Texts(), std::vector<std::string>{"older"});
	EXPECT_EQ(Top(), host.get());
}

TEST_F(SignWindowTest, OkReplacesTheEditedSignWithTheChosenJustification)
{
	sim->signs.emplace_back("text", 100, 100, Sign::Left);
	SignWindow* window = ClickSignTool(ui::Point(102, 90));
	ASSERT_NE(window, nullptr);
	ui::DropDown* justify = Parts<ui::DropDown>(window).at(0);
	EXPECT_EQ(justify->GetOption().second, int(Sign::Left));
	justify->SetOption(int(Sign::Right));
	Key(ui::KEY_RETURN);
	// OK puts a sign with the new justification in the place of the old one; a second entry here
	// would mean that the old one had stayed.
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].justification, Sign::Right);
	EXPECT_EQ(sim->signs[0].text, "text");
}

TEST_F(SignWindowTest, MoveFollowsThePointerInsideTheSimulationUntilAClick)
{
	sim->signs.emplace_back("move me", 100, 100, Sign::Left);
	SignWindow* window = ClickSignTool(ui::Point(102, 90));
	ASSERT_NE(window, nullptr);
	Press(ButtonNamed(window, "Move"));
	MoveMouse(300, 200);
	EXPECT_EQ(sim->signs[0].x, 300);
	EXPECT_EQ(sim->signs[0].y, 200);
	// The grid's columns end at XRES - 1 and its rows at YRES - 1, so the first two points are
	// just past one edge each, and the third is past both. The sign keeps its last position
	// inside.
	for (ui::Point outside : {ui::Point(XRES, 50), ui::Point(50, YRES), ui::Point(620, 400)})
	{
		MoveMouse(outside.X, outside.Y);
		EXPECT_EQ(sim->signs[0].x, 300);
		EXPECT_EQ(sim->signs[0].y, 200);
	}
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(Top(), window) << "keys are ignored while moving";
	MoveMouse(250, 220);
	// This click fixes the position at (250, 220). The later move to (10, 10) no longer drags the
	// sign, which shows that the mode has ended.
	Click(250, 220);
	EXPECT_EQ(Top(), window) << "the click ends the move and nothing else";
	MoveMouse(10, 10);
	EXPECT_EQ(sim->signs[0].x, 250);
	// OK rebuilds the sign, and must do so at the moved position, not at (100, 100) where it stood
	// when the window opened.
	Key(ui::KEY_RETURN);
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].x, 250);
	EXPECT_EQ(sim->signs[0].y, 220);
	EXPECT_EQ(sim->signs[0].text, "move me");
}

TEST_F(SignWindowTest, DeletingTheSecondOfThreeSignsMovesTheThirdDown)
{
	sim->signs.emplace_back("one", 100, 100, Sign::Left);
	sim->signs.emplace_back("two", 100, 150, Sign::Left);
	sim->signs.emplace_back("three", 100, 200, Sign::Left);
	// Ten pixels above the anchor of "two" at (100, 150), so inside its box. Deleting the middle
	// sign shows both that the right one went and that the others keep their order.
	SignWindow* window = ClickSignTool(ui::Point(102, 140));
	ASSERT_NE(window, nullptr);
	Press(ButtonNamed(window, "Delete"));
	EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "three"}));
	EXPECT_EQ(Top(), host.get());
}

TEST_F(SignWindowTest, ATextBeyondTheLimitIsRefusedAndNeverShown)
{
	// The box takes only what it has room for from the keys, but a sign read from a save may
	// bring a longer text, and the box shows it.
	const std::string tooLong(Sign::MaxTextLength + 1, 'a');
	ClickSignTool(ui::Point(200, 150));
	// SetText() gets 256 characters into the box, one more than the keys would allow, so that the
	// check made by OK is reached.
	Parts<ui::Textbox>(Top()).at(0)->SetText(tooLong);
	Key(ui::KEY_RETURN);
	EXPECT_EQ(ShownError(), std::make_pair(std::string("Could not place sign"),
	                                       std::string("A sign's text is at most 255 characters long")));
	DismissError();
	EXPECT_TRUE(sim->signs.empty());

	// Added straight to the list, as a loaded save would do, without the window's checks.
	sim->signs.emplace_back(tooLong, 100, 100, Sign::Left);
	ClickSignTool(ui::Point(102, 90));
	ASSERT_EQ(Parts<ui::Textbox>(Top()).at(0)->GetText(), tooLong);
	Type("b");
	EXPECT_EQ(sim->signs[0].text, tooLong) << "the live edit skips what is too long";
	Key(ui::KEY_RETURN);
	EXPECT_EQ(ShownError().first, "Could not place sign");
	DismissError();
	// A refused OK must leave the old sign in the list, even though its text is itself too long.
	EXPECT_EQ(Texts(), std::vector<std::string>{tooLong});
}

TEST_F(SignWindowTest, ANewSignOffTheGridIsRefused)
{
	// The window is built directly because the point lies beyond the grid; -1 says that no
	// existing sign is edited. It puts itself on the window stack, as the next check shows, and
	// the fixture's destructor deletes it if it is still open.
	SignWindow* window = new SignWindow(&signTool, sim.get(), -1, ui::Point(XRES + 5, 10));
	ASSERT_EQ(Top(), window);
	Type("where");
	Key(ui::KEY_RETURN);
	EXPECT_EQ(ShownError(),
	          std::make_pair(std::string("Could not place sign"), std::string("Position outside the simulation")));
	EXPECT_TRUE(sim->signs.empty());
}

TEST_F(SignWindowTest, TheWindowDrawsTheSignsWithLinksInBlueAndOnlyTheirLabel)
{
	sim->signs.emplace_back("{c:123|My save}", 100, 100, Sign::Left);
	sim->signs.emplace_back("plain", 100, 200, Sign::Left);
	ClickSignTool(ui::Point(300, 300));
	// Starts from an empty surface, so the pixels counted below come from this one draw.
	graphics.Clear();
	manager.Draw();

	struct Expect
	{
		// A reference into sim->signs: adding a sign while the loop runs could move the vector's
		// contents and leave it dangling.
		const Sign& sign;
		pixel colour;
	};
	for (const Expect& e : {Expect{sim->signs[0], PixRGB(0, 191, 255)}, Expect{sim->signs[1], PixRGB(255, 255, 255)}})
	{
		std::string shown = e.sign.GetDisplayText(*sim);
		int x, y, w, h;
		e.sign.GetTextBox(shown, x, y, w, h);
		int textPixels = 0;
		// Counts only strictly inside the box, leaving out the frame's own row and column at x and
		// y, whose colour is checked separately.
		for (int py = y + 1; py < y + h; ++py)
			for (int px = x + 1; px < x + w; ++px)
				textPixels += At(px, py) == e.colour;
		EXPECT_GT(textPixels, 10) << shown;
		EXPECT_EQ(At(x, y), PixRGB(192, 192, 192)) << "the box's corner";
		EXPECT_EQ(At(e.sign.x, e.sign.y), PixRGB(192, 192, 192)) << "the pointer";
	}
	EXPECT_EQ(sim->signs[0].GetDisplayText(*sim), "My save");
}

// Near INT_MIN and INT_MAX, adding a width or subtracting half of one would overflow int, so such
// signs have to be dropped before their box is worked out in plain int. The loops add 2 x 2 x 3 =
// 12 signs and "edge" makes 13, still below the limit of 16, so the tool can open its window.
TEST_F(SignWindowTest, SignsAtTheEndsOfTheIntRangeDrawNothing)
{
	// Saves keep signs wherever they stand; the window draws the ones that reach the surface.
	for (int x : {INT_MIN, INT_MAX})
		for (int y : {INT_MIN, INT_MAX})
			for (Sign::Justification justification : {Sign::Left, Sign::Centre, Sign::Right})
				sim->signs.emplace_back("far", x, y, justification);
	sim->signs.emplace_back("edge", -2, 100, Sign::Left);
	ClickSignTool(ui::Point(300, 300));
	graphics.Clear();
	manager.Draw();
	const pixel frame = PixRGB(192, 192, 192);
	for (ui::Point corner : {ui::Point(0, 0), ui::Point(Graphics::WIDTH - 1, 0), ui::Point(0, Graphics::HEIGHT - 1),
	                         ui::Point(Graphics::WIDTH - 1, Graphics::HEIGHT - 1)})
		EXPECT_NE(At(corner.X, corner.Y), frame) << corner.X << ", " << corner.Y;
	// The pointer climbs to the right from the anchor at (-2, 100), one pixel across for each
	// pixel up, and so enters the surface at (0, 98). A sign anchored off the surface is still
	// drawn where it reaches in.
	EXPECT_EQ(At(0, 100 - 2), frame) << "the edge sign's pointer";
}

} // namespace
