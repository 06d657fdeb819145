// The save file and the online save named on the command line: a good file is opened in the
// game screen; a missing, empty or broken one gives its error dialogue and leaves the game
// screen as it was. A save link shows its loading box first; one without a save number gives
// one error dialogue, and a link of another scheme is ignored.

#include "app/StartupFile.h"
#include "app/StartupLink.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "common/TemporaryFolder.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Graphics.h"
#include "interface/ErrorMessage.h"
#include "interface/FakePlatform.h"
#include "interface/WindowManager.h"
#include "simulation/Simulation.h"

#include "client/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace
{

std::string CorpusSave(const char* name)
{
	return std::string(QUARZEL_SOURCE_DIR) + "/fuzz/corpus/current-save/" + name;
}

class StartupFileTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Singleton<Client>::Instance().SetPref("InstallCheck", true);
		manager.graphics = &graphics;
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		controller = std::make_unique<GameController>();
		manager.ShowWindow(controller->GetView());
	}
	void TearDown() override
	{
		while (manager.GetTopWindow() && manager.GetTopWindow() != controller->GetView())
			delete manager.GetTopWindow();
		controller.reset();
		manager.graphics = nullptr;
		manager.Exit();
	}

	// The dialogue on top as drawn, to compare with one made with the expected text.
	std::vector<pixel> TopDialogue()
	{
		ui::Window* top = manager.GetTopWindow();
		EXPECT_NE(dynamic_cast<ErrorMessage*>(top), nullptr);
		if (!dynamic_cast<ErrorMessage*>(top))
			return {};
		manager.Draw();
		std::vector<pixel> picture;
		for (int y = top->Position.Y; y < top->Position.Y + top->Size.Y; ++y)
			for (int x = top->Position.X; x < top->Position.X + top->Size.X; ++x)
				picture.push_back(graphics.pixels[y * Graphics::WIDTH + x]);
		delete top;
		return picture;
	}

	void ExpectError(const std::string& message)
	{
		std::vector<pixel> shown = TopDialogue();
		new ErrorMessage("Error", message);
		EXPECT_EQ(shown, TopDialogue()) << message;
		EXPECT_EQ(manager.GetTopWindow(), controller->GetView());
	}

	TemporaryWorkingFolder folder;
	FakePlatform platform;
	Graphics graphics;
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	std::unique_ptr<GameController> controller;
};

} // namespace

TEST_F(StartupFileTest, AGoodSaveIsOpenedUnderItsPath)
{
	std::filesystem::copy_file(CorpusSave("mixed-4x3.qzc"), "mixed.qzc");
	OpenStartupFile("mixed.qzc", *controller);
	EXPECT_EQ(manager.GetTopWindow(), controller->GetView()) << "no dialogue";
	ASSERT_NE(controller->GetModel()->GetSaveFile(), nullptr);
	EXPECT_EQ(controller->GetModel()->GetSaveFile()->GetFileName(), "mixed.qzc");
	EXPECT_FALSE(controller->GetModel()->GetSimulation()->signs.empty());
}

TEST_F(StartupFileTest, AFileThatCannotBeOpenedReadOrLoadedIsReported)
{
	OpenStartupFile("missing.qzc", *controller);
	ExpectError("Could not open file");

	WriteText("empty.qzc", "");
	OpenStartupFile("empty.qzc", *controller);
	ExpectError("Could not read file");

	WriteText("broken.qzc", std::string(64, 'x'));
	OpenStartupFile("broken.qzc", *controller);
	std::vector<pixel> shown = TopDialogue();
	EXPECT_FALSE(shown.empty());
	EXPECT_EQ(controller->GetModel()->GetSaveFile(), nullptr) << "the game screen stays as it was";
}

TEST_F(StartupFileTest, ASaveLinkWithoutANumberIsReportedAndAnotherSchemeIgnored)
{
	int shown = 0;
	auto show = [&] { ++shown; };
	graphics.Clear();
	OpenStartupLink("https://example.org/1234", *controller, show);
	EXPECT_EQ(shown, 1) << "the loading box shows before the link is read";
	// The box's outline, white at alpha 180 over black.
	EXPECT_EQ(graphics.pixels[(Graphics::HEIGHT / 2 - 25) * Graphics::WIDTH + Graphics::WIDTH / 2], pixel(0xB3B3B3));
	EXPECT_EQ(manager.GetTopWindow(), controller->GetView()) << "another scheme is ignored";

	for (const char* link : {"qzsave:", "qzsave:#12", "qzsave:abc", "qzsave:0"})
	{
		OpenStartupLink(link, *controller, show);
		ExpectError("Invalid save link");
	}
	EXPECT_EQ(shown, 5);
	EXPECT_EQ(controller->GetModel()->GetSave(), nullptr);
}
