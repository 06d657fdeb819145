// Per-frame drawing costs: every window clears or backs its area, fades a backdrop with a
// full-screen blended fill, copies images and draws a few dozen lines of text each frame.
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"

#include <benchmark/benchmark.h>
#include <vector>

// Three of the four cases draw on a Graphics made before the timed loop, so building it is not
// counted. ClobberMemory after a draw makes the compiler treat the pixels as read, so the drawing
// cannot be optimised away. The full-surface cases count pixels as items and the text line counts
// itself as one, so their item rates cannot be compared.
static void BM_FillRectBlendedFullSurface(benchmark::State& state)
{
	Graphics graphics;
	for (auto _ : state)
	{
		graphics.FillRect(0, 0, Graphics::WIDTH, Graphics::HEIGHT, 0, 0, 0, 5);
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * Graphics::WIDTH * Graphics::HEIGHT);
}
BENCHMARK(BM_FillRectBlendedFullSurface);

static void BM_DrawImageOpaqueFullSurface(benchmark::State& state)
{
	Graphics graphics;
	std::vector<pixel> image(Graphics::WIDTH * Graphics::HEIGHT, 0x203040);
	for (auto _ : state)
	{
		graphics.DrawImage(image.data(), 0, 0, Graphics::WIDTH, Graphics::HEIGHT, 255);
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * Graphics::WIDTH * Graphics::HEIGHT);
}
BENCHMARK(BM_DrawImageOpaqueFullSurface);

static void BM_DrawTextLine(benchmark::State& state)
{
	Graphics graphics;
	// The colour switches are a backspace character followed by a letter, so "\bgTemp" holds
	// backspace, g and then the word.
	const char* line = "\bgTemp: \bw22.50C  Pressure: -3.14  Parts: 123456  [sign in] The quick brown fox";
	for (auto _ : state)
	{
		graphics.DrawText(4, 100, line, 255, 255, 255, 200);
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTextLine);

static void BM_TextSize(benchmark::State& state)
{
	// The newline gives the measurement two lines to go through, not just one running width.
	const char* text = "Element paths persist on the screen for a while\nDisplays the life value of elements";
	int width = 0, height = 0;
	for (auto _ : state)
	{
		Graphics::TextSize(text, &width, &height);
		benchmark::DoNotOptimize(width);
	}
}
BENCHMARK(BM_TextSize);
