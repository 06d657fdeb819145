#pragma once
// A fixture for widget tests: the process-wide window manager running over a surface of the
// test's own, the fake platform (clock, clipboard, nested loop), a host window shown on the
// stack, and short ways to feed input as the main loop would.

#include "FakePlatform.h"
#include "interface/Clipboard.h"
#include "interface/Window.h"
#include "interface/WindowManager.h"

#include "graphics/Graphics.h"

#include <gtest/gtest.h>
#include <memory>

class WidgetTest : public testing::Test
{
protected:
	WidgetTest()
	{
		manager.graphics = &graphics;
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		manager.UnBreak();
		MoveMouse(0, 0);
		manager.ShowWindow(host.get());
	}
	~WidgetTest() override
	{
		// Whatever the test left shown belongs to its owners; only the stack is emptied.
		while (manager.GetTopWindow())
			manager.CloseWindow();
		host.reset();
		// The process-wide state goes back to how a fresh process has it.
		manager.graphics = nullptr;
		manager.UnBreak();
		manager.Exit();
		SetClipboardText(nullptr);
	}

	template <typename T> T* Add(T* component)
	{
		host->AddComponent(component);
		return component;
	}

	void MoveMouse(int x, int y) { manager.onMouseMove(x, y); }
	// A press and a release at the same place.
	void Click(int x, int y, unsigned button = 1)
	{
		MoveMouse(x, y);
		manager.onMouseClick(x, y, button);
		manager.onMouseUnclick(x, y, button);
	}
	void Key(int key, std::uint16_t character = 0, bool ctrl = false)
	{
		manager.onKeyPress(key, character, false, ctrl, false);
		manager.onKeyRelease(key, character, false, ctrl, false);
	}
	void Tick() { manager.Tick(); }

	pixel At(int x, int y) const { return graphics.pixels[y * Graphics::WIDTH + x]; }

	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	FakePlatform platform;
	Graphics graphics;
	// A full-screen window the test's widgets go in.
	std::unique_ptr<ui::Window> host =
	    std::make_unique<ui::Window>(ui::Point(0, 0), ui::Point(Graphics::WIDTH, Graphics::HEIGHT));
};
