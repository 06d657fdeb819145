// The simulation options: each checkbox and drop-down changes its setting where it lives at
// once, the large screen only where the desktop holds it, the window settings are stored as
// preferences, and every way out closes the dialogue with the changes kept.

#include "screens/ScreenFixture.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsView.h"

#include "interface/Checkbox.h"
#include "interface/DropDown.h"
#include "interface/ErrorMessage.h"
#include "interface/KeyCodes.h"
#include "interface/Pictures.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// Drives the options dialogue through the window manager with real clicks and keys, then reads the
// outcome from whichever place owns the setting: the simulation, the model, the manager or the
// stored preferences. Open builds the controller on the shared model with an exit counter and puts
// its view on top. Settings the dialogue should show on opening must therefore be in place before
// Open is called. View() goes through the controller, so it may be used only between Open and
// controller.reset().
class OptionsTest : public ScreenTest
{
protected:
	void Open()
	{
		controller = std::make_unique<OptionsController>(model.get(), NewExitCounter());
		manager.ShowWindow(View());
	}
	OptionsView* View() { return controller->GetView(); }
	Simulation* Sim() { return model->GetSimulation(); }

	// A component's position is relative to its window, so the window's own position is added
	// before clicking; five pixels in from the corner lands on the box.
	void ClickBox(ui::Checkbox* box)
	{
		ui::Point at = View()->Position + box->Position;
		Click(at.X + 5, at.Y + 5);
	}
	// Opens the drop-down's list and clicks the option, as a person does.
	void Choose(ui::DropDown* dropDown, const std::string& text)
	{
		ui::Point at = View()->Position + dropDown->Position;
		Click(at.X + 10, at.Y + 8);
		// The opened list is a window of its own on top of the dialogue, so its rows are clicked
		// relative to that window and not to the view.
		ui::Window* list = manager.GetTopWindow();
		ASSERT_NE(list, View()) << "the list opened";
		const auto& options = dropDown->GetOptions();
		for (size_t i = 0; i < options.size(); ++i)
			if (options[i].first == text)
			{
				// Rows are 16 pixels high below a one pixel border, and the extra 8 aims at the
				// middle of a row: option 2 is clicked 1 + 32 + 8 = 41 pixels below the list's
				// top.
				Click(list->Position.X + 10, list->Position.Y + 1 + 16 * static_cast<int>(i) + 8);
				return;
			}
		ADD_FAILURE() << "no option " << text;
	}

	std::unique_ptr<OptionsController> controller;
};

TEST_F(OptionsTest, OpeningShowsTheSettingsWhereTheyLive)
{
	// This flag runs opposite to its checkbox: legacy heat on means heat simulation is shown
	// unticked.
	Sim()->legacyHeat = 1;
	Sim()->ambientHeat = 1;
	Sim()->waterEqualisation = 1;
	Sim()->air->airMode = 3;
	Sim()->gravityMode = 2;
	model->SetEdgeMode(1);
	manager.Fullscreen = true;
	manager.FastQuit = false;
	manager.Scale = 2;
	Open();
	EXPECT_FALSE(View()->heatSimulation->IsChecked());
	EXPECT_TRUE(View()->ambientHeatSimulation->IsChecked());
	EXPECT_FALSE(View()->newtonianGravity->IsChecked());
	EXPECT_TRUE(View()->waterEqualisation->IsChecked());
	EXPECT_EQ(View()->airMode->GetOption().first, "Off");
	EXPECT_EQ(View()->gravityMode->GetOption().first, "Radial");
	EXPECT_EQ(View()->edgeMode->GetOption().first, "Solid");
	EXPECT_TRUE(View()->scale->IsChecked());
	EXPECT_TRUE(View()->fullscreen->IsChecked());
	EXPECT_FALSE(View()->fastQuit->IsChecked());
}

TEST_F(OptionsTest, TheSimulationCheckboxesSetTheSimulationsFlags)
{
	Open();
	ASSERT_TRUE(View()->heatSimulation->IsChecked());
	ClickBox(View()->heatSimulation);
	EXPECT_EQ(Sim()->legacyHeat, 1) << "heat simulation off is legacy heat on";
	ClickBox(View()->heatSimulation);
	EXPECT_EQ(Sim()->legacyHeat, 0);

	ClickBox(View()->ambientHeatSimulation);
	EXPECT_EQ(Sim()->ambientHeat, 1);
	ClickBox(View()->waterEqualisation);
	EXPECT_EQ(Sim()->waterEqualisation, 1);
	ClickBox(View()->waterEqualisation);
	EXPECT_EQ(Sim()->waterEqualisation, 0);
}

TEST_F(OptionsTest, UntickingNewtonianGravityStopsAndClearsTheField)
{
	Open();
	ClickBox(View()->newtonianGravity);
	ASSERT_TRUE(Sim()->gravity->enabled);
	// One cell is filled by hand so that the clearing can be seen; a field still at zero would
	// pass even if nothing had cleared it.
	Sim()->gravity->fieldX[40][40] = 3.0f;
	Sim()->gravity->magnitude[40][40] = 3.0f;
	ClickBox(View()->newtonianGravity);
	EXPECT_FALSE(Sim()->gravity->enabled);
	EXPECT_FALSE(View()->newtonianGravity->IsChecked());
	EXPECT_EQ(Sim()->gravity->fieldX[40][40], 0.0f);
	EXPECT_EQ(Sim()->gravity->magnitude[40][40], 0.0f);
}

TEST_F(OptionsTest, TheDropDownsSetTheModes)
{
	Open();
	Choose(View()->airMode, "No Update");
	EXPECT_EQ(Sim()->air->airMode, 4);
	EXPECT_EQ(manager.GetTopWindow(), View()) << "the list closed, the dialogue stays";
	Choose(View()->gravityMode, "Radial");
	EXPECT_EQ(Sim()->gravityMode, 2);
	// Solid is chosen first so that going back to Void is a real change from 1 to 0.
	Choose(View()->edgeMode, "Solid");
	EXPECT_EQ(model->GetEdgeMode(), 1);
	EXPECT_EQ(Sim()->edgeMode, 1);
	Choose(View()->edgeMode, "Void");
	EXPECT_EQ(model->GetEdgeMode(), 0);
}

TEST_F(OptionsTest, LargeScreenNeedsADesktopOfTwiceTheWindow)
{
	struct Case
	{
		int width, height;
		bool fits;
	};
	// The window is 629 by 424, so twice is 1258 by 848.
	const Case cases[] = {{1280, 800, false}, {1280, 1024, true}, {1258, 848, true}, {1257, 848, false}};
	// Both sides must fit: 1280 by 800 fails on its height alone, 1258 by 848 fits exactly, and
	// 1257 by 848 is one pixel too narrow.
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.width << " by " << c.height);
		// A round that fits leaves the scale at 2, and the next dialogue would then open ticked
		// and the click would untick it.
		manager.Scale = 1;
		manager.SetMaxSize(c.width, c.height);
		Open();
		ClickBox(View()->scale);
		EXPECT_EQ(manager.Scale, c.fits ? 2 : 1);
		EXPECT_EQ(TheClient().GetPrefInteger("Scale", 0), c.fits ? 2 : 1);
		EXPECT_EQ(View()->scale->IsChecked(), c.fits);
		auto* error = dynamic_cast<ErrorMessage*>(manager.GetTopWindow());
		EXPECT_EQ(error != nullptr, !c.fits) << "the error shows only when it does not fit";
		if (error)
		{
			Key(ui::KEY_RETURN);
			EXPECT_EQ(manager.GetTopWindow(), View());
		}
		// Deletes the old dialogue before the next Open, because assigning to the pointer would
		// build the new controller while the old one still exists.
		controller.reset();
	}
}

TEST_F(OptionsTest, UntickingLargeScreenGoesBackToScaleOne)
{
	manager.Scale = 2;
	Open();
	ClickBox(View()->scale);
	EXPECT_EQ(manager.Scale, 1);
	EXPECT_EQ(TheClient().GetPrefInteger("Scale", 0), 1);
}

TEST_F(OptionsTest, FullScreenAndFastQuitAreKeptAsPreferences)
{
	manager.FastQuit = true;
	Open();
	ClickBox(View()->fullscreen);
	EXPECT_TRUE(manager.Fullscreen);
	// The fallback given here is the opposite of the expected value, so a preference that was
	// never stored fails the check; the same holds for FastQuit below.
	EXPECT_TRUE(TheClient().GetPrefBool("Fullscreen", false));
	ClickBox(View()->fastQuit);
	EXPECT_FALSE(manager.FastQuit);
	EXPECT_FALSE(TheClient().GetPrefBool("FastQuit", true));
}

TEST_F(OptionsTest, EveryWayOutClosesWithTheChangesKept)
{
	struct Case
	{
		const char* name;
		std::function<void()> leave;
	};
	// The actions run only after Open, so they read the position of the current round's dialogue.
	// OK is pressed 8 pixels above the bottom edge of the 290 pixel high window.
	const Case cases[] = {
	    {"Escape", [this] { Key(ui::KEY_ESCAPE); }},
	    {"Enter", [this] { Key(ui::KEY_RETURN); }},
	    {"OK", [this] { Click(View()->Position.X + 150, View()->Position.Y + 290 - 8); }},
	    {"a press outside", [this] { Click(5, 5); }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		controllerExits = 0;
		// Each round starts with the flag off; left at 1 by the round before, it would be switched
		// off by the click.
		Sim()->ambientHeat = 0;
		Open();
		ClickBox(View()->ambientHeatSimulation);
		c.leave();
		// Leaving only marks the controller as exited and takes the window away; the controller
		// itself stays alive until its owner resets it.
		EXPECT_TRUE(controller->HasExited);
		EXPECT_EQ(controllerExits, 1);
		EXPECT_EQ(manager.GetTopWindow(), host.get());
		EXPECT_EQ(Sim()->ambientHeat, 1);
		controller.reset();
	}
}

TEST_F(OptionsTest, ThePictureOfTheDialogue)
{
	Open();
	manager.Draw();
	ui::Point at = View()->Position;
	// The separator above the window settings, at alpha 180 over black.
	EXPECT_EQ(At(at.X + 100, at.Y + 206), 0xB3B3B3u);
	EXPECT_EQ(At(at.X, at.Y + 100), 0xFFFFFFu) << "the frame";
	// The 300 by 290 dialogue with a margin of three pixels on each side.
	SavePicture(graphics, "simulation-options", at.X - 3, at.Y - 3, 306, 296);
}

} // namespace
