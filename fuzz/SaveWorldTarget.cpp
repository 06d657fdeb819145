// Fuzz target: what a save holds, run. Input that begins with a save's magic (QZS, "fuC", QZv)
// is a save file; any other input is four header bytes and a document, packed as the document
// target packs them. A save that reads is drawn by the save renderer as a thumbnail (how
// downloaded saves reach the element code), placed into a Simulation with its settings,
// stepped a few frames and drawn in a render preset after each, and saved again: the world's
// save must write and read back. Undefined behaviour anywhere on the way stops the fuzzer.

#include "DocumentFile.h"

#include "client/GameSave.h"
#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/renderer/SaveRenderer.h"
#include "simulation/AirField.h"
#include "simulation/Simulation.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

constexpr int FRAMES = 3;

bool StartsWithMagic(const uint8_t* data, size_t size)
{
	if (size < 3)
		return false;
	auto is = [&](const char* magic) { return data[0] == magic[0] && data[1] == magic[1] && data[2] == magic[2]; };
	return is("QZS") || is("fuC") || is("QZv");
}

// One world for every input (a Simulation is tens of megabytes and builds its catalogue),
// brought back to the same state before each, so that an input does what it does alone.
struct World
{
	Simulation sim;
	Graphics graphics;
	Renderer renderer{&graphics, &sim};

	void Reset(const GameSave& save)
	{
		sim.edgeMode = 0;
		sim.Clear();
		sim.rng.Seed(RandomGenerator::DefaultSeed);
		sim.frameCount = 0;
		sim.lightningBudget = 0;
		sim.paused = 0;
		sim.framesToStep = 0;
		sim.ambientHeat = 0;
		// The settings a save carries, as the game screen applies them; Newtonian gravity
		// (a worker thread) stays off so that every run of an input is the same.
		sim.legacyHeat = save.legacyEnable;
		sim.waterEqualisation = save.waterEEnabled;
		sim.gravityMode = save.gravityMode;
		sim.air->airMode = save.airMode;
		renderer.ClearAccumulatedEffects();
	}
};

World& TheWorld()
{
	static World* world = new World; // never destroyed: the fuzzer may exit from anywhere
	return *world;
}

void Run(const uint8_t* data, size_t size)
{
	std::unique_ptr<GameSave> save;
	try
	{
		save = std::make_unique<GameSave>(data, size);
	}
	catch (const ParseException&)
	{
		return;
	}

	// The thumbnail, from a copy as the thumbnail worker gets one; the fire frames only draw the
	// same particles again, and cost, so only some inputs have them.
	GameSave copy(*save);
	std::unique_ptr<Thumbnail> thumbnail = SaveRenderer::Instance().Render(&copy, size % 3 == 0, size % 8 == 0);
	if (!thumbnail)
		std::abort(); // a save that was read always loads

	World& world = TheWorld();
	world.Reset(*save);
	world.sim.Load(save.get());
	const Renderer& renderer = world.renderer;
	for (int frame = 0; frame < FRAMES; frame++)
	{
		world.sim.StepFrame();
		const RenderPreset& preset = renderer.presets[(size + frame) % Renderer::PRESET_COUNT];
		world.renderer.SetRenderModes(preset.renderModes);
		world.renderer.SetDisplayModes(preset.displayModes);
		world.renderer.SetColourMode(preset.colourMode);
		world.renderer.ClearFrame();
		world.renderer.Render();
	}

	std::unique_ptr<GameSave> saved = world.sim.Save();
	std::vector<unsigned char> file = saved->Serialise();
	if (file.empty())
		std::abort();
	try
	{
		GameSave again(file.data(), file.size());
	}
	catch (const ParseException&)
	{
		std::abort(); // our own output always reads
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (StartsWithMagic(data, size))
		Run(data, size);
	else
	{
		std::vector<uint8_t> file = PackDocument(data, size);
		if (!file.empty())
			Run(file.data(), file.size());
	}
	return 0;
}
