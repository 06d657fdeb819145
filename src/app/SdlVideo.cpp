// SDL2's video: start-up, the window with its caption and icon, mode changes and the frame.
#include "app/SdlVideo.h"
#include "graphics/ProgramIcon.h"

#include "graphics/SurfaceSize.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

ui::Point desktopSize(1280, 1024);

constexpr const char* CAPTION = "The Quarzel";
// SDL makes no window wider or taller than this.
constexpr int LARGEST_WINDOW = 16384;

Uint32 FullscreenFlag(bool fullscreen)
{
	return fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
}

} // namespace

int InitialiseVideo()
{
	if (SDL_Init(SDL_INIT_VIDEO) < 0)
	{
		std::fprintf(stderr, "Initializing SDL: %s\n", SDL_GetError());
		return 1;
	}
	std::atexit(SDL_Quit);
	SDL_DisplayMode mode;
	if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
		desktopSize = ui::Point(mode.w, mode.h);
	return 0;
}

ui::Point DesktopSize()
{
	return desktopSize;
}

SdlVideo::~SdlVideo()
{
	Close();
}

void SdlVideo::Close()
{
	if (texture)
		SDL_DestroyTexture(texture);
	if (renderer)
		SDL_DestroyRenderer(renderer);
	if (window)
		SDL_DestroyWindow(window);
	texture = nullptr;
	renderer = nullptr;
	window = nullptr;
}

bool SdlVideo::Open(int newScale, bool newFullscreen)
{
	Close();
	// Enlarged pixels stay sharp squares.
	SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
	window = SDL_CreateWindow(CAPTION, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, SURFACE_WIDTH * newScale,
	                          SURFACE_HEIGHT * newScale, FullscreenFlag(newFullscreen));
	if (!window)
	{
		std::fprintf(stderr, "Opening the window: %s\n", SDL_GetError());
		return false;
	}

	std::vector<std::uint32_t> icon = ProgramIconPixels();
	if (SDL_Surface* iconSurface = SDL_CreateRGBSurfaceWithFormatFrom(
	        icon.data(), PROGRAM_ICON_SIZE, PROGRAM_ICON_SIZE, 32, PROGRAM_ICON_SIZE * 4, SDL_PIXELFORMAT_ARGB8888))
	{
		SDL_SetWindowIcon(window, iconSurface);
		SDL_FreeSurface(iconSurface);
	}

	// No vertical sync: the main loop paces the frames itself.
	renderer = SDL_CreateRenderer(window, -1, 0);
	if (!renderer)
		renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
	if (renderer && SDL_RenderSetLogicalSize(renderer, SURFACE_WIDTH, SURFACE_HEIGHT) == 0)
		texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, SURFACE_WIDTH,
		                            SURFACE_HEIGHT);
	if (!texture)
	{
		std::fprintf(stderr, "Preparing to draw in the window: %s\n", SDL_GetError());
		Close();
		return false;
	}
	scale = newScale;
	fullscreen = newFullscreen;
	SDL_StartTextInput();
	return true;
}

bool SdlVideo::SetVideoMode(int newScale, bool newFullscreen)
{
	if (!window || newScale < 1 || SURFACE_WIDTH * newScale > LARGEST_WINDOW)
	{
		std::fprintf(stderr, "No window of scale %d can be made\n", newScale);
		return false;
	}
	// Leaving full screen comes first, so that the new size applies to the window itself;
	// entering it comes last, so that leaving it later returns to the new size.
	if (fullscreen && !newFullscreen && SDL_SetWindowFullscreen(window, 0) < 0)
	{
		std::fprintf(stderr, "Leaving full screen: %s\n", SDL_GetError());
		return false;
	}
	SDL_SetWindowSize(window, SURFACE_WIDTH * newScale, SURFACE_HEIGHT * newScale);
	if (!fullscreen && newFullscreen && SDL_SetWindowFullscreen(window, FullscreenFlag(true)) < 0)
	{
		std::fprintf(stderr, "Entering full screen: %s\n", SDL_GetError());
		SDL_SetWindowSize(window, SURFACE_WIDTH * scale, SURFACE_HEIGHT * scale);
		return false;
	}
	scale = newScale;
	fullscreen = newFullscreen;
	return true;
}

void SdlVideo::Blit(const pixel* frame)
{
	if (!texture)
		return;
	SDL_UpdateTexture(texture, nullptr, frame, SURFACE_WIDTH * sizeof(pixel));
	SDL_RenderClear(renderer);
	SDL_RenderCopy(renderer, texture, nullptr, nullptr);
	SDL_RenderPresent(renderer);
}
