// Where the game view puts its buttons and how they follow the model: the bottom bar, the menu
// and quick-option column, the tool row with its selection borders and its scrolling, the
// colour presets, the notifications and the save button.

#include "GameScreenFixture.h"
#include "PointPrinting.h"

#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/SplitButton.h"
#include "game/ToolButton.h"
#include "graphics/Graphics.h"
#include "interface/Button.h"
#include "simulation/MenuSections.h"

namespace
{

struct Placement
{
	const char* name;
	ui::Button* GameView::*unused;
};

// A fatal assertion leaves only the function it stands in. A missing button therefore fails here
// without being dereferenced, and the calling test goes on to the next one.
void ExpectPlaced(const ui::Component* button, ui::Point position, ui::Point size, const std::string& name)
{
	ASSERT_NE(button, nullptr) << name;
	EXPECT_EQ(button->Position, position) << name;
	EXPECT_EQ(button->Size, size) << name;
}

} // namespace

TEST_F(GameScreenTest, TheBottomBarLiesWhereTheWindowsSizePutsIt)
{
	GameView& view = View();
	EXPECT_EQ(view.Position, ui::Point(0, 0));
	// The outermost buttons end one pixel inside this size: 613 + 15 = 628 of 629 across and 408 +
	// 15 = 423 of 424 down.
	EXPECT_EQ(view.Size, ui::Point(629, 424));
	// Most neighbours are one pixel apart, such as search, which ends at 17, and reload, which
	// starts at 19. The vote buttons overlap instead: the first covers 188 to 202 and the second
	// starts at 202, so they share a border column.
	struct Case
	{
		const char* name;
		ui::Component* button;
		ui::Point position, size;
	} cases[] = {
	    {"scroll bar", view.GetToolScrollBar(), {0, 405}, {612, 2}},
	    {"search", view.GetSearchButton(), {1, 408}, {17, 15}},
	    {"reload", view.GetReloadButton(), {19, 408}, {17, 15}},
	    {"save", view.GetSaveButton(), {37, 408}, {150, 15}},
	    {"vote up", view.GetUpVoteButton(), {188, 408}, {15, 15}},
	    {"vote down", view.GetDownVoteButton(), {202, 408}, {15, 15}},
	    {"tags", view.GetTagsButton(), {218, 408}, {251, 15}},
	    {"login", view.GetLoginButton(), {488, 408}, {92, 15}},
	    {"pause", view.GetPauseButton(), {613, 408}, {15, 15}},
	    {"colour picker", view.GetColourPickerButton(), {298, 385}, {16, 16}},
	};
	for (const Case& c : cases)
		ExpectPlaced(c.button, c.position, c.size, c.name);
	EXPECT_EQ(view.GetSaveButton()->GetText(), "[untitled simulation]");
	EXPECT_EQ(view.GetSaveButton()->splitPosition, 19);
	EXPECT_EQ(view.GetTagsButton()->GetText(), "[no tags set]");
	EXPECT_EQ(view.GetLoginButton()->GetText(), "[sign in]");
	EXPECT_FALSE(view.GetReloadButton()->Enabled) << "nothing is open to reload";
	// The button exists from the start, but without a parent window it is not part of the screen.
	// Later tests use the same pointer to tell whether the colour row is shown.
	EXPECT_EQ(view.GetColourPickerButton()->parentWindow, nullptr) << "the colour row starts hidden";
}

TEST_F(GameScreenTest, TheRightColumnHoldsTheQuickOptionsAboveTheMenus)
{
	const auto& menus = View().GetMenuButtons();
	// Checked fatally, because front and back are read next.
	ASSERT_EQ(menus.size(), 15u);
	// Built from the last menu up: the decoration menu lowest.
	EXPECT_EQ(menus.front()->Position, ui::Point(613, 376));
	// Fifteen buttons at steps of 16 put the last one 14 * 16 = 224 pixels above the first: 376 -
	// 224 = 152.
	EXPECT_EQ(menus.back()->Position, ui::Point(613, 152));
	std::vector<Menu*> list = Model().GetMenuList();
	EXPECT_EQ(menus.front()->GetText(), std::string(1, list[SC_DECO]->GetIcon()));
	for (ui::Button* button : menus)
		EXPECT_EQ(button->Size, ui::Point(15, 15));

	const auto& options = View().GetQuickOptionButtons();
	ASSERT_EQ(options.size(), 6u);
	// The options are counted downwards from the top, so the sixth stands at 1 + 16 * 5 = 81, well
	// above the highest menu button at 152.
	for (size_t i = 0; i < options.size(); ++i)
		EXPECT_EQ(options[i]->Position, ui::Point(613, 1 + 16 * int(i)));
	EXPECT_EQ(options[0]->GetText(), "P");
	EXPECT_EQ(options[5]->GetText(), "C");
}

TEST_F(GameScreenTest, TheToolRowGrowsLeftwardsAndShowsTheSelections)
{
	const auto& tools = View().GetToolButtons();
	std::vector<Tool*> list = Model().GetToolList();
	ASSERT_EQ(tools.size(), list.size());
	ASSERT_FALSE(tools.empty());
	for (size_t i = 0; i < tools.size(); ++i)
	{
		// The first tool is the rightmost. A step of 31 is the button's width of 30 and one pixel
		// of gap, so the row runs 573, 542, 511 and on to the left.
		EXPECT_EQ(tools[i]->Position, ui::Point(573 - 31 * int(i), 385)) << i;
		EXPECT_EQ(tools[i]->Size, ui::Point(30, 18));
	}
	// DUST is the left button's tool on the powders menu, which opens first.
	auto dust = std::find(list.begin(), list.end(), ToolNamed("DEFAULT_PT_DUST"));
	ASSERT_NE(dust, list.end());
	// Buttons and tools are in the same order, so the position found in the tool list also picks
	// the button.
	ToolButton* dustButton = tools[dust - list.begin()];
	// The selection state is the number of the tool slot: 0 for the left button, marked by a red
	// border.
	EXPECT_EQ(dustButton->GetSelectionState(), 0);
	EXPECT_EQ(dustButton->Appearance.BorderNormal, ui::Colour(255, 0, 0, 255));

	// Pressed with the left button and released with the middle one: the third selection.
	ToolButton* other = tools[dust == list.begin() ? 1 : 0];
	Tool* otherTool = list[dust == list.begin() ? 1 : 0];
	// Half of the button's 30 by 18 pixels, which puts both events at its middle.
	ui::Point centre = other->Position + ui::Point(15, 9);
	MouseDown(centre.X, centre.Y, 1);
	// The button released decides the slot, not the one pressed. Mouse buttons and slots are
	// numbered differently: the middle button is 2 and fills slot 2, while the left is 1 and fills
	// slot 0.
	MouseUp(centre.X, centre.Y, 2);
	EXPECT_EQ(Model().GetActiveTool(2), otherTool);
	EXPECT_EQ(other->GetSelectionState(), 2);
	EXPECT_EQ(other->Appearance.BorderNormal, ui::Colour(0, 255, 0, 255));
	EXPECT_EQ(Model().GetLastTool(), otherTool);
}

TEST_F(GameScreenTest, ALongToolRowScrollsWithTheMouse)
{
	// The Game-of-Life menu lists more tools than fit.
	controller->SetActiveMenu(Model().GetMenuList()[SC_LIFE]);
	// A reference to the view's own list, so the positions read after each mouse move are the
	// current ones.
	const auto& tools = View().GetToolButtons();
	int total = 31 * int(tools.size());
	ASSERT_GT(total, 597);
	// The bar takes the same share of 597 pixels as the visible part has of the whole row. With 24
	// tools the row is 744 wide, and 597 / 744 of 597 is 479 after truncation.
	int bar = int(597.0f / float(total) * 597.0f);

	MoveMouse(0, 390);
	EXPECT_EQ(View().GetToolScrollBar()->Position.X, 0);
	EXPECT_EQ(View().GetToolScrollBar()->Size.X, bar);
	// At the left edge the row has moved right by all that did not fit.
	EXPECT_EQ(tools[0]->Position.X, 573 + (total - 597));
	// A button that is only partly inside the strip is hidden as a whole. At this end of the
	// scroll the first one, at 720, is hidden and the last one, at 7, is shown.
	for (ToolButton* button : tools)
		EXPECT_EQ(button->Visible, button->Position.X > 0 && button->Position.X + 30 <= 610);

	MoveMouse(612, 390);
	EXPECT_EQ(tools[0]->Position.X, 573) << "at the right edge the row rests where it was built";
	EXPECT_EQ(tools.back()->Position.X, 573 - 31 * int(tools.size() - 1));
}

TEST_F(GameScreenTest, OrdinaryMenusOpenOnHoverAndTheDecorationMenuOnlyOnAClick)
{
	std::vector<Menu*> menus = Model().GetMenuList();
	// The column is built from the last section upwards, so the index runs against the section
	// number: of fifteen menus, section 14 has button 0.
	auto buttonOf = [&](int section) { return View().GetMenuButtons()[menus.size() - 1 - section]; };
	ui::Point gases = buttonOf(SC_GAS)->Position + ui::Point(7, 7);
	MoveMouse(gases.X, gases.Y);
	EXPECT_EQ(Model().GetActiveMenu(), menus[SC_GAS]);
	EXPECT_TRUE(buttonOf(SC_GAS)->GetToggleState());

	// Moving over a menu while a button is held (a stroke) leaves the menu alone.
	MoveMouse(300, 200);
	manager.onMouseClick(300, 200, 1);
	ui::Point liquids = buttonOf(SC_LIQUID)->Position + ui::Point(7, 7);
	MoveMouse(liquids.X, liquids.Y);
	EXPECT_EQ(Model().GetActiveMenu(), menus[SC_GAS]);
	manager.onMouseUnclick(liquids.X, liquids.Y, 1);

	ui::Point decoration = buttonOf(SC_DECO)->Position + ui::Point(7, 7);
	// The mouse leaves the column first, so that it reaches the decoration button as a new arrival
	// and not from the menu beside it.
	MoveMouse(300, 200);
	MoveMouse(decoration.X, decoration.Y);
	EXPECT_EQ(Model().GetActiveMenu(), menus[SC_GAS]) << "hovering does not open the decoration menu";
	// A rebuilt tool row holds the window's dispatch until the next tick.
	Frame();
	Click(decoration.X, decoration.Y);
	EXPECT_EQ(Model().GetActiveMenu(), menus[SC_DECO]);
	EXPECT_TRUE(Model().GetColourSelectorVisibility());
	// The picker now belongs to the window, having had no parent at the start.
	EXPECT_EQ(View().GetColourPickerButton()->parentWindow, &View());
}

TEST_F(GameScreenTest, AColourPresetClickTakesItsColourAndARightClickOnlyMarksIt)
{
	Key('b'); // the decoration menu with the colour row
	Frame();
	const auto& presets = View().GetColourPresetButtons();
	ASSERT_EQ(presets.size(), Model().GetColourPresets().size());
	for (size_t i = 0; i < presets.size(); ++i)
	{
		// Unlike the tools, the presets run rightwards, from 5 at the same step of 31.
		EXPECT_EQ(presets[i]->Position, ui::Point(5 + 31 * int(i), 385));
		EXPECT_EQ(presets[i]->parentWindow, &View());
	}
	// Kept so that the right click can be shown to leave the colour as it was.
	ui::Colour before = Model().GetColourSelectorColour();
	ui::Point third = presets[2]->Position + ui::Point(15, 9);
	Click(third.X, third.Y, 3);
	EXPECT_EQ(View().GetColourPresetButtons()[2]->GetSelectionState(), 0);
	EXPECT_EQ(View().GetColourPresetButtons()[2]->Appearance.BorderNormal, ui::Colour(255, 0, 0, 255));
	// The button looks selected, but the model still has no active preset; -1 stands for none.
	EXPECT_EQ(Model().GetActiveColourPreset(), -1);
	EXPECT_EQ(Model().GetColourSelectorColour(), before);
	Frame();

	// The left click rebuilds the row, deleting the button it came from.
	ui::Colour presetColour = Model().GetColourPresets()[2];
	Click(third.X, third.Y, 1);
	EXPECT_EQ(Model().GetActiveColourPreset(), 2);
	EXPECT_EQ(Model().GetColourSelectorColour(), presetColour);
	// Fetched again through the view, since a button pointer kept from before the click would
	// point to a deleted object.
	EXPECT_EQ(View().GetColourPresetButtons()[2]->GetSelectionState(), 0);
	// The state is -1 on a preset that is not selected.
	EXPECT_EQ(View().GetColourPresetButtons()[0]->GetSelectionState(), -1);
	Frame(); // the rebuilt row draws

	Key('b');
	EXPECT_FALSE(Model().GetColourSelectorVisibility()) << "b again goes back to the last menu";
	// The buttons still exist when the row is hidden; they are only taken out of the window.
	for (ToolButton* button : View().GetColourPresetButtons())
		EXPECT_EQ(button->parentWindow, nullptr);
}

TEST_F(GameScreenTest, NotificationsStackUpwardsFromTheBottomRight)
{
	Model().AddNotification(new Notification("First notice"));
	Model().AddNotification(new Notification("Second"));
	const auto& buttons = View().GetNotificationButtons();
	// Each notification makes two buttons, the message followed by its close button, so the second
	// notice starts at index 2.
	ASSERT_EQ(buttons.size(), 4u);
	// The widths are measured instead of written down, so the expected places follow the font.
	int first = Graphics::TextWidth("First notice"), second = Graphics::TextWidth("Second");
	// The message is placed from its right end: 582 - first plus first + 8 is 590 for any text,
	// two pixels before the close button at 592. The next notice stands 17 higher, its height of
	// 15 and a gap of 2.
	ExpectPlaced(buttons[0], {582 - first, 361}, {first + 8, 15}, "first message");
	ExpectPlaced(buttons[1], {592, 361}, {15, 15}, "first close");
	ExpectPlaced(buttons[2], {582 - second, 344}, {second + 8, 15}, "second message");
	ExpectPlaced(buttons[3], {592, 344}, {15, 15}, "second close");
	EXPECT_EQ(buttons[0]->Appearance.TextNormal, ui::Colour(255, 216, 32, 255));
	EXPECT_EQ(buttons[1]->Appearance.BorderHover, ui::Colour(255, 175, 0, 255));
}

TEST_F(GameScreenTest, TheSaveButtonFollowsWhatIsOpen)
{
	GameView& view = View();
	// The file lives on the stack and is opened twice in this test, so the controller must not
	// delete what it is given.
	SaveFile file("Saves/pond.qzc");
	file.SetDisplayName("pond");
	controller->LoadSaveFile(&file);
	EXPECT_EQ(view.GetSaveButton()->GetText(), "pond");
	EXPECT_TRUE(view.GetReloadButton()->Enabled);
	EXPECT_FALSE(view.GetSaveButton()->showSplit);
	Press(ui::KEY_LCTRL, false, true);
	EXPECT_TRUE(view.GetSaveButton()->showSplit) << "a local file shows the divider while Ctrl is held";
	EXPECT_EQ(view.GetSaveButton()->Appearance.BackgroundNormal, ui::Colour(255, 255, 255, 255));
	Release(ui::KEY_LCTRL);
	EXPECT_FALSE(view.GetSaveButton()->showSplit);
	EXPECT_EQ(view.GetSaveButton()->Appearance.BackgroundNormal, ui::Colour(0, 0, 0, 255));

	// The user has to be signed in before the save is opened, and under the author's name, for the
	// save to count as the user's own.
	Model().SetUser(User(7, "maker"));
	SaveRecord save(123, 0, 1, 0, 1, "maker", "Volcano", "", true, {"lava", "rock"});
	controller->LoadSave(&save);
	EXPECT_EQ(view.GetSaveButton()->GetText(), "Volcano");
	EXPECT_TRUE(view.GetSaveButton()->showSplit) << "the user's own save";
	EXPECT_EQ(view.GetTagsButton()->GetText(), "lava rock");
	EXPECT_TRUE(view.GetTagsButton()->Enabled);
	EXPECT_FALSE(view.GetUpVoteButton()->Enabled) << "voted already";
	EXPECT_EQ(view.GetUpVoteButton()->Appearance.BackgroundDisabled, ui::Colour(0, 108, 10, 255));
	// Only the button of the vote that was cast keeps a colour when disabled; the other one is
	// black.
	EXPECT_EQ(view.GetDownVoteButton()->Appearance.BackgroundDisabled, ui::Colour(0, 0, 0, 255));
	EXPECT_EQ(view.GetLoginButton()->GetText(), "maker");

	// Going back to a local file has to undo what the online save left on the vote and tag
	// buttons, although the user is still signed in.
	controller->LoadSaveFile(&file);
	EXPECT_EQ(view.GetUpVoteButton()->Appearance.BackgroundDisabled, ui::Colour(0, 0, 0, 255));
	EXPECT_EQ(view.GetTagsButton()->GetText(), "[no tags set]");
	EXPECT_FALSE(view.GetTagsButton()->Enabled);
}
