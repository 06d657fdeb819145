// The element search: which tools a query finds and in what order, the 84 that fit, the
// buttons' look (icon or name, the tool's colour, the selection border), and how a result is
// chosen or the window left.

#include "screens/ScreenFixture.h"
#include "screens/elementsearch/ElementSearchActivity.h"

#include "game/Menu.h"
#include "game/Tool.h"
#include "game/ToolButton.h"
#include "interface/KeyCodes.h"
#include "interface/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{

class ElementSearchTest : public ScreenTest
{
protected:
	// The base fixture has built the model by now. Menu order followed by the unlisted tools is
	// the order that the tests expect results in.
	ElementSearchTest()
	{
		for (Menu* menu : model->GetMenuList())
			for (Tool* tool : menu->GetToolList())
				tools.push_back(tool);
		for (Tool* tool : model->GetUnlistedTools())
			tools.push_back(tool);
	}
	// Runs before the base fixture frees the model that the window was given. Shown only compares
	// pointers, so a window that has ended itself is not touched.
	~ElementSearchTest() override
	{
		if (Shown())
		{
			search->Hide();
			delete search;
		}
	}

	void Open()
	{
		// A test that changes the list of tools does so before this call.
		search = new ElementSearchActivity(model.get(), tools);
		windowDeleted = false;
	}
	bool Shown() const { return search && manager.GetTopWindow() == search; }

	// The tools of the result buttons, in order.
	std::vector<Tool*> Results() const
	{
		// The cast holds because result buttons carry a ToolAction as their callback; a button
		// with another kind of callback would break it.
		std::vector<Tool*> found;
		for (ToolButton* button : search->ResultButtons())
			found.push_back(static_cast<ElementSearchActivity::ToolAction*>(button->GetActionCallback())->GetTool());
		return found;
	}
	// Every tool whose name holds the text, ignoring case, in the list's order.
	std::vector<Tool*> Matching(const std::string& text) const
	{
		// Works out the expected results apart from the window's own search. The cast to unsigned
		// char matters, as std::tolower is undefined for the negative values that bytes above 127
		// have where char is signed. An empty text matches every tool.
		auto lower = [](std::string s)
		{
			for (char& c : s)
				c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
			return s;
		};
		std::vector<Tool*> found;
		for (Tool* tool : tools)
			if (lower(tool->GetName()).find(lower(text)) != std::string::npos)
				found.push_back(tool);
		return found;
	}
	ToolButton* ButtonOf(Tool* tool) const
	{
		// Results keeps the order of the buttons, so an index in one list serves for the other. A
		// tool listed twice gives its first button, and one not found gives null, which callers
		// check before they click.
		std::vector<Tool*> found = Results();
		auto at = std::find(found.begin(), found.end(), tool);
		return at == found.end() ? nullptr : search->ResultButtons()[at - found.begin()];
	}
	void ClickButton(ToolButton* button, unsigned mouseButton)
	{
		// A button's position is relative to its window, while clicks take screen coordinates.
		ui::Point at = search->Position + button->Position;
		Click(at.X + 5, at.Y + 5, mouseButton);
	}
	Tool* Named(const std::string& identifier) const { return model->GetToolFromIdentifier(identifier); }
	// A new query, then the main loop's next pass: a window that has just lost components
	// ignores input until its next tick.
	void Search(const std::string& query)
	{
		search->SearchTools(query);
		Tick();
	}

	std::vector<Tool*> tools;
	ElementSearchActivity* search = nullptr;
	bool windowDeleted = false;
};

TEST_F(ElementSearchTest, AnEmptyQueryListsTheToolsFromTheStartUntilTheFrameIsFull)
{
	// With 84 tools or fewer the limit would not come into play.
	ASSERT_GT(tools.size(), 84u);
	Open();
	std::vector<Tool*> shown = Results();
	// Has to stop the test on failure: the comparison below reads as many entries of the full list
	// as there are results.
	ASSERT_EQ(shown.size(), 84u);
	EXPECT_TRUE(std::equal(shown.begin(), shown.end(), tools.begin()));
	EXPECT_EQ(search->FirstResult(), tools[0]);
	const auto& buttons = search->ResultButtons();
	EXPECT_EQ(buttons[0]->Position, ui::Point(10, 50));
	EXPECT_EQ(buttons[6]->Position, ui::Point(10 + 6 * 31, 50));
	EXPECT_EQ(buttons[7]->Position, ui::Point(10, 69));
	// Seven columns 31 pixels apart and twelve rows 19 apart make 84. Button 83 is in column 6 and
	// row 11, at (10 + 186, 50 + 209). At 30 by 18 pixels, neighbours are one pixel apart.
	EXPECT_EQ(buttons[83]->Position, ui::Point(196, 50 + 11 * 19));
	EXPECT_EQ(buttons[0]->Size, ui::Point(30, 18));
}

TEST_F(ElementSearchTest, TheQueryIsMatchedWithoutRegardToCase)
{
	Open();
	Search("DUST");
	std::vector<Tool*> upper = Results();
	Search("dust");
	EXPECT_EQ(Results(), upper);
	EXPECT_EQ(Results(), Matching("dust"));
	// Two empty lists would be equal too, so one tool is looked for by its identifier.
	EXPECT_NE(std::find(upper.begin(), upper.end(), Named("DEFAULT_PT_DUST")), upper.end());
	// Mixed case, and a text that starts inside the name DUST, so the match is not tied to a
	// name's beginning.
	Search("uSt");
	EXPECT_EQ(Results(), Matching("ust"));
}

TEST_F(ElementSearchTest, MoreThanEightyFourMatchesShowTheFirstEightyFour)
{
	// No one letter is in 84 of the game's names; every tool twice over gives a letter enough.
	std::vector<Tool*> twice = tools;
	twice.insert(twice.end(), tools.begin(), tools.end());
	// Must come before Open, and before Matching, which searches this same list; both then see
	// each tool twice in the same order.
	tools = twice;
	std::vector<Tool*> all = Matching("t");
	ASSERT_GT(all.size(), 84u);
	Open();
	Search("T");
	std::vector<Tool*> shown = Results();
	ASSERT_EQ(shown.size(), 84u);
	EXPECT_TRUE(std::equal(shown.begin(), shown.end(), all.begin()));
	EXPECT_EQ(search->FirstResult(), all[0]);
}

TEST_F(ElementSearchTest, BytesAboveAsciiInTheQueryAreMatchedAsBytes)
{
	Open();
	// None of the tools has these bytes in its name, so the search has to end with an empty result
	// and a null first one.
	Search("\xC9\xE9\xFF");
	EXPECT_TRUE(Results().empty());
	EXPECT_EQ(search->FirstResult(), nullptr);
}

TEST_F(ElementSearchTest, TypingRebuildsTheResultsAndEnterTakesTheFirstForTheLeftButton)
{
	Open();
	// Goes through the text box key by key, unlike Search, which calls the window directly. Type
	// ticks after each letter, so the window takes the next one after its buttons were rebuilt.
	Type("dust");
	ASSERT_EQ(Results(), Matching("dust"));
	// Kept before Enter, because the buttons that Results reads go with the window.
	Tool* first = Results().front();
	Key(ui::KEY_RETURN);
	EXPECT_EQ(model->GetActiveTool(0), first);
	EXPECT_EQ(manager.GetTopWindow(), host.get()) << "the window ended";
}

TEST_F(ElementSearchTest, EnterWithoutAMatchClosesAndChangesNothingOkStaysOpen)
{
	// All three selections are remembered, so that a change to any of them would show, not only
	// one to the left button's.
	Tool* before[3] = {model->GetActiveTool(0), model->GetActiveTool(1), model->GetActiveTool(2)};
	Open();
	Type("no such tool");
	ASSERT_TRUE(Results().empty());
	Click(search->Position.X + 118 + 50, search->Position.Y + 287 + 7); // "OK"
	EXPECT_TRUE(Shown()) << "OK without a match does nothing";
	// The window has to be still open here, so this also shows that Enter and OK differ when
	// nothing matches: Enter closes.
	Key(ui::KEY_KEYPAD_ENTER);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	for (int selection = 0; selection < 3; ++selection)
		EXPECT_EQ(model->GetActiveTool(selection), before[selection]);
}

TEST_F(ElementSearchTest, OkTakesTheFirstMatch)
{
	Open();
	Type("watr");
	Click(search->Position.X + 118 + 50, search->Position.Y + 287 + 7);
	// The query is in lower case and the first match is taken without a click on its button.
	EXPECT_EQ(model->GetActiveTool(0), Named("DEFAULT_PT_WATR"));
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(ElementSearchTest, EachMouseButtonMakesTheToolItsOwn)
{
	struct Case
	{
		unsigned mouseButton;
		int selection;
	};
	// Button numbers and selections do not run in step: 1 is the left button with selection 0, 3
	// the right one with selection 1, and 2 the middle one with selection 2.
	for (const Case& c : {Case{1, 0}, Case{3, 1}, Case{2, 2}})
	{
		SCOPED_TRACE(c.mouseButton);
		Open();
		Search("iron");
		Tool* iron = Named("DEFAULT_PT_IRON");
		ASSERT_NE(ButtonOf(iron), nullptr);
		ClickButton(ButtonOf(iron), c.mouseButton);
		EXPECT_EQ(model->GetActiveTool(c.selection), iron);
		EXPECT_EQ(manager.GetTopWindow(), host.get());
		// Takes iron out of the selection again, so that the next case opens with iron selected
		// for no button and only its own click can put it there.
		model->SetActiveTool(c.selection, Named("DEFAULT_PT_DUST"));
	}
}

TEST_F(ElementSearchTest, TheRightButtonsToolHasABlueBorderAndALeftClickMakesItTheLeftTool)
{
	Tool* wood = Named("DEFAULT_PT_WOOD");
	// Set before the window opens, so that the result button is built for a tool already selected.
	model->SetActiveTool(1, wood);
	Open();
	Search("wood");
	ToolButton* button = ButtonOf(wood);
	ASSERT_NE(button, nullptr);
	// The state is the number of the selection that holds the tool: 1 for the right button.
	EXPECT_EQ(button->GetSelectionState(), 1);
	manager.Draw();
	// The button's top-left pixel belongs to its border, so this reads the border's colour and not
	// the tool's.
	ui::Point at = search->Position + button->Position;
	EXPECT_EQ(At(at.X, at.Y), 0x0000FFu) << "the border is blue";
	ClickButton(button, 1);
	EXPECT_EQ(model->GetActiveTool(0), wood);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(ElementSearchTest, ButtonsShowTheToolsIconOrNameOnTheToolsColour)
{
	Open();
	for (ToolButton* button : search->ResultButtons())
	{
		Tool* tool = static_cast<ElementSearchActivity::ToolAction*>(button->GetActionCallback())->GetTool();
		SCOPED_TRACE(tool->GetIdentifier());
		// The icon's size is the button's 30 by 18 less 2 pixels on each side. Which tools have an
		// icon is asked of the tool, so the test needs no list of them.
		bool hasIcon = tool->GetTexture(26, 14) != nullptr;
		EXPECT_EQ(button->Appearance.GetTexture() != nullptr, hasIcon);
		// Icon and name exclude each other: a button with an icon has an empty text.
		EXPECT_EQ(button->GetText(), hasIcon ? "" : tool->GetName());
		EXPECT_EQ(button->Appearance.BackgroundNormal,
		          ui::Colour(tool->GetRed(), tool->GetGreen(), tool->GetBlue(), 255));
	}
}

TEST_F(ElementSearchTest, EscapeAndCloseLeaveAPressOutsideDoesNot)
{
	Open();
	Click(2, 2);
	EXPECT_TRUE(Shown()) << "no cancel button: a press outside does nothing";
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(manager.GetTopWindow(), host.get());

	// Escape ended the first window, so the Close button needs a new one.
	Open();
	Click(search->Position.X + 40, search->Position.Y + 287 + 7); // "Close"
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(ElementSearchTest, ThePictureOfTheSearch)
{
	// WATR has a "t" in its name and is among the results, so the picture also shows a button with
	// the right button's border.
	model->SetActiveTool(1, Named("DEFAULT_PT_WATR"));
	Open();
	Type("t");
	manager.Draw();
	ui::Point at = search->Position;
	// White at alpha 180 over black gives 255 * 180 / 256 = 179.3, cut to 179, or 0xB3. Column 8
	// is left of the first buttons, which start at 10, so the frame is not covered there.
	EXPECT_EQ(At(at.X + 8, at.Y + 100), 0xB3B3B3u) << "the results frame at alpha 180";
	SavePicture(graphics, "element-search", at.X - 3, at.Y - 3, 242, 308);
}

} // namespace
