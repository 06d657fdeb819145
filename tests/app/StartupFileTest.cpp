// The save file named on the command line: a good one is opened in the game screen; a missing,
// empty or broken one gives its error dialogue and leaves the game screen as it was.

#include "app/StartupFile.h"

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
