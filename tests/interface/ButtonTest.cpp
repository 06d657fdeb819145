// Buttons and checkboxes: the caption cut to fit, press and release, toggles, the alternate
// action, tool tips, the window's okay and cancel keys, and handlers that delete their button.

#include "interface/Button.h"
#include "WidgetFixture.h"
#include "interface/Checkbox.h"

#include "graphics/Graphics.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Counts the calls of each callback and runs a test's reaction to the main action.
class CountingAction : public ui::ButtonAction
{
public:
	CountingAction(int& actions, int& altActions, int& enters)
	    : actions(actions), altActions(altActions), enters(enters)
	{
	}
	void ActionCallback(ui::Button* sender) override
	{
		actions++;
		if (onAction)
			onAction(sender);
	}
	void AltActionCallback(ui::Button*) override { altActions++; }
	void MouseEnterCallback(ui::Button*) override { enters++; }

	std::function<void(ui::Button*)> onAction;

private:
	int& actions;
	int& altActions;
	int& enters;
};

class ButtonTest : public WidgetTest
{
protected:
	ui::Button* MakeButton(ui::Point position, ui::Point size, std::string text = "Push", std::string tip = "")
	{
		auto* button = Add(new ui::Button(position, size, std::move(text), std::move(tip)));
		auto* counting = new CountingAction(actions, altActions, enters);
		action = counting;
		button->SetActionCallback(counting);
		return button;
	}

	int actions = 0;
	int altActions = 0;
	int enters = 0;
	CountingAction* action = nullptr;
};

// A caption that measures exactly `width` with TextWidth, from glyphs wide to narrow.
std::string CaptionOfWidth(int width)
{
	std::string text;
	for (const char* glyph : {"M", "a", "I", "!", "|"})
	{
		while (Graphics::TextWidth(text + glyph) <= width)
			text += glyph;
	}
	return text;
}

class ShownTextButton : public ui::Button
{
public:
	using ui::Button::Button;
	const std::string& Shown() const { return shownText; }
};

TEST(ButtonCaptionTest, ACaptionTooWideIsCutToWhatFitsFollowedByDots)
{
	const std::string caption = CaptionOfWidth(70);
	ASSERT_EQ(Graphics::TextWidth(caption), 70);
	struct Case
	{
		int icon;
		int fitWidth; // the width the kept characters must fit
	};
	for (const Case& c : {Case{0, 38}, Case{1, 22}})
	{
		ShownTextButton button({0, 0}, {60, 16}, caption);
		button.SetIcon(c.icon);
		int kept = Graphics::CharsFittingWidth(caption.c_str(), c.fitWidth);
		EXPECT_EQ(button.Shown(), caption.substr(0, kept) + "...") << "icon " << c.icon;
	}

	ShownTextButton fits({0, 0}, {60, 16}, "Fits");
	EXPECT_EQ(fits.Shown(), "Fits");
	ShownTextButton empty({0, 0}, {0, 16}, "");
	EXPECT_EQ(empty.Shown(), "");
}

TEST(ButtonCaptionTest, ACutNeverSplitsAColourCode)
{
	// Many short glyphs after a colour code: the cut lands after the code, not inside it.
	ShownTextButton button({0, 0}, {40, 16}, std::string("\bo") + "||||||||||||||||||||||||||||||");
	const std::string& shown = button.Shown();
	ASSERT_GE(shown.size(), 5u);
	EXPECT_EQ(shown.substr(0, 2), "\bo");
	EXPECT_EQ(shown.substr(shown.size() - 3), "...");
	int glyphs = Graphics::CharsFittingWidth(button.GetText().c_str(), 40 - 22);
	EXPECT_EQ(shown.size(), 2 + glyphs + 3u);
}

TEST_F(ButtonTest, TheActionRunsOnAReleaseInsideAfterAPressInside)
{
	MakeButton({10, 10}, {50, 20});
	Click(20, 15);
	EXPECT_EQ(actions, 1);

	// Pressed, moved out, released: nothing. Moving out cleared the press, so coming back in
	// and releasing does not act either.
	MoveMouse(20, 15);
	manager.onMouseClick(20, 15, 1);
	MoveMouse(100, 100);
	manager.onMouseUnclick(100, 100, 1);
	MoveMouse(20, 15);
	manager.onMouseClick(20, 15, 1);
	MoveMouse(100, 100);
	MoveMouse(20, 15);
	manager.onMouseUnclick(20, 15, 1);
	EXPECT_EQ(actions, 1);

	// A release without a press on it does nothing.
	manager.onMouseUnclick(20, 15, 1);
	EXPECT_EQ(actions, 1);
}

TEST_F(ButtonTest, TheRightButtonRunsTheAlternateActionAndTheMiddleOneNothing)
{
	MakeButton({10, 10}, {50, 20});
	Click(20, 15, 3);
	Click(20, 15, 2);
	EXPECT_EQ(actions, 0);
	EXPECT_EQ(altActions, 1);
}

TEST_F(ButtonTest, AToggleFlipsOnThePressBeforeTheActionRunsOnTheRelease)
{
	ui::Button* button = MakeButton({10, 10}, {50, 20});
	button->SetToggleState(true);
	button->SetTogglable(true);
	EXPECT_FALSE(button->GetToggleState()) << "making a button togglable switches it off";

	std::vector<bool> seen;
	action->onAction = [&](ui::Button* sender) { seen.push_back(sender->GetToggleState()); };
	MoveMouse(20, 15);
	manager.onMouseClick(20, 15, 1);
	EXPECT_TRUE(button->GetToggleState());
	EXPECT_TRUE(seen.empty());
	manager.onMouseUnclick(20, 15, 1);
	EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST_F(ButtonTest, ADisabledButtonStillTogglesButNeverActs)
{
	ui::Button* button = MakeButton({10, 10}, {50, 20}, "Push", "tip");
	button->SetTogglable(true);
	button->Enabled = false;
	Click(20, 15);
	Click(20, 15, 3);
	EXPECT_TRUE(button->GetToggleState());
	EXPECT_EQ(actions + altActions + enters, 0);
	button->DoAction();
	EXPECT_EQ(actions, 0);
}

class TipWindow : public ui::Window
{
public:
	using ui::Window::Window;
	void ToolTip(ui::Component* sender, ui::Point position, std::string text) override
	{
		tips.push_back({sender, position, text});
	}
	struct Tip
	{
		ui::Component* sender;
		ui::Point position;
		std::string text;
	};
	std::vector<Tip> tips;
};

TEST_F(ButtonTest, EnteringShowsTheToolTipAndTellsTheAction)
{
	auto* window = new TipWindow({0, 0}, {200, 200});
	host.reset(window);
	manager.ShowWindow(window);

	auto* button = new ui::Button({10, 10}, {50, 20}, "Push", "Pushes");
	button->SetActionCallback(new CountingAction(actions, altActions, enters));
	window->AddComponent(button);
	auto* box = new ui::Checkbox({10, 40}, {50, 16}, "Box", "Checks");
	window->AddComponent(box);

	MoveMouse(15, 12);
	MoveMouse(12, 45);
	ASSERT_EQ(window->tips.size(), 2u);
	EXPECT_EQ(window->tips[0].sender, button);
	EXPECT_EQ(window->tips[0].position, ui::Point(5, 2)) << "the enter position, relative to the button";
	EXPECT_EQ(window->tips[0].text, "Pushes");
	EXPECT_EQ(window->tips[1].sender, box);
	EXPECT_EQ(window->tips[1].text, "Checks");
	EXPECT_EQ(enters, 1);
}

TEST_F(ButtonTest, EscapePressesTheCancelButtonAndReturnOrEnterTheOkayButton)
{
	ui::Button* okay = MakeButton({10, 10}, {50, 20});
	int cancels = 0, unused = 0;
	auto* cancel = Add(new ui::Button({10, 40}, {50, 20}, "Cancel"));
	cancel->SetActionCallback(new CountingAction(cancels, unused, unused));
	host->okayButton = okay;
	host->cancelButton = cancel;

	Key(27);
	EXPECT_EQ(cancels, 1);
	Key(13);
	Key(271);
	EXPECT_EQ(actions, 2);
	// A press outside never cancels.
	host->Position = ui::Point(100, 100);
	Click(5, 5);
	EXPECT_EQ(cancels, 1);
}

TEST_F(ButtonTest, AButtonWhoseActionRebuildsTheWholeListIsNeverTouchedAfterwards)
{
	// A list of buttons rebuilt from inside a click of one of them, as a screen refreshing
	// its list does. Under AddressSanitizer any later use of a deleted button fails.
	std::vector<ui::Button*> list;
	std::function<void()> rebuild = [&]
	{
		for (ui::Button* b : list)
		{
			host->RemoveComponent(b);
			delete b;
		}
		list.clear();
		for (int i = 0; i < 3; i++)
		{
			auto* b = MakeButton({10, 10 + 25 * i}, {50, 20});
			action->onAction = [&](ui::Button*) { rebuild(); };
			list.push_back(b);
		}
	};
	rebuild();
	for (int y : {40, 15, 65})
	{
		Click(20, y);
		// The removal halted the window's loops for the rest of this pass of the main loop.
		Tick();
	}
	EXPECT_EQ(actions, 3);
	EXPECT_EQ(list.size(), 3u);
}

class CheckboxCounter : public ui::CheckboxAction
{
public:
	explicit CheckboxCounter(std::vector<bool>& states) : states(states) {}
	void ActionCallback(ui::Checkbox* sender) override { states.push_back(sender->IsChecked()); }

private:
	std::vector<bool>& states;
};

TEST_F(ButtonTest, ACheckboxFlipsAndTellsItsActionForAnyButton)
{
	std::vector<bool> states;
	auto* box = Add(new ui::Checkbox({10, 10}, {60, 16}, "Box"));
	box->SetActionCallback(new CheckboxCounter(states));
	Click(12, 12, 1);
	Click(12, 12, 3);
	Click(12, 12, 2);
	EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
	box->SetChecked(false);
	EXPECT_EQ(states.size(), 3u) << "setting the state calls no action";
	box->SetIcon(5);
	EXPECT_EQ(box->iconOrigin, ui::Point(16, 3));
}

TEST_F(ButtonTest, TheButtonDrawsTheColoursOfItsState)
{
	ui::Button* button = MakeButton({10, 10}, {50, 20});
	auto inside = [&] { return At(12, 12); }; // clear of the caption
	auto border = [&] { return At(10, 20); };
	manager.Draw();
	EXPECT_EQ(inside(), 0x000000u);
	EXPECT_EQ(border(), 0xC8C8C8u);

	MoveMouse(30, 15);
	manager.Draw();
	EXPECT_EQ(inside(), 0x141414u) << "hover";
	EXPECT_EQ(border(), 0xFFFFFFu);

	manager.onMouseClick(30, 15, 1);
	manager.Draw();
	EXPECT_EQ(inside(), 0xFFFFFFu) << "pressed";
	EXPECT_EQ(border(), 0xEBEBEBu);
	manager.onMouseUnclick(30, 15, 1);

	button->Enabled = false;
	manager.Draw();
	EXPECT_EQ(inside(), 0x0A0A0Au) << "disabled";
	EXPECT_EQ(border(), 0x646464u);

	// Single border sides.
	button->Enabled = true;
	button->Appearance.Border = ui::Edges{0, 1, 1, 1};
	MoveMouse(200, 200);
	manager.Draw();
	EXPECT_EQ(At(30, 10), 0x000000u) << "no top line";
	EXPECT_EQ(At(30, 29), 0xC8C8C8u);
	EXPECT_EQ(At(59, 20), 0xC8C8C8u);
}

} // namespace
