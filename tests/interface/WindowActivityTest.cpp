// One-window screens: showing only when not already on top, hiding only from the top, and
// ending by taking the window off and deleting it once its dispatcher returns.

#include "interface/WindowActivity.h"
#include "WidgetFixture.h"

#include <gtest/gtest.h>

namespace
{

// An activity that notes its deletion and ends itself on any key.
class KeyEndsActivity : public WindowActivity
{
public:
	explicit KeyEndsActivity(bool& deleted) : WindowActivity({-1, -1}, {100, 50}), deleted(deleted) { Show(); }
	~KeyEndsActivity() override { deleted = true; }

	void OnKeyPress(int, std::uint16_t, bool, bool, bool) override { Exit(); }

private:
	bool& deleted;
};

using WindowActivityTest = WidgetTest;

TEST_F(WindowActivityTest, ShowingPutsTheWindowOnTopOnceAndCentresIt)
{
	bool deleted = false;
	auto* activity = new KeyEndsActivity(deleted);
	EXPECT_EQ(manager.GetTopWindow(), activity);
	EXPECT_EQ(activity->Position, ui::Point((Graphics::WIDTH - 100) / 2, (Graphics::HEIGHT - 50) / 2));
	activity->Show(); // already on top: not pushed a second time
	manager.CloseWindow();
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	delete activity;
	EXPECT_TRUE(deleted);
}

TEST_F(WindowActivityTest, HidingClosesTheWindowOnlyWhenItIsOnTop)
{
	bool deleted = false;
	auto* activity = new KeyEndsActivity(deleted);
	ui::Window above({0, 0}, {10, 10});
	manager.ShowWindow(&above);
	activity->Hide();
	EXPECT_EQ(manager.GetTopWindow(), &above) << "not on top: nothing happens";
	manager.CloseWindow();
	activity->Hide();
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	delete activity;
}

TEST_F(WindowActivityTest, ExitingFromItsOwnHandlerClosesAndDeletesTheWindow)
{
	bool deleted = false;
	new KeyEndsActivity(deleted);
	Key('q', 'q');
	EXPECT_TRUE(deleted);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(WindowActivityTest, TheOperationsOfAPlainActivityDoNothing)
{
	Activity activity;
	activity.Show();
	activity.Hide();
	activity.Exit();
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

} // namespace
