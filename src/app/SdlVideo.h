#pragma once
// The program's window over SDL2: one window, one renderer and one streaming texture of the
// 629 x 424 surface. The window is 629 x 424 times the scale; the renderer's logical size
// enlarges the frame to it (and maps mouse positions back), so a frame is always uploaded at
// its own size, whatever the scale. Full screen fills the desktop, the frame kept in its
// proportions.

#include "common/Point.h"
#include "graphics/Pixel.h"

#include <SDL.h>

// Starts SDL's video. On failure prints "Initializing SDL: " and SDL's reason on standard
// error and returns 1; 0 on success. SDL is shut down at process exit.
int InitialiseVideo();

// The desktop's size as SDL reported it at start-up; 1280 x 1024 until then.
ui::Point DesktopSize();

class SdlVideo
{
public:
	SdlVideo() = default;
	~SdlVideo();
	SdlVideo(const SdlVideo&) = delete;
	SdlVideo& operator=(const SdlVideo&) = delete;

	// Opens the window with its caption and icon; false, with the reason on standard error,
	// when it cannot be made.
	bool Open(int scale, bool fullscreen);
	// Changes the scale and full-screen state; false, with the old mode kept and the reason
	// on standard error, when SDL refuses.
	bool SetVideoMode(int scale, bool fullscreen);
	// Shows a 629 x 424 frame of 0x00RRGGBB pixels.
	void Blit(const pixel* frame);

	SDL_Window* Window() const { return window; }
	SDL_Renderer* Renderer() const { return renderer; }
	int Scale() const { return scale; }
	bool Fullscreen() const { return fullscreen; }

private:
	void Close();

	SDL_Window* window = nullptr;
	SDL_Renderer* renderer = nullptr;
	SDL_Texture* texture = nullptr;
	int scale = 1;
	bool fullscreen = false;
};
