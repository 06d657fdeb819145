// The frame benchmark's scenes for a profiler: builds one scene, lets it settle as the
// benchmark does, then steps a fixed number of frames inside ProfiledFrames, so that
//   valgrind --tool=callgrind --toggle-collect=ProfiledFrames build/bench/bench/frame_profile mixed 5
// counts the instructions of exactly those frames (divide by the frame count). Also prints
// the wall time per frame, which on a shared machine is only a rough check, and a hash of the
// particle array and the particle map afterwards, so that two builds can be compared on the
// full grid (except "mixed", whose gravity worker hands over its field whenever it is done).
#include "FrameScenes.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace frame_scenes;

namespace
{
uint64_t HashBytes(const void* data, size_t size, uint64_t hash)
{
	const unsigned char* bytes = static_cast<const unsigned char*>(data);
	for (size_t k = 0; k < size; ++k)
		hash = (hash ^ bytes[k]) * 0x100000001B3ULL;
	return hash;
}
} // namespace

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
	uint64_t hash = HashBytes(sim->particles, sizeof sim->particles, 0xCBF29CE484222325ULL);
	hash = HashBytes(sim->particleMap, sizeof sim->particleMap, hash);
	std::printf("%s: %d frames, %.2f ms per frame, %d particles, state %016llx\n", scene, frames,
		seconds * 1e3 / frames, sim->particleCount, static_cast<unsigned long long>(hash));
	Reset(*sim);
	return 0;
}
