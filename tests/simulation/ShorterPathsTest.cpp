// The per-particle step's shorter paths for plain elements against the full path: each scene
// is built twice from the same seed and stepped side by side, once with the shortcuts and once
// without, and the two worlds must end the same bit for bit: particles, maps, air, counters and
// the random generator. The scenes lead plain particles through what the shorter paths hand
// back to the full one: transitions, sparks, walls, levelling, fast moves, a gravity field, and
// scripts that change the element table in the middle of a frame.

#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/ScriptHooks.h"
#include "simulation/Simulation.h"

#include "SceneTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace
{

using scene_tools::Fill;
using scene_tools::LayoutRandom;
using scene_tools::Same;
using scene_tools::SameMap;

// [SECTION] Scenes

// Powders, liquids, gases and a solid with room to fall, some of it fast.
void SceneFallingBands(Simulation& sim)
{
	Fill(sim, PT_DUST, 60, 40, 110, 120);
	Fill(sim, PT_SAND, 120, 40, 170, 90);
	Fill(sim, PT_WATR, 180, 60, 240, 140, 330.0f);
	Fill(sim, PT_OIL, 250, 60, 300, 100);
	Fill(sim, PT_GAS, 310, 200, 360, 260);
	Fill(sim, PT_METL, 60, 300, 300, 305, 500.0f);
	Fill(sim, PT_STNE, 400, 30, 430, 60);
	LayoutRandom random{17};
	for (int k = 0; k < 400; ++k)
	{
		const int types[] = {PT_DUST, PT_WATR, PT_SAND, PT_OIL, PT_GAS};
		const int i = sim.CreateParticle(CREATE_ANYWHERE, 400 + random() % 150, 100 + random() % 150, types[k % 5]);
		if (i >= 0)
		{
			sim.particles[i].vx = float(random() % 41 - 20) * 0.4f;
			sim.particles[i].vy = float(random() % 41 - 20) * 0.4f;
		}
	}
	sim.ambientHeat = 1;
}

// A container of water under oil that levels out.
void SceneLevelling(Simulation& sim)
{
	sim.CreateWallBox(100, 100, 103, 300, WL_WALL);
	sim.CreateWallBox(100, 300, 300, 303, WL_WALL);
	sim.CreateWallBox(296, 100, 299, 300, WL_WALL);
	sim.CreateWallBox(196, 100, 199, 270, WL_WALL);
	Fill(sim, PT_WATR, 104, 150, 195, 299);
	Fill(sim, PT_WATR, 200, 270, 295, 299);
	Fill(sim, PT_OIL, 110, 130, 180, 149);
	sim.waterEqualisation = 1;
}

// Plain particles falling into and resting on every kind of wall, half of them powered.
void SceneWalls(Simulation& sim)
{
	const int walls[] = {WL_STREAM, WL_FAN, WL_ALLOWLIQUID, WL_ALLOWPOWDER, WL_ALLOWGAS, WL_EHOLE, WL_DETECT,
		WL_EWALL, WL_ALLOWAIR, WL_GRAV, WL_ALLOWENERGY, WL_WALLELEC, WL_ALLOWALLELEC};
	int x = 20;
	for (int wall : walls)
	{
		sim.CreateWallBox(x, 200, x + 31, 211, wall);
		Fill(sim, PT_SAND, x, 150, x + 9, 190);
		Fill(sim, PT_WATR, x + 10, 150, x + 19, 199);
		Fill(sim, PT_GAS, x + 20, 212, x + 31, 240);
		Fill(sim, PT_METL, x, 220, x + 3, 240);
		x += 44;
	}
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS / 2; ++cx)
			sim.electricityMap[cy][cx] = 12;
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
		{
			sim.fanVelocityX[cy][cx] = 0.3f;
			sim.fanVelocityY[cy][cx] = -0.6f;
		}
	sim.gravityWallChanged = true;
}

// Full pools that settle at once, where a liquid's way along the row is tested at once: water
// and oil against the grid's sides and each other, a row of wall cells, a streamline and a few
// foreign pixels inside them, and a pool only a few pixels wide.
void SceneSettledPools(Simulation& sim)
{
	Fill(sim, PT_WATR, 0, 250, 300, YRES - 1);
	Fill(sim, PT_OIL, 301, 250, XRES - 1, YRES - 1);
	Fill(sim, PT_WATR, 400, 100, 405, 140);
	sim.CreateWallBox(120, 300, 140, 303, WL_WALL);
	sim.CreateWallBox(200, 320, 203, 330, WL_STREAM);
	sim.CreateWallBox(500, 300, 503, 303, WL_ALLOWLIQUID);
	LayoutRandom random{29};
	for (int k = 0; k < 60; ++k)
	{
		const int x = random() % XRES, y = 260 + random() % 120;
		if (const int entry = sim.particleMap[y][x])
			sim.KillParticle(MapIndex(entry));
		sim.CreateParticle(CREATE_ANYWHERE, x, y, k % 2 ? PT_SAND : PT_STNE);
	}
}

// A warm water pool against the grid's sides with salt, rubidium and fire in it, and a few
// such pixels just outside the two-pixel reach of the waters next to them: the waters' update
// is called only where one lies close enough.
void SceneWaterAmongPartners(Simulation& sim)
{
	Fill(sim, PT_WATR, 0, 290, XRES - 1, YRES - 1, 300.0f);
	LayoutRandom random{31};
	const int partners[] = {PT_SALT, PT_RBDM, PT_LRBD, PT_FIRE};
	for (int k = 0; k < 80; ++k)
	{
		const int x = random() % XRES, y = 290 + random() % (YRES - 290);
		if (const int entry = sim.particleMap[y][x])
			sim.KillParticle(MapIndex(entry));
		sim.CreateParticle(CREATE_ANYWHERE, x, y, partners[k % 4]);
	}
	Fill(sim, PT_WATR, 100, 60, 140, 100, 300.0f);
	sim.CreateParticle(CREATE_ANYWHERE, 143, 80, PT_SALT);
	sim.CreateParticle(CREATE_ANYWHERE, 120, 103, PT_RBDM);
}

// Melting metal, freezing and boiling water, gas pressed into oil and oil boiling into gas.
void SceneTransitions(Simulation& sim)
{
	Fill(sim, PT_METL, 50, 300, 90, 340, 1260.0f);
	Fill(sim, PT_WATR, 100, 300, 140, 340, 275.0f);
	Fill(sim, PT_WATR, 150, 300, 190, 340, 371.0f);
	Fill(sim, PT_OIL, 200, 300, 240, 340, 700.0f);
	Fill(sim, PT_GAS, 250, 100, 330, 180);
	Fill(sim, PT_DUST, 340, 300, 380, 340, 900.0f);
	for (int cy = 25; cy < 45; ++cy)
		for (int cx = 62; cx < 83; ++cx)
			sim.airPressure[cy][cx] = 60.0f;
	sim.ambientHeat = 1;
}

// Hot oil and water whose temperature transitions name types past either end of the table, as
// a script may set them: neither makes a transition.
void SceneTargetsPastTable(Simulation& sim)
{
	Fill(sim, PT_OIL, 40, 200, 120, 260, 900.0f);
	Fill(sim, PT_WATR, 140, 200, 220, 260, 500.0f);
	Fill(sim, PT_WATR, 240, 200, 320, 260, 200.0f);
	sim.elements[PT_OIL].HighTemperatureTransition = 65536 + PT_WATR;
	sim.elements[PT_WATR].HighTemperatureTransition = -65536 + PT_DUST;
	sim.elements[PT_WATR].LowTemperatureTransition = PT_NUM + PT_DUST;
}

// Lone particles and blobs of plain elements at temperatures the clamp keeps and those it
// changes or must leave alone: both zeros, the ends of the range and just past them, negative
// and huge values, infinities and NaN; the lone ones take the clamp wherever the conduct draw
// fails them.
void SceneTemperaturesAtTheEnds(Simulation& sim)
{
	const float temperatures[] = {0.0f, -0.0f, std::nextafter(0.0f, -1.0f), std::nextafter(0.0f, 1.0f), -5.0f,
		MAX_TEMP, std::nextafter(MAX_TEMP, 0.0f), std::nextafter(MAX_TEMP, 2 * MAX_TEMP), 1e9f, -1e9f,
		INFINITY, -INFINITY, NAN, -NAN};
	const int types[] = {PT_DUST, PT_STNE, PT_GAS, PT_OIL, PT_BRCK};
	int slot = 0;
	for (float temp : temperatures)
		for (int t : types)
		{
			const int x = 20 + (slot % 40) * 14, y = 40 + (slot / 40) * 40;
			++slot;
			const int lone = sim.CreateParticle(CREATE_ANYWHERE, x, y, t);
			if (lone >= 0)
				sim.particles[lone].temp = temp;
			Fill(sim, t, x, y + 10, x + 5, y + 15);
			for (int py = y + 10; py <= y + 15; ++py)
				for (int px = x; px <= x + 5; ++px)
					if (const int entry = sim.particleMap[py][px])
						sim.particles[MapIndex(entry)].temp = temp;
		}
}

// Elements that change under pressure, in cells whose pressure lies below, between and above
// their thresholds, and a Newtonian field that presses them in some cells and not in others.
void ScenePressureThresholds(Simulation& sim)
{
	Fill(sim, PT_GAS, 20, 40, 160, 140);
	Fill(sim, PT_BRCK, 180, 40, 300, 140);
	Fill(sim, PT_PSTS, 320, 40, 440, 140);
	Fill(sim, PT_PSTE, 460, 40, 580, 140);
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
		{
			sim.airPressure[cy][cx] = float(cx % 9 - 4) * 2.5f;
			sim.gravity->fieldX[cy][cx] = float(cx % 7) * 0.15f - 0.45f;
			sim.gravity->fieldY[cy][cx] = float(cy % 6) * 0.24f - 0.6f;
		}
	sim.gravity->enabled = true;
}

// Conductors at cell edges next to powered cells turn to sparks.
void SceneSparks(Simulation& sim)
{
	Fill(sim, PT_METL, 40, 40, 240, 60);
	Fill(sim, PT_WATR, 40, 100, 240, 130);
	for (int cy = 10; cy < 40; cy += 3)
		for (int cx = 10; cx < 60; cx += 2)
			sim.electricityMap[cy][cx] = 12;
}

// A fixed field written where the worker publishes it, so that both runs feel the same one.
void WriteNewtonianField(Simulation& sim)
{
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			sim.gravity->fieldX[y][x] = float(XCELLS / 2 - x) * 0.005f;
			sim.gravity->fieldY[y][x] = float(YCELLS / 2 - y) * 0.007f;
		}
	sim.gravity->enabled = true;
}

void SceneNewtonianField(Simulation& sim)
{
	SceneFallingBands(sim);
	WriteNewtonianField(sim);
}

// Settled pools in the field, where the liquids search across the gravity.
void ScenePoolsInNewtonianField(Simulation& sim)
{
	SceneSettledPools(sim);
	WriteNewtonianField(sim);
}

// Settled pools in a field that points straight down or up the columns in most cells, with
// bands of cells where it is too weak to follow, points the other way or leans sideways; and
// columns of water whose positions lie just short of the next pixel, where a step of one
// pixel along the row across x = 256 rounds into the pixel after it, beside an empty slit
// that only a walk with those steps reaches; and an unpowered E-hole in the water, which a
// walk's try lets the water enter.
void ScenePoolsInStraightField(Simulation& sim)
{
	SceneSettledPools(sim);
	sim.CreateWallBox(40, 330, 47, 337, WL_EHOLE);
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			float sideways = 0, down = float(y % 5) * 0.01f;
			if (x % 9 == 4)
				sideways = 0.02f;
			else if (x % 11 == 3)
				down = -0.3f;
			else if (x % 13 == 6)
				down = -0.1f;
			else if (x % 17 == 8)
				down = -0.09995f;
			sim.gravity->fieldX[y][x] = sideways;
			sim.gravity->fieldY[y][x] = down;
		}
	sim.gravity->enabled = true;
	for (int y = 250; y < YRES; ++y)
		for (int x = 240; x < 272; ++x)
			if (const int entry = sim.particleMap[y][x])
				sim.particles[MapIndex(entry)].x = std::nextafter(float(x) + 0.5f, 0.0f);
	for (int y = 300; y < 360; ++y)
		if (const int entry = sim.particleMap[y][266])
			sim.KillParticle(MapIndex(entry));
}

void SceneGravityOff(Simulation& sim)
{
	SceneNewtonianField(sim);
	sim.gravityMode = 1;
}

// One blob of every element with the ordinary rules.
void SceneZoo(Simulation& sim)
{
	int slot = 0;
	for (int t = 1; t < PT_NUM; ++t)
	{
		if (!sim.elements[t].Enabled || t == PT_STKM || t == PT_STKM2 || t == PT_FIGH || t == PT_LIGH)
			continue;
		const int x = 20 + (slot % 28) * 21, y = 20 + (slot / 28) * 50;
		Fill(sim, t, x, y, x + 6, y + 6);
		++slot;
	}
	sim.ambientHeat = 1;
}

// A script behaviour of BRCK that changes plain elements in the middle of each frame, and one
// of SAND, which takes SAND off the shorter path.
int ChangeElementsMidFrame(Simulation* sim, int i, int, int, int, int, Particle*, int (*)[XRES])
{
	if (sim->particles[i].type == PT_BRCK && (i + sim->frameCount) % 7 == 0)
	{
		Element& dust = sim->elements[PT_DUST];
		dust.Gravity = dust.Gravity > 0 ? -0.2f : 0.1f;
		sim->elements[PT_WATR].Loss = sim->frameCount % 2 ? 0.5f : 0.95f;
		sim->elements[PT_OIL].HighTemperature = sim->frameCount % 3 ? 10000.0f : 300.0f;
		sim->elements[PT_GAS].Diffusion = sim->frameCount % 2 ? 0.0f : 0.75f;
	}
	if (sim->particles[i].type == PT_SAND)
		sim->particles[i].vx += 0.05f;
	return 0;
}

ScriptHooks& MidFrameHooks()
{
	static ScriptHooks hooks = [] {
		ScriptHooks made;
		made.LuaElementUpdateModes[PT_BRCK] = SCRIPT_UPDATE_AFTER;
		made.LuaElementUpdateModes[PT_SAND] = SCRIPT_UPDATE_AFTER;
		made.LuaRunElementUpdate = ChangeElementsMidFrame;
		return made;
	}();
	return hooks;
}

void SceneScriptChangesElements(Simulation& sim)
{
	// Bricks spread over the array among the particles they change.
	LayoutRandom random{23};
	for (int k = 0; k < 60; ++k)
		sim.CreateParticle(CREATE_ANYWHERE, 20 + random() % 560, 20 + random() % 10, PT_BRCK);
	SceneFallingBands(sim);
	Fill(sim, PT_BRCK, 20, 340, 300, 345);
	sim.scriptHooks = &MidFrameHooks();
}

// An update of DUST, OIL and GAS that turns some of their particles into the next of the three,
// a powder into a liquid, a liquid into a gas and a gas into a powder, which then move in the
// same step as their new element does.
int ChangeKindInUpdate(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int (*)[XRES])
{
	if ((i + sim->frameCount) % 5 != 0)
		return 0;
	const int type = parts[i].type;
	sim->ChangeParticleType(i, x, y, type == PT_DUST ? PT_OIL : type == PT_OIL ? PT_GAS : PT_DUST);
	return 0;
}

void SceneUpdateChangesKind(Simulation& sim)
{
	SceneFallingBands(sim);
	for (int t : {PT_DUST, PT_OIL, PT_GAS})
		sim.elements[t].Update = ChangeKindInUpdate;
}

struct PathScene
{
	const char* name;
	void (*build)(Simulation&);
	int frames;
};

void PrintTo(const PathScene& scene, std::ostream* out)
{
	*out << scene.name;
}

const PathScene PATH_SCENES[] = {
	{"FallingBands", SceneFallingBands, 30},
	{"Levelling", SceneLevelling, 30},
	{"Walls", SceneWalls, 30},
	{"SettledPools", SceneSettledPools, 20},
	{"WaterAmongPartners", SceneWaterAmongPartners, 30},
	{"Transitions", SceneTransitions, 30},
	{"TargetsPastTable", SceneTargetsPastTable, 20},
	{"PressureThresholds", ScenePressureThresholds, 20},
	{"TemperaturesAtTheEnds", SceneTemperaturesAtTheEnds, 10},
	{"Sparks", SceneSparks, 20},
	{"NewtonianField", SceneNewtonianField, 25},
	{"PoolsInNewtonianField", ScenePoolsInNewtonianField, 15},
	{"PoolsInStraightField", ScenePoolsInStraightField, 15},
	{"GravityOff", SceneGravityOff, 20},
	{"Zoo", SceneZoo, 25},
	{"ScriptChangesElements", SceneScriptChangesElements, 25},
	{"UpdateChangesKind", SceneUpdateChangesKind, 20},
};

// [SECTION] The comparison

std::unique_ptr<Simulation> Build(const PathScene& scene, bool shortcuts)
{
	auto sim = std::make_unique<Simulation>();
	sim->plainShortcuts = shortcuts;
	sim->rng.Seed(4242);
	sim->SetEdgeMode(1);
	scene.build(*sim);
	return sim;
}

class ShorterPaths : public testing::TestWithParam<PathScene>
{
};

TEST_P(ShorterPaths, GiveTheFullPathsWorld)
{
	const PathScene& scene = GetParam();
	auto shorter = Build(scene, true);
	auto full = Build(scene, false);
	for (int frame = 0; frame < scene.frames; ++frame)
	{
		shorter->StepFrame();
		full->StepFrame();
		ASSERT_TRUE(Same(shorter->rng.GetState(), full->rng.GetState())) << "the draws part at frame " << frame;
	}
	EXPECT_TRUE(Same(shorter->particles, full->particles)) << "particle array";
	EXPECT_TRUE(Same(shorter->particleMap, full->particleMap)) << "particle map";
	EXPECT_TRUE(Same(shorter->photonMap, full->photonMap)) << "photon map";
	EXPECT_TRUE(SameMap(shorter->airVelocityX, full->airVelocityX)) << "air velocity";
	EXPECT_TRUE(SameMap(shorter->airVelocityY, full->airVelocityY)) << "air velocity";
	EXPECT_TRUE(SameMap(shorter->airPressure, full->airPressure)) << "pressure";
	EXPECT_TRUE(SameMap(shorter->airHeat, full->airHeat)) << "air heat";
	EXPECT_TRUE(Same(shorter->electricityMap, full->electricityMap)) << "electricity";
	EXPECT_TRUE(Same(shorter->elementCount, full->elementCount)) << "element counts";
	EXPECT_EQ(shorter->lastActiveParticle, full->lastActiveParticle);
	EXPECT_EQ(shorter->firstFreeParticle, full->firstFreeParticle);
	EXPECT_EQ(shorter->particleCount, full->particleCount);
	for (int t = 0; t < PT_NUM; ++t)
	{
		EXPECT_EQ(shorter->elements[t].Gravity, full->elements[t].Gravity) << "element " << t;
		EXPECT_EQ(shorter->elements[t].Loss, full->elements[t].Loss) << "element " << t;
	}
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShorterPaths, testing::ValuesIn(PATH_SCENES),
	[](const testing::TestParamInfo<PathScene>& info) { return std::string(info.param.name); });

// The scenes would prove nothing if the shorter paths were never taken.
TEST(ShorterPathsTaken, CommonElementsArePlainAndSpecialOnesAreNot)
{
	auto sim = std::make_unique<Simulation>();
	sim->StepFrame();
	EXPECT_TRUE(sim->IsPlainElement(PT_DUST));
	EXPECT_TRUE(sim->IsPlainElement(PT_WATR));
	EXPECT_TRUE(sim->IsPlainElement(PT_GAS));
	EXPECT_TRUE(sim->IsPlainElement(PT_METL));
	EXPECT_FALSE(sim->IsPlainElement(PT_LIFE));
	EXPECT_FALSE(sim->IsPlainElement(PT_ICEI));
	EXPECT_FALSE(sim->IsPlainElement(PT_PHOT));
	sim->plainShortcuts = false;
	sim->StepFrame();
	EXPECT_FALSE(sim->IsPlainElement(PT_DUST));
}

} // namespace
