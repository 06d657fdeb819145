// One pass after another: input, tick and draw, pacing, the client's tick, the video mode and
// the frame.
#include "app/MainLoop.h"

#include "graphics/Graphics.h"
#include "interface/Window.h"
#include "interface/WindowManager.h"

#include <cstdio>

MainLoop::MainLoop(ui::WindowManager& manager, LoopHost& host, int scale, bool fullscreen)
    : manager(manager), host(host), currentScale(scale), currentFullscreen(fullscreen)
{
}

void MainLoop::Run()
{
	if (!manager.Running())
		return;
	float average = 0;   // frame time without the wait
	float corrected = 0; // frame time with the wait, for the shown rate
	do
	{
		if (manager.BreakRequested())
		{
			manager.UnBreak();
			return;
		}
		ShellEvent event;
		while (host.PollEvent(event))
			Dispatch(event);
		if (manager.BreakRequested())
		{
			manager.UnBreak();
			return;
		}

		std::uint64_t start = host.Ticks();
		manager.Tick();
		manager.Draw();
		auto frameTime = static_cast<float>(host.Ticks() - start);
		average = 0.2f * frameTime + 0.8f * average;
		if (manager.FpsLimit > 2)
		{
			float wait = 1000.0f / manager.FpsLimit - average;
			if (wait > 0)
			{
				host.Delay(static_cast<std::uint32_t>(wait + 0.5f));
				frameTime = static_cast<float>(host.Ticks() - start);
			}
		}
		corrected = 0.05f * frameTime + 0.95f * corrected;
		manager.SetFps(1000.0f / corrected);

		if (start - lastClientTick > ClientTickInterval)
		{
			lastClientTick = start;
			if (ClientTick)
				ClientTick();
		}

		ApplyVideoMode();
		if (manager.graphics)
			host.Present(manager.graphics->ScreenPixels());
	} while (manager.Running());
}

void MainLoop::Dispatch(const ShellEvent& event)
{
	switch (event.type)
	{
	case ShellEvent::Type::KeyPress:
		manager.onKeyPress(event.key, event.character, event.shift, event.ctrl, event.alt);
		break;
	case ShellEvent::Type::KeyRelease:
		manager.onKeyRelease(event.key, event.character, event.shift, event.ctrl, event.alt);
		break;
	case ShellEvent::Type::MouseMove:
		manager.onMouseMove(event.x, event.y);
		break;
	case ShellEvent::Type::MouseDown:
		manager.onMouseClick(event.x, event.y, event.button);
		break;
	case ShellEvent::Type::MouseUp:
		manager.onMouseUnclick(event.x, event.y, event.button);
		break;
	case ShellEvent::Type::MouseWheel:
		manager.onMouseWheel(event.x, event.y, event.delta);
		break;
	case ShellEvent::Type::Quit:
		Quit();
		break;
	}
}

void MainLoop::Quit()
{
	if (manager.FastQuit)
	{
		manager.Exit();
		return;
	}
	// A window with others below it is asked to close the way Escape closes it, so that a
	// dialog cleans up after itself and a blocking one ends its nested loop; a window that
	// declines stays. The last window is taken off, and that ends the program.
	ui::Window* top = manager.GetTopWindow();
	if (top && manager.WindowsBelowTop() > 0)
		top->DoTryExit(ui::Window::Escape);
	else if (manager.CloseWindow())
		manager.Exit();
}

void MainLoop::ApplyVideoMode()
{
	if (manager.Scale == currentScale && manager.Fullscreen == currentFullscreen)
		return;
	if (host.SetVideoMode(manager.Scale, manager.Fullscreen))
	{
		currentScale = manager.Scale;
		currentFullscreen = manager.Fullscreen;
		return;
	}
	// The old mode is still in place: take the wish back rather than failing again each pass.
	std::fprintf(stderr, "Could not change the window to scale %d%s; keeping scale %d%s\n", manager.Scale,
	             manager.Fullscreen ? ", full screen" : "", currentScale, currentFullscreen ? ", full screen" : "");
	manager.Scale = currentScale;
	manager.Fullscreen = currentFullscreen;
}

namespace
{

MainLoop* installedLoop = nullptr;

} // namespace

void InstallMainLoop(MainLoop* loop)
{
	installedLoop = loop;
}

void RunMainLoop()
{
	if (installedLoop)
		installedLoop->Run();
}
