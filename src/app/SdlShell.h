#pragma once
// The shell over SDL2: the main loop's host (events, clock, delay, video mode, frame) and the
// toolkit's platform (clock, clipboard, modifiers, nested loop, desktop size).

#include "app/MainLoop.h"
#include "app/SdlEvents.h"
#include "interface/Platform.h"

class SdlVideo;

class SdlShell : public LoopHost, public ui::Platform
{
public:
	explicit SdlShell(SdlVideo& video) : video(video) {}

	bool PollEvent(ShellEvent& event) override;
	std::uint64_t Ticks() override;
	void Delay(std::uint32_t milliseconds) override;
	bool SetVideoMode(int scale, bool fullscreen) override;
	void Present(const pixel* frame) override;

	std::uint64_t ElapsedMilliseconds() override;
	bool PutClipboardText(const char* text) override;
	bool TakeClipboardText(std::string& text) override;
	int ModifierState() override;
	void RunMainLoop() override;
	ui::Point DesktopSize() override;

private:
	SdlVideo& video;
	SdlEventSource events;
};
