#pragma once
// A platform for toolkit tests: a clock the test sets, a system clipboard that can be made to
// fail, chosen modifiers and desktop size, and a nested loop that runs what the test gives it.
// It installs itself for its lifetime.

#include "interface/Platform.h"

#include <functional>
#include <optional>
#include <string>

class FakePlatform : public ui::Platform
{
public:
	FakePlatform() { ui::InstallPlatform(this); }
	~FakePlatform() override { ui::InstallPlatform(nullptr); }
	FakePlatform(const FakePlatform&) = delete;
	FakePlatform& operator=(const FakePlatform&) = delete;

	std::uint64_t ElapsedMilliseconds() override { return now; }

	bool PutClipboardText(const char* text) override
	{
		if (!clipboardWorks)
			return false;
		clipboard = text;
		return true;
	}
	bool TakeClipboardText(std::string& text) override
	{
		if (!clipboardWorks || !clipboard)
			return false;
		text = *clipboard;
		return true;
	}

	int ModifierState() override { return modifiers; }
	void RunMainLoop() override
	{
		++nestedLoops;
		if (nestedLoop)
			nestedLoop();
	}
	ui::Point DesktopSize() override { return desktop; }

	std::uint64_t now = 0;
	bool clipboardWorks = true;
	std::optional<std::string> clipboard; // the system clipboard's content
	int modifiers = 0;
	int nestedLoops = 0;
	std::function<void()> nestedLoop;
	ui::Point desktop{1920, 1080};
};
