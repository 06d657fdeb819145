// The copy of one 629 x 424 frame to the window (texture upload, enlargement, present) at
// scale 1 and 2. Without a display it measures SDL's dummy video driver and software
// renderer; with DISPLAY set (for example under Xvfb) the real X11 path.

#include "app/SdlVideo.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

bool VideoStarted()
{
	static const bool started = []
	{
		if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY"))
			setenv("SDL_VIDEODRIVER", "dummy", 1);
		return InitialiseVideo() == 0;
	}();
	return started;
}

void BM_BlitFrame(benchmark::State& state)
{
	if (!VideoStarted())
	{
		state.SkipWithError("no video");
		return;
	}
	int scale = static_cast<int>(state.range(0));
	SdlVideo video;
	if (!video.Open(scale, false))
	{
		state.SkipWithError("no window");
		return;
	}
	std::vector<pixel> frame(629 * 424);
	for (size_t i = 0; i < frame.size(); ++i)
		frame[i] = static_cast<pixel>(i * 2654435761u) & 0xFFFFFF;
	for (auto _ : state)
	{
		video.Blit(frame.data());
		frame[0] ^= 1; // a new frame each time
	}
	SDL_RendererInfo info;
	SDL_GetRendererInfo(video.Renderer(), &info);
	state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + info.name);
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlitFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
