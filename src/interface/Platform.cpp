// The platform registry and the headless platform that stands in while no shell is installed.
#include "interface/Platform.h"
#include "interface/WindowManager.h"

#include <chrono>

namespace ui
{
namespace
{

class HeadlessPlatform : public Platform
{
public:
	std::uint64_t ElapsedMilliseconds() override
	{
		auto elapsed = std::chrono::steady_clock::now() - start;
		return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
	}

	// There is no system clipboard; the clipboard functions keep the program's own copy.
	bool PutClipboardText(const char*) override { return false; }
	bool TakeClipboardText(std::string&) override { return false; }

	int ModifierState() override { return 0; }

	// Without a shell there is no input to drain and nothing to show, so a nested loop only
	// ticks and draws the window stack until something ends it.
	void RunMainLoop() override
	{
		WindowManager& manager = Singleton<WindowManager>::Instance();
		while (manager.Running())
		{
			if (manager.BreakRequested())
			{
				manager.UnBreak();
				return;
			}
			manager.Tick();
			manager.Draw();
		}
	}

	// The size the shell assumes until the desktop reports its own.
	Point DesktopSize() override { return {1280, 1024}; }

private:
	std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

Platform* installed = nullptr;

} // namespace

Platform& CurrentPlatform()
{
	static HeadlessPlatform headless;
	return installed ? *installed : headless;
}

void InstallPlatform(Platform* platform)
{
	installed = platform;
}

} // namespace ui
