// The window stack, its backdrops, the mouse state and the forwarding of input to the top
// window.
#include "interface/WindowManager.h"
#include "interface/Platform.h"
#include "interface/Window.h"

#include "graphics/Canvas.h"
#include "graphics/Graphics.h"

#include <algorithm>
#include <cstring>

namespace ui
{

namespace
{

constexpr int SURFACE_PIXELS = Graphics::WIDTH * Graphics::HEIGHT;

} // namespace

WindowManager::WindowManager() = default;

WindowManager::~WindowManager()
{
	// The windows still shown are deleted with the manager; set aside first, so that their
	// destructors find nothing to take off.
	Window* top = topWindow;
	std::vector<Window*> stacked;
	stacked.swap(windowStack);
	topWindow = nullptr;
	if (top)
	{
		top->shownBy = nullptr;
		delete top;
	}
	for (auto w = stacked.rbegin(); w != stacked.rend(); ++w)
	{
		(*w)->shownBy = nullptr;
		delete *w;
	}
}

WindowManager::Backdrop WindowManager::CopyOfScreen() const
{
	if (!graphics)
		return nullptr;
	Backdrop copy(new pixel[SURFACE_PIXELS]);
	std::memcpy(copy.get(), graphics->pixels, sizeof(pixel) * SURFACE_PIXELS);
	return copy;
}

void WindowManager::ShowWindow(Window* w)
{
	fadeLevel = 0;
	if (w->Position.X == -1)
		w->Position.X = (Width - w->Size.X) / 2;
	if (w->Position.Y == -1)
		w->Position.Y = (Height - w->Size.Y) / 2;
	if (topWindow)
	{
		backdropStack.push_back(std::move(backdrop));
		backdrop = CopyOfScreen();
		windowStack.push_back(topWindow);
		mouseStack.push_back(Point(mouseX, mouseY));
		topWindow->DoBlur();
	}
	topWindow = w;
	w->shownBy = this;
}

bool WindowManager::CloseWindow()
{
	if (topWindow)
		topWindow->shownBy = nullptr;
	if (windowStack.empty())
	{
		topWindow = nullptr;
		return true;
	}
	backdrop = std::move(backdropStack.back());
	backdropStack.pop_back();
	Window* restored = windowStack.back();
	windowStack.pop_back();
	topWindow = restored;
	restored->DoFocus();

	// The restored window sees how the mouse moved while it was covered.
	Point saved = mouseStack.back();
	mouseStack.pop_back();
	prevMouseX = saved.X;
	prevMouseY = saved.Y;
	restored->DoMouseMove(mouseX, mouseY, mouseX - saved.X, mouseY - saved.Y);
	prevMouseX = mouseX;
	prevMouseY = mouseY;
	return false;
}

void WindowManager::ForgetWindow(Window* w)
{
	StopCoveredTick(w);
	for (size_t i = windowStack.size(); i-- > 0;)
	{
		if (windowStack[i] != w)
			continue;
		windowStack.erase(windowStack.begin() + i);
		backdropStack.erase(backdropStack.begin() + i);
		mouseStack.erase(mouseStack.begin() + i);
	}
	if (w == topWindow)
		CloseWindow();
}

void WindowManager::Begin(int width, int height)
{
	Width = width;
	Height = height;
	isRunning = true;
}

void WindowManager::Exit()
{
	isRunning = false;
}

void WindowManager::Break()
{
	breakRequested = true;
}

void WindowManager::UnBreak()
{
	breakRequested = false;
}

void WindowManager::SetFps(float fps)
{
	Fps = fps;
	Dt = FpsLimit > 2 ? FpsLimit / fps : 1;
}

void WindowManager::SetMaxSize(int width, int height)
{
	MaxWidth = width;
	MaxHeight = height;
}

void WindowManager::SetCoveredTick(Window* owner, std::function<void()> tick)
{
	for (auto& entry : coveredTicks)
	{
		if (entry.first == owner)
		{
			entry.second = std::move(tick);
			return;
		}
	}
	coveredTicks.emplace_back(owner, std::move(tick));
}

void WindowManager::StopCoveredTick(Window* owner)
{
	std::erase_if(coveredTicks, [owner](const auto& entry) { return entry.first == owner; });
}

void WindowManager::RunCoveredTicks()
{
	// A tick may show, close or delete windows and so add or take away covered ticks: the
	// owners are listed first and each one looked up again just before its turn.
	std::vector<Window*> owners;
	for (const auto& entry : coveredTicks)
		owners.push_back(entry.first);
	for (Window* owner : owners)
	{
		auto entry =
		    std::find_if(coveredTicks.begin(), coveredTicks.end(), [owner](const auto& e) { return e.first == owner; });
		const bool covered = std::find(windowStack.begin(), windowStack.end(), owner) != windowStack.end();
		if (entry == coveredTicks.end() || !covered)
			continue;
		// A copy: the entry, and even its window, may go while it runs.
		std::function<void()> tick = entry->second;
		tick();
	}
}

void WindowManager::Tick()
{
	if (topWindow)
		topWindow->DoTick(Dt);
	RunCoveredTicks();
	LuaHookStartClock = CurrentPlatform().ElapsedMilliseconds();
	if (fadeLevel < 1)
	{
		if (backdrop)
			Canvas(backdrop.get(), Graphics::WIDTH, Graphics::HEIGHT).FillRect(0, 0, Width, Height, 0, 0, 0, 5);
		fadeLevel += 0.05f;
	}
}

void WindowManager::Draw()
{
	if (graphics)
	{
		bool coversScreen = topWindow && topWindow->Position == Point(0, 0) && topWindow->Size == Point(Width, Height);
		if (backdrop && !coversScreen)
			std::memcpy(graphics->pixels, backdrop.get(), sizeof(pixel) * SURFACE_PIXELS);
		else
			graphics->Clear();
	}
	if (topWindow)
		topWindow->DoDraw();
	FrameIndex = (FrameIndex + 1) % FrameIndexPeriod;
}

void WindowManager::onMouseMove(int x, int y)
{
	mouseX = x;
	mouseY = y;
	if (topWindow)
		topWindow->DoMouseMove(x, y, x - prevMouseX, y - prevMouseY);
	prevMouseX = x;
	prevMouseY = y;
}

void WindowManager::onMouseClick(int x, int y, unsigned button)
{
	// Each button has its own bit, so releasing one never clears another that is held.
	if (button >= 1 && button <= 30)
		mouseButtons |= 1 << (button - 1);
	if (topWindow)
		topWindow->DoMouseDown(x, y, button);
}

void WindowManager::onMouseUnclick(int x, int y, unsigned button)
{
	if (button >= 1 && button <= 30)
		mouseButtons &= ~(1 << (button - 1));
	if (topWindow)
		topWindow->DoMouseUp(x, y, button);
}

void WindowManager::onMouseWheel(int x, int y, int delta)
{
	if (topWindow)
		topWindow->DoMouseWheel(x, y, delta);
}

void WindowManager::onKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (topWindow)
		topWindow->DoKeyPress(key, character, shift, ctrl, alt);
}

void WindowManager::onKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (topWindow)
		topWindow->DoKeyRelease(key, character, shift, ctrl, alt);
}

} // namespace ui
