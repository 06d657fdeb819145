// The shell's services over SDL2.
#include "app/SdlShell.h"
#include "app/SdlVideo.h"

#include <SDL.h>

namespace
{

// SDL 1.2's modifier bits, which SDL2 keeps at the same places: both Shifts, Ctrls, Alts and
// Metas, Num Lock, Caps Lock and Mode.
constexpr int LEGACY_MODIFIERS = 0x7FC3;

} // namespace

bool SdlShell::PollEvent(ShellEvent& event)
{
	return events.Poll(event);
}

std::uint64_t SdlShell::Ticks()
{
	return SDL_GetTicks64();
}

void SdlShell::Delay(std::uint32_t milliseconds)
{
	SDL_Delay(milliseconds);
}

bool SdlShell::SetVideoMode(int scale, bool fullscreen)
{
	return video.SetVideoMode(scale, fullscreen);
}

void SdlShell::Present(const pixel* frame)
{
	video.Blit(frame);
}

std::uint64_t SdlShell::ElapsedMilliseconds()
{
	return SDL_GetTicks64();
}

bool SdlShell::PutClipboardText(const char* text)
{
	return SDL_SetClipboardText(text) == 0;
}

bool SdlShell::TakeClipboardText(std::string& text)
{
	if (!SDL_HasClipboardText())
		return false;
	char* copy = SDL_GetClipboardText();
	if (!copy)
		return false;
	text = copy;
	SDL_free(copy);
	return true;
}

int SdlShell::ModifierState()
{
	return SDL_GetModState() & LEGACY_MODIFIERS;
}

void SdlShell::RunMainLoop()
{
	::RunMainLoop();
}

ui::Point SdlShell::DesktopSize()
{
	return ::DesktopSize();
}
