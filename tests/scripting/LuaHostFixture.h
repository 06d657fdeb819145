#pragma once
// A Lua host over a fresh game model (in a temporary working folder), the process-wide window
// manager over the model's surface, and a fake platform whose clock the test sets or lets run:
// with `step` above 0 every reading of the clock advances it by that many milliseconds, so a
// script that loops long enough meets the watchdog. The model's log lines are recorded.

#include "../game/GameModelFixture.h"
#include "interface/FakePlatform.h"

#include "interface/KeyCodes.h"
#include "interface/WindowManager.h"
#include "scripting/LuaScriptInterface.h"
#include "simulation/Simulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class RunningClockPlatform : public FakePlatform
{
public:
	std::uint64_t ElapsedMilliseconds() override { return now += step; }
	std::uint64_t step = 0;
};

class LuaHostTest : public GameModelTest
{
protected:
	void SetUp() override
	{
		GameModelTest::SetUp();
		manager.graphics = &graphics;
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		manager.UnBreak();
		Build();
		Observe();
		host = std::make_unique<LuaScriptInterface>(nullptr, model.get());
	}

	void TearDown() override
	{
		host.reset();
		while (manager.GetTopWindow())
			manager.CloseWindow();
		manager.graphics = nullptr;
		manager.UnBreak();
		manager.Exit();
	}

	Simulation& Sim() { return *model->GetSimulation(); }

	// Runs console text; fails the test when it does not succeed.
	void Run(const std::string& code)
	{
		ASSERT_EQ(host->Command(code), 0) << code << ": " << host->GetLastError();
	}
	// The result text of console text that is expected to fail, without the position prefix.
	std::string ErrorOf(const std::string& code)
	{
		EXPECT_EQ(host->Command(code), 1) << code;
		std::string text = host->GetLastError();
		std::string::size_type prefix = text.find("]:1: ");
		return prefix == std::string::npos ? text : text.substr(prefix + 5);
	}
	// The value of a Lua expression as text.
	std::string Value(const std::string& expression)
	{
		EXPECT_EQ(host->Command("print(" + expression + ")"), 0) << expression << ": " << host->GetLastError();
		return host->GetLastError();
	}
	// The next dialogue's answer: Return (confirm) or Escape (refuse) in its nested loop.
	void AnswerDialogues(bool confirm)
	{
		platform.nestedLoop = [this, confirm] { Answer(confirm ? ui::KEY_RETURN : ui::KEY_ESCAPE); };
	}
	// One pass of a nested loop: the key reaches the dialogue on top, whose answer breaks the
	// loop, which ends as the main loop's own pass would.
	void Answer(int key)
	{
		manager.onKeyPress(key, 0, false, false, false);
		manager.onKeyRelease(key, 0, false, false, false);
		manager.UnBreak();
	}

	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	RunningClockPlatform platform;
	std::unique_ptr<LuaScriptInterface> host;
};
