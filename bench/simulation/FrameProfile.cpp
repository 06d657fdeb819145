// The frame benchmark's scenes for a profiler: builds one scene, lets it settle as the
// benchmark does, then steps a fixed number of frames inside ProfiledFrames, so that
//   valgrind --tool=callgrind --toggle-collect=ProfiledFrames build/bench/bench/frame_profile mixed 5
// counts the instructions of exactly those frames (divide by the frame count). Also prints
// the wall time per frame, which on a shared machine is only a rough check.
#include "FrameScenes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace frame_scenes;

// Not inlined, so that the profiler can switch its counting on around it.
[[gnu::noinline]] void ProfiledFrames(Simulation& sim, int frames)
{
	for (int frame = 0; frame < frames; ++frame)
		sim.StepFrame();
}

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf(stderr, "usage: %s dust|water|gas|mixed|paused [frames]\n", argv[0]);
		return 2;
	}
	const char* scene = argv[1];
	const int frames = argc > 2 ? std::atoi(argv[2]) : 5;
	auto sim = std::make_unique<Simulation>();
	Reset(*sim);
	if (!std::strcmp(scene, "dust"))
		SceneDust(*sim);
	else if (!std::strcmp(scene, "water"))
		SceneWater(*sim);
	else if (!std::strcmp(scene, "gas"))
		SceneGas(*sim);
	else if (!std::strcmp(scene, "mixed") || !std::strcmp(scene, "paused"))
		SceneMixed(*sim);
	else
	{
		std::fprintf(stderr, "unknown scene %s\n", scene);
		return 2;
	}
	for (int frame = 0; frame < 40; ++frame)
		sim->StepFrame();
	sim->paused = !std::strcmp(scene, "paused");

	const auto start = std::chrono::steady_clock::now();
	ProfiledFrames(*sim, frames);
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	std::printf("%s: %d frames, %.2f ms per frame, %d particles\n", scene, frames, seconds * 1e3 / frames,
		sim->particleCount);
	Reset(*sim);
	return 0;
}
