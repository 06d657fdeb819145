// Context menus and drop-downs: their windows' geometry, items and options, choosing, leaving
// by a press outside or Escape, and a component deleted by its own menu's action.

#include "WidgetFixture.h"
#include "interface/Button.h"
#include "interface/ContextMenu.h"
#include "interface/DropDown.h"
#include "interface/Label.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A component that records the menu items chosen and may react to them.
class MenuOwner : public ui::Component
{
public:
	MenuOwner(std::vector<int>& chosen) : ui::Component({10, 10}, {50, 20}), chosen(chosen)
	{
		contextMenu = new ui::ContextMenu(this);
	}
	void OnContextMenuAction(int item) override
	{
		// The item is recorded before the hook runs because onChoice may delete this component;
		// the vector belongs to the fixture, so the entry outlives the owner.
		chosen.push_back(item);
		if (onChoice)
			onChoice();
	}
	std::function<void()> onChoice;

private:
	std::vector<int>& chosen;
};

// Opens up the window's components, the menu's buttons among them.
class OpenMenu : public ui::ContextMenu
{
public:
	using ui::ContextMenu::ContextMenu;
	const std::vector<ui::Button*>& Buttons() const { return buttons; }
};

class MenuTest : public WidgetTest
{
protected:
	// Swaps the plain menu that the MenuOwner constructor made for an OpenMenu, so that tests can
	// look at its buttons. The first menu is deleted here because its only pointer is about to be
	// overwritten. Afterwards the menu belongs to the owner, and the fixture's pointer is good
	// only as long as the owner lives.
	MenuOwner* MakeOwner()
	{
		auto* owner = Add(new MenuOwner(chosen));
		delete owner->contextMenu;
		menu = new OpenMenu(owner);
		owner->contextMenu = menu;
		return owner;
	}

	std::vector<int> chosen;
	OpenMenu* menu = nullptr;
};

// The height follows from the overlap: buttons 16 high start at 1, 16 and 31, so the last one ends
// at 47 and one more pixel of border makes 48. The width is 98 plus a pixel on each side.
TEST_F(MenuTest, AMenuOfThreeItemsIs100By48WithButtonsOverlappingByAPixel)
{
	MakeOwner();
	menu->AddItem(ui::MenuItem("One", 1, true));
	menu->AddItem(ui::MenuItem("Two", 2, false));
	menu->AddItem(ui::MenuItem("Three", 3, true));
	menu->Show({40, 60});
	EXPECT_EQ(manager.GetTopWindow(), menu);
	EXPECT_EQ(menu->Position, ui::Point(40, 60));
	EXPECT_EQ(menu->Size, ui::Point(100, 48));
	ASSERT_EQ(menu->Buttons().size(), 3u);
	for (int i = 0; i < 3; i++)
	{
		EXPECT_EQ(menu->Buttons()[i]->Position, ui::Point(1, 1 + 15 * i));
		EXPECT_EQ(menu->Buttons()[i]->Size, ui::Point(98, 16));
	}
	EXPECT_FALSE(menu->Buttons()[1]->Enabled) << "a disabled item shows a disabled button";

	// Shown again, the buttons are made anew, not added twice.
	manager.CloseWindow();
	menu->Show({0, 0});
	EXPECT_EQ(menu->Buttons().size(), 3u);
}

// Ids need not be unique, and "A" and "C" share id 1 here. Each call acts on the first match at
// that moment, so the first RemoveItem(1) takes the renamed "A2" and the second one takes "C". An
// id that no item has, such as 7, changes nothing.
TEST_F(MenuTest, RemovingAndRenamingItemsByTheirId)
{
	MakeOwner();
	menu->AddItem(ui::MenuItem("A", 1, true));
	menu->AddItem(ui::MenuItem("B", 2, true));
	menu->AddItem(ui::MenuItem("C", 1, true));
	menu->RemoveItem(7);
	EXPECT_EQ(menu->GetItems().size(), 3u);
	menu->SetItem(1, "A2");
	EXPECT_EQ(menu->GetItems()[0].Text, "A2");
	EXPECT_EQ(menu->GetItems()[2].Text, "C") << "only the first with the id";
	menu->RemoveItem(1);
	ASSERT_EQ(menu->GetItems().size(), 2u);
	EXPECT_EQ(menu->GetItems()[1].Text, "C");
	menu->RemoveItem(1);
	ASSERT_EQ(menu->GetItems().size(), 1u);
	EXPECT_EQ(menu->GetItems()[0].Text, "B");
}

TEST_F(MenuTest, ChoosingAnItemClosesTheMenuAndTellsTheComponent)
{
	MakeOwner();
	menu->AddItem(ui::MenuItem("One", 4, true));
	menu->AddItem(ui::MenuItem("Two", 9, true));
	menu->AddItem(ui::MenuItem("Off", 5, false));
	menu->Show({100, 100});
	// The second button starts at y = 100 + 16 = 116 and is 16 high, so 124 is its middle.
	Click(150, 100 + 16 + 8); // the second button
	// What arrives is the item's id, 9, and not its index in the menu, 1.
	EXPECT_EQ(chosen, std::vector<int>{9});
	EXPECT_EQ(manager.GetTopWindow(), host.get());

	menu->Show({100, 100});
	Tick();
	Click(150, 100 + 31 + 8); // the disabled one
	// The one entry is still the 9 from the first choice.
	EXPECT_TRUE(chosen.size() == 1u);
	EXPECT_EQ(manager.GetTopWindow(), menu) << "a disabled item neither acts nor closes";
}

TEST_F(MenuTest, APressOutsideClosesTheMenuAndEscapeDoesNot)
{
	MakeOwner();
	menu->AddItem(ui::MenuItem("One", 1, true));
	menu->Show({100, 100});
	Key(27);
	EXPECT_EQ(manager.GetTopWindow(), menu);
	// The x of 100 equals the menu's own left edge while the y lies within its height, so this
	// press tests the border alone.
	Click(100, 105); // on the left edge: only strictly inside counts as inside
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	EXPECT_TRUE(chosen.empty());

	menu->Show({100, 100});
	Click(400, 300);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	EXPECT_TRUE(chosen.empty());
}

TEST_F(MenuTest, AComponentDeletedByItsOwnMenuActionTakesTheMenuAlongSafely)
{
	// The menu and its pressed button are still in the middle of the release when the
	// component (which owns the menu) goes; under AddressSanitizer a later use fails.
	MenuOwner* owner = MakeOwner();
	menu->AddItem(ui::MenuItem("Delete me", 1, true));
	owner->onChoice = [&]
	{
		// The component is taken out of the window before it is deleted, so that the window's list
		// does not keep a pointer to freed memory.
		host->RemoveComponent(owner);
		delete owner;
	};
	menu->Show({100, 100});
	Click(150, 108);
	EXPECT_EQ(chosen, std::vector<int>{1});
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	// A tick and a draw after the deletion walk the window again, which would bring out a pointer
	// to the component or its menu that had been left behind.
	Tick();
	manager.Draw();
}

TEST_F(MenuTest, ALabelsCopyItemCopiesItsText)
{
	auto* label = Add(new ui::Label({10, 10}, {80, 16}, "copied"));
	Click(20, 15, 3);
	ASSERT_EQ(manager.GetTopWindow(), label->contextMenu);
	// The menu opened at the press, (20, 15), so its only button covers y from 16 to 31 and this
	// click lands on it.
	Click(30, 15 + 8);
	EXPECT_EQ(platform.clipboard, "copied");
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

class OptionRecorder : public ui::DropDownAction
{
public:
	explicit OptionRecorder(std::vector<ui::DropDown::Option>& seen) : seen(seen) {}
	// Keeps every call, repeated options too, so the tests can count notifications and not just
	// see the last choice.
	void OptionChangedCallback(ui::DropDown*, std::pair<std::string, int> option) override { seen.push_back(option); }

private:
	std::vector<ui::DropDown::Option>& seen;
};

class DropDownTest : public WidgetTest
{
protected:
	ui::DropDown* MakeDropDown()
	{
		auto* dropDown = Add(new ui::DropDown({50, 40}, {80, 16}));
		dropDown->AddOption({"Slow", 0});
		dropDown->AddOption({"Fast", 1});
		dropDown->AddOption({"Faster", 2});
		dropDown->action = new OptionRecorder(seen);
		return dropDown;
	}
	std::vector<ui::DropDown::Option> seen;
};

TEST_F(DropDownTest, OptionsAreKeptOnceByTextAndValue)
{
	// This drop-down is never added to a window: keeping and selecting options works without one.
	ui::DropDown dropDown({0, 0}, {80, 16});
	dropDown.AddOption({"Fast", 1});
	dropDown.AddOption({"Fast", 1});
	EXPECT_EQ(dropDown.GetOptions().size(), 1u);
	dropDown.AddOption({"Fast", 2});
	EXPECT_EQ(dropDown.GetOptions().size(), 2u);

	EXPECT_EQ(dropDown.GetOption(), ui::DropDown::Option("", 0)) << "nothing selected";
	dropDown.SetOption(2);
	EXPECT_EQ(dropDown.GetOption(), ui::DropDown::Option("Fast", 2));
	dropDown.SetOption(7);
	EXPECT_EQ(dropDown.GetOption(), ui::DropDown::Option("Fast", 2)) << "an unknown value changes nothing";
	// Selecting by text cannot tell the two "Fast" options apart, so the selection moves from
	// value 2 back to value 1.
	dropDown.SetOption("Fast");
	EXPECT_EQ(dropDown.GetOption(), ui::DropDown::Option("Fast", 1)) << "the first with the text";
}

TEST_F(DropDownTest, AClickOpensTheListOverTheDropDownAndAChoiceSelectsAndTells)
{
	ui::DropDown* dropDown = MakeDropDown();
	dropDown->SetOption(1);
	Click(60, 45);
	ui::Window* list = manager.GetTopWindow();
	ASSERT_NE(list, host.get());
	// The list reaches 5 pixels left of the drop-down at (50, 40) and 3 above it. Its width is 80
	// + 10, and its height is 1 + 3 * 16 = 49 for the three options.
	EXPECT_EQ(list->Position, ui::Point(45, 37));
	EXPECT_EQ(list->Size, ui::Point(90, 49));

	// The third option's button lies at (1, 33) in the list.
	Click(45 + 20, 37 + 33 + 8);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	EXPECT_EQ(dropDown->GetOption(), ui::DropDown::Option("Faster", 2));
	EXPECT_EQ(seen, (std::vector<ui::DropDown::Option>{{"Faster", 2}}));

	// The option already selected still tells the action.
	Tick();
	Click(60, 45);
	Click(45 + 20, 37 + 33 + 8);
	// A callback therefore means that an option was chosen, not that the value differs from
	// before.
	EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DropDownTest, APressOutsideOrEscapeLeavesTheListWithoutAChoice)
{
	ui::DropDown* dropDown = MakeDropDown();
	Click(60, 45);
	ASSERT_NE(manager.GetTopWindow(), host.get());
	// Unlike a context menu, the list does close on Escape.
	Key(27);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	Tick();
	Click(60, 45);
	Click(500, 400);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	EXPECT_TRUE(seen.empty());
	EXPECT_EQ(dropDown->GetOption().first, "");
}

TEST_F(DropDownTest, TheFrameIsDrawnWithTheSelectedTextOrNone)
{
	ui::DropDown* dropDown = MakeDropDown();
	// Counts the pixels that are not black inside the one-pixel frame: the drop-down covers x 50
	// to 129 and y 40 to 55, and the loops leave out the outermost row and column on each side.
	// Only text can make the count rise.
	auto litInside = [&]
	{
		int n = 0;
		for (int y = 41; y < 55; y++)
			for (int x = 51; x < 129; x++)
				n += At(x, y) != 0;
		return n;
	};
	manager.Draw();
	EXPECT_EQ(At(50, 40), 0xC8C8C8u);
	EXPECT_EQ(litInside(), 0) << "no option, no text";
	dropDown->SetOption(0);
	manager.Draw();
	EXPECT_GT(litInside(), 0);
}

} // namespace
