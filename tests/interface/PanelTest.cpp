// Panels and scroll panels: children drawn through the panel's own picture and clipped to it,
// input handed on with the content offset, children changing during a walk, the scroll
// momentum, the ends, the thumb and its width, and panels with nothing to scroll.

#include "interface/Panel.h"
#include "Recording.h"
#include "WidgetFixture.h"
#include "interface/Button.h"
#include "interface/ScrollPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace
{

// A component that fills its rectangle with one colour.
class Block : public ui::Component
{
public:
	Block(ui::Point position, ui::Point size, pixel colour) : ui::Component(position, size), colour(colour) {}
	void Draw(const ui::Point& at) override
	{
		Singleton<ui::WindowManager>::Instance().graphics->FillRect(at.X, at.Y, Size.X, Size.Y, (colour >> 16) & 255,
		                                                            (colour >> 8) & 255, colour & 255, 255);
		drawn++;
	}
	pixel colour;
	int drawn = 0;
};

// A panel that records its own hooks in the shared log.
class RecordingPanel : public ui::Panel
{
public:
	RecordingPanel(EventLog& log, ui::Point position, ui::Point size) : ui::Panel(position, size), log(log) {}
	void PanelOnMouseClick(int x, int y, unsigned b) override
	{
		log.push_back("p.Click " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(b));
	}
	void PanelOnMouseDown(int, int, unsigned) override { log.push_back("p.Down"); }

private:
	EventLog& log;
};

class PanelTest : public WidgetTest
{
protected:
	// The recording components write to the log as they go, so they go first.
	~PanelTest() override { host.reset(); }

	EventLog log;
};

TEST_F(PanelTest, ChildrenAreDrawnShiftedByTheOffsetAndClippedToThePanel)
{
	auto* panel = Add(new ui::Panel({100, 100}, {50, 40}));
	auto* inside = new Block({10, 10}, {20, 10}, 0xFF0000);
	auto* across = new Block({40, 30}, {30, 30}, 0x00FF00); // reaches past the panel's corner
	auto* away = new Block({0, 700}, {10, 10}, 0x0000FF);   // off the screen
	panel->AddChild(inside);
	panel->AddChild(across);
	panel->AddChild(away);
	EXPECT_EQ(panel->GetChildCount(), 3);
	EXPECT_EQ(inside->GetParentWindow(), host.get());
	EXPECT_EQ(inside->GetScreenPos(), ui::Point(110, 110));

	manager.Draw();
	EXPECT_EQ(At(110, 110), 0xFF0000u);
	EXPECT_EQ(At(149, 139), 0x00FF00u);
	EXPECT_EQ(At(150, 139), 0x000000u) << "clipped on the right";
	EXPECT_EQ(At(149, 140), 0x000000u) << "and below";
	EXPECT_EQ(away->drawn, 0);

	panel->ContentOffset = ui::Point(0, -5);
	EXPECT_EQ(inside->GetScreenPos(), ui::Point(110, 105));
	manager.Draw();
	EXPECT_EQ(At(110, 105), 0xFF0000u);
	EXPECT_EQ(At(110, 114), 0xFF0000u);
	EXPECT_EQ(At(110, 115), 0x000000u);
}

TEST_F(PanelTest, APanelPartlyOffTheScreenIsCopiedOnlyWhereItLies)
{
	auto* panel = Add(new ui::Panel({600, 400}, {100, 100}));
	panel->AddChild(new Block({0, 0}, {100, 100}, 0x123456));
	auto* left = Add(new ui::Panel({-20, -30}, {60, 60}));
	left->AddChild(new Block({0, 0}, {60, 60}, 0x654321));
	manager.Draw();
	EXPECT_EQ(At(628, 423), 0x123456u);
	EXPECT_EQ(At(0, 0), 0x654321u);
	EXPECT_EQ(At(39, 29), 0x654321u);
	EXPECT_EQ(At(40, 30), 0x000000u);
}

TEST_F(PanelTest, InputReachesTheChildrenWithTheContentOffset)
{
	auto* panel = Add(new RecordingPanel(log, {100, 100}, {100, 100}));
	auto* child = new RecordingComponent(log, "c", {10, 40}, {20, 20});
	panel->AddChild(child);
	panel->ContentOffset = ui::Point(0, -30); // the child shows at panel (10, 10)

	Click(115, 115);
	EXPECT_THAT(log, testing::Contains("c.Click 5,5,1"));
	EXPECT_TRUE(child->IsFocused()) << "the child under the press gets the focus";
	EXPECT_THAT(log, testing::Not(testing::Contains(testing::StartsWith("p.Click"))));

	// Empty panel space: the panel's own hook, and the panel takes the focus.
	log.clear();
	Click(150, 180);
	EXPECT_THAT(log, testing::Contains("p.Click 50,80,1"));
	EXPECT_TRUE(panel->IsFocused());

	// Keys go straight to the focused child, not through the panel.
	Click(115, 115);
	log.clear();
	Key('k', 'k');
	EXPECT_THAT(log, ElementsAre("c.Key 107,107", "c.KeyUp 107,107"));

	// Hover is tested with the offset too.
	log.clear();
	MoveMouse(115, 115);
	Tick();
	EXPECT_THAT(log, testing::Contains("c.Hover 5,5"));
}

TEST_F(PanelTest, AChildHandlerThatRebuildsTheChildrenEndsTheWalk)
{
	auto* panel = Add(new ui::Panel({0, 0}, {300, 300}));
	int pressed = 0;
	std::function<void()> rebuild;
	class Rebuilding : public ui::ButtonAction
	{
	public:
		explicit Rebuilding(std::function<void()>& rebuild) : rebuild(rebuild) {}
		void ActionCallback(ui::Button*) override { rebuild(); }

	private:
		std::function<void()>& rebuild;
	};
	rebuild = [&]
	{
		pressed++;
		while (panel->GetChildCount())
			panel->RemoveChild(0, true);
		for (int i = 0; i < 4; i++)
		{
			auto* b = new ui::Button({10, 10 + 20 * i}, {60, 18}, "Item");
			b->SetActionCallback(new Rebuilding(rebuild));
			panel->AddChild(b);
		}
	};
	rebuild();
	Click(20, 15);
	Click(20, 35);
	EXPECT_EQ(pressed, 3);
	EXPECT_EQ(panel->GetChildCount(), 4);
	EXPECT_EQ(panel->GetChild(4), nullptr);
	EXPECT_EQ(panel->GetChild(-1), nullptr);
}

TEST_F(PanelTest, APanelDeletedByItsOwnChildIsNeverTouchedAgain)
{
	auto* panel = Add(new ui::Panel({0, 0}, {300, 300}));
	auto* first = new RecordingComponent(log, "first", {0, 0}, {50, 50});
	panel->AddChild(first);
	panel->AddChild(new RecordingComponent(log, "second", {0, 0}, {50, 50}));
	first->on["Down"] = [&]
	{
		host->RemoveComponent(panel);
		delete panel;
	};
	Click(10, 10);
	EXPECT_THAT(log, testing::Contains("first.Deleted"));
	EXPECT_THAT(log, testing::Not(testing::Contains(testing::StartsWith("second.Down"))));
}

TEST_F(PanelTest, RemovedChildrenLoseTheFocusAndAreNotDeleted)
{
	auto* panel = Add(new ui::Panel({0, 0}, {300, 300}));
	auto* child = new RecordingComponent(log, "c", {0, 0}, {50, 50});
	panel->AddChild(child);
	Click(10, 10);
	ASSERT_TRUE(child->IsFocused());
	panel->RemoveChild(child);
	EXPECT_FALSE(child->IsFocused());
	EXPECT_EQ(panel->GetChildCount(), 0);
	panel->RemoveChild(child); // not there: nothing
	delete child;
	EXPECT_THAT(log, testing::Contains("c.Deleted"));

	// A component taken from the window into a panel lives in one list only.
	auto* moved = Add(new RecordingComponent(log, "m", {0, 0}, {5, 5}));
	panel->AddChild(moved);
	auto* other = Add(new ui::Panel({0, 0}, {10, 10}));
	other->AddChild(moved);
	EXPECT_EQ(panel->GetChildCount(), 0);
	EXPECT_EQ(other->GetChildCount(), 1);
}

class OpenScrollPanel : public ui::ScrollPanel
{
public:
	using ui::ScrollPanel::ScrollPanel;
	float Offset() const { return scrollOffset; }
	float Velocity() const { return scrollVelocity; }
	int BarWidth() const { return barWidth; }
	void StartAt(float offset) { scrollOffset = offset; }
};

class ScrollPanelTest : public WidgetTest
{
protected:
	// 100 x 100 at (100, 100) over 600 pixels of content.
	OpenScrollPanel* MakePanel(int contentHeight = 600)
	{
		auto* panel = Add(new OpenScrollPanel({100, 100}, {100, 100}));
		panel->ContentSize.Y = contentHeight;
		return panel;
	}
};

TEST_F(ScrollPanelTest, OneWheelStepUpCarriesTheContentAbout75PixelsOver69Ticks)
{
	OpenScrollPanel* panel = MakePanel();
	panel->StartAt(300);
	Tick();
	MoveMouse(150, 150);
	manager.onMouseWheel(150, 150, 1);
	EXPECT_FLOAT_EQ(panel->Velocity(), -2);
	int ticks = 0;
	while (panel->Velocity() != 0 && ticks < 1000)
	{
		Tick();
		ticks++;
	}
	// The tick that finds it below 0.5 stops it; it moved on the 69 ticks before.
	EXPECT_EQ(ticks, 70);
	EXPECT_NEAR(300 - panel->Offset(), 75.2, 0.5);
	EXPECT_EQ(panel->ContentOffset.Y, -static_cast<int>(panel->Offset()));
}

TEST_F(ScrollPanelTest, ScrollingStopsAtBothEndsAndZeroesTheVelocity)
{
	OpenScrollPanel* panel = MakePanel();
	panel->StartAt(495);
	MoveMouse(150, 150);
	manager.onMouseWheel(150, 150, -5); // down, 10 pixels a tick
	Tick();
	EXPECT_EQ(panel->Offset(), 500);
	EXPECT_EQ(panel->Velocity(), 0);
	EXPECT_EQ(panel->ContentOffset.Y, -500);
	EXPECT_EQ(panel->GetScrollLimit(), 1);

	manager.onMouseWheel(150, 150, 300);
	for (int i = 0; i < 3; i++)
		Tick();
	EXPECT_EQ(panel->Offset(), 0);
	EXPECT_EQ(panel->ContentOffset.Y, 0);
	EXPECT_EQ(panel->GetScrollLimit(), -1);
}

TEST_F(ScrollPanelTest, ContentNoTallerThanThePanelShowsNoBarAndGoesBackToTheTop)
{
	OpenScrollPanel* panel = MakePanel(600);
	panel->StartAt(200);
	Tick();
	panel->ContentSize.Y = 80; // the content shrank
	Tick();
	EXPECT_EQ(panel->ContentOffset.Y, 0);
	MoveMouse(150, 150);
	for (int i = 0; i < 6; i++)
		Tick();
	manager.onMouseWheel(150, 150, -1);
	Tick();
	EXPECT_EQ(panel->Offset(), 0);
	manager.Draw();
	EXPECT_EQ(At(199, 150), 0x000000u) << "no bar";
}

TEST_F(ScrollPanelTest, TheBarWidensWhileTheMouseIsOverThePanel)
{
	OpenScrollPanel* panel = MakePanel();
	MoveMouse(150, 150);
	for (int i = 1; i <= 7; i++)
	{
		Tick();
		EXPECT_EQ(panel->BarWidth(), std::min(i, 6));
	}
	manager.Draw();
	EXPECT_EQ(At(194, 100), 0xFFFFFFu) << "the thumb at the top";
	EXPECT_EQ(At(193, 100), 0x000000u);
	EXPECT_EQ(At(194, 115), 0xFFFFFFu) << "100 / 600 of the height, 16 pixels";
	EXPECT_EQ(At(194, 116), 0x303030u) << "the grey track at alpha 100";

	MoveMouse(400, 400);
	for (int i = 5; i >= 0; i--)
	{
		Tick();
		EXPECT_EQ(panel->BarWidth(), i);
	}
}

TEST_F(ScrollPanelTest, DraggingTheThumbScrollsAndDraggingOutLeftGoesBack)
{
	OpenScrollPanel* panel = MakePanel();
	MoveMouse(150, 150);
	for (int i = 0; i < 6; i++)
		Tick();
	MoveMouse(197, 105); // on the thumb
	manager.onMouseClick(197, 105, 1);
	MoveMouse(197, 115); // 10 pixels down: 60 pixels of content
	EXPECT_EQ(panel->ContentOffset.Y, -60);
	MoveMouse(400, 400); // away: the bar stays wide while dragging
	Tick();
	EXPECT_EQ(panel->BarWidth(), 6);
	MoveMouse(90, 130); // left of the panel
	EXPECT_EQ(panel->ContentOffset.Y, 0);
	manager.onMouseUnclick(90, 130, 1);
	MoveMouse(197, 140);
	EXPECT_EQ(panel->ContentOffset.Y, 0) << "released";
}

TEST_F(ScrollPanelTest, AZeroSizedPanelScrollsAndDrawsWithoutDividingByZero)
{
	// Under UndefinedBehaviorSanitizer a float division by zero turned into an int fails.
	auto* panel = Add(new OpenScrollPanel({100, 100}, {0, 0}));
	panel->ContentSize.Y = 50;
	for (int i = 0; i < 3; i++)
	{
		MoveMouse(100, 100 + i);
		manager.onMouseWheel(100, 100, -1);
		manager.onMouseClick(100, 100, 1);
		MoveMouse(100, 130);
		manager.onMouseUnclick(100, 130, 1);
		Tick();
		manager.Draw();
	}
	auto* empty = Add(new OpenScrollPanel({300, 100}, {50, 0}));
	empty->ContentSize.Y = 0;
	Tick();
	manager.Draw();
	EXPECT_EQ(empty->GetScrollLimit(), -1);
}

} // namespace
