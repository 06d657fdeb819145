// Frame equivalence: a set of varied scenes stepped for some frames, with a hash of the whole
// world compared against hashes recorded from a known-good build. The frame code is tuned for
// speed; every such change must leave the outcome bit for bit the same (particles, maps, air,
// gravity, counters and the random generator), and this is the check that it does.
//
// When a change is meant to alter the outcome (an element's behaviour, a fixed fault), run
//   QUARZEL_RECORD_FRAME_HASHES=1 build/sanitize/tests/simulation/simulation_tests
//       --gtest_filter='FrameEquivalence*'
// on the new code and paste the printed table over the one below, after checking that the
// frame code itself is unchanged in that commit.
//
// Index:
// [SECTION] Hashing the world
// [SECTION] Scenes
// [SECTION] Recorded hashes
// [SECTION] The check

#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace
{

// [SECTION] Hashing the world

// FNV-style mixing over 64-bit words (and the remaining bytes): order-sensitive and fast
// enough for the whole particle array under the sanitizers.
class WorldHash
{
public:
	void Add(const void* data, size_t size)
	{
		const unsigned char* bytes = static_cast<const unsigned char*>(data);
		size_t k = 0;
		for (; k + 8 <= size; k += 8)
		{
			uint64_t word;
			std::memcpy(&word, bytes + k, 8);
			Mix(word);
		}
		for (; k < size; ++k)
			Mix(bytes[k]);
		Mix(size);
	}
	template <typename T>
	void AddValue(const T& value)
	{
		Add(&value, sizeof value);
	}
	uint64_t Value() const { return state; }

private:
	void Mix(uint64_t word)
	{
		state ^= word;
		state *= 0x100000001B3ULL;
		state ^= state >> 29;
	}
	uint64_t state = 0xCBF29CE484222325ULL;
};

constexpr size_t CELL_MAP_FLOATS = size_t(XCELLS) * YCELLS;

// The four parts of the world, hashed apart so that a mismatch says where it lies.
struct WorldHashes
{
	uint64_t particles; // the whole particle array, free slots included
	uint64_t maps;      // particle, photon and count maps
	uint64_t fields;    // air, gravity, walls, electricity, fans
	uint64_t counters;  // the random generator, counts, live range, frame state
};

WorldHashes HashWorld(const Simulation& sim)
{
	WorldHashes result{};
	{
		WorldHash hash;
		hash.Add(sim.particles, sizeof sim.particles);
		result.particles = hash.Value();
	}
	{
		WorldHash hash;
		hash.Add(sim.particleMap, sizeof sim.particleMap);
		hash.Add(sim.photonMap, sizeof sim.photonMap);
		hash.Add(sim.particleCountMap, sizeof sim.particleCountMap);
		result.maps = hash.Value();
	}
	{
		WorldHash hash;
		for (const float* map : {&sim.airVelocityX[0][0], &sim.airVelocityY[0][0], &sim.airPressure[0][0],
				 &sim.airHeat[0][0], &sim.gravityX[0][0], &sim.gravityY[0][0], &sim.gravityMass[0][0]})
			hash.Add(map, CELL_MAP_FLOATS * sizeof(float));
		hash.Add(sim.air->blockAir, sizeof sim.air->blockAir);
		hash.Add(sim.air->blockAirHeat, sizeof sim.air->blockAirHeat);
		hash.Add(sim.wallMap, sizeof sim.wallMap);
		hash.Add(sim.electricityMap, sizeof sim.electricityMap);
		hash.Add(sim.fanVelocityX, sizeof sim.fanVelocityX);
		hash.Add(sim.fanVelocityY, sizeof sim.fanVelocityY);
		result.fields = hash.Value();
	}
	{
		WorldHash hash;
		hash.AddValue(sim.rng.GetState());
		hash.Add(sim.elementCount, sizeof sim.elementCount);
		for (int value : {sim.lastActiveParticle, sim.firstFreeParticle, sim.particleCount, sim.frameCount,
				 sim.lightningBudget, sim.empFlash, sim.golTimer, sim.golCount, sim.wirelessRefresh,
				 sim.forcePileUpCheck, sim.sandColour, sim.sandColourPhase, sim.ppipChanged,
				 int(sim.recountElements)})
			hash.AddValue(value);
		hash.Add(sim.wireless, sizeof sim.wireless);
		hash.Add(sim.golGrid, sizeof sim.golGrid);
		hash.Add(sim.golNeighbours, sizeof sim.golNeighbours);
		hash.Add(sim.portalStore, sizeof sim.portalStore);
		result.counters = hash.Value();
	}
	return result;
}

// What changes from frame to frame, cheap enough to fold in after every frame: a divergence
// that later evens out still shows.
uint64_t HashFrame(const Simulation& sim)
{
	WorldHash hash;
	hash.Add(sim.particles, sizeof(Particle) * size_t(sim.lastActiveParticle + 1));
	hash.AddValue(sim.rng.GetState());
	hash.AddValue(sim.lastActiveParticle);
	hash.AddValue(sim.particleCount);
	return hash.Value();
}

// [SECTION] Scenes

// Scenes draw their random layouts from their own generator, so that building a scene never
// depends on the simulation's draws.
struct SceneRandom
{
	uint32_t state;
	int operator()()
	{
		state = state * 1103515245u + 12345u;
		return int((state >> 16) & 0x7FFF);
	}
};

void Fill(Simulation& sim, int type, int x1, int y1, int x2, int y2)
{
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
			sim.CreateParticle(CREATE_ANYWHERE, x, y, type);
}

void SetTemperature(Simulation& sim, int x1, int y1, int x2, int y2, float temp)
{
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
			if (int entry = sim.particleMap[y][x])
				sim.particles[MapIndex(entry)].temp = temp;
}

int Place(Simulation& sim, int type, int x, int y, float vx = 0, float vy = 0)
{
	const int i = sim.CreateParticle(CREATE_ANYWHERE, x, y, type);
	if (i >= 0 && (vx != 0 || vy != 0))
	{
		sim.particles[i].vx = vx;
		sim.particles[i].vy = vy;
	}
	return i;
}

// A Newtonian field without the worker thread, so that it is the same in every run: the
// field is written where the worker would publish it and the hand-over finds the worker never
// ready. The flag makes the frame take its "Newtonian gravity on" paths.
struct FixedNewtonianGravity
{
	Simulation& sim;
	explicit FixedNewtonianGravity(Simulation& sim) : sim(sim)
	{
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
			{
				sim.gravity->fieldX[y][x] = float(XCELLS / 2 - x) * 0.004f;
				sim.gravity->fieldY[y][x] = float(YCELLS / 2 - y) * 0.006f;
			}
		sim.gravity->enabled = true;
	}
	~FixedNewtonianGravity() { sim.gravity->enabled = false; }
};

void SceneSettledDust(Simulation& sim)
{
	Fill(sim, PT_DUST, 100, 230, 299, 379);
	Fill(sim, PT_DUST, 150, 100, 200, 140);
}

void SceneWaterPool(Simulation& sim)
{
	Fill(sim, PT_WATR, 300, 150, 499, 269);
	Fill(sim, PT_WATR, 300, 340, 499, 379);
}

void SceneGas(Simulation& sim)
{
	Fill(sim, PT_GAS, 230, 120, 380, 270);
	// A pile of particles on one pixel, for the pile-up check.
	for (int k = 0; k < 40; ++k)
		Place(sim, PT_DUST, 100, 100);
}

void SceneMixed(Simulation& sim)
{
	Fill(sim, PT_DUST, 100, 200, 159, 379);
	Fill(sim, PT_WATR, 160, 200, 219, 379);
	SetTemperature(sim, 160, 200, 219, 379, 350.0f);
	Fill(sim, PT_METL, 220, 200, 279, 379);
	SetTemperature(sim, 220, 200, 279, 379, 600.0f);
	Fill(sim, PT_GAS, 280, 200, 339, 379);
	SetTemperature(sim, 280, 200, 339, 379, 250.0f);
	SceneRandom random{7};
	for (int y = 100; y < 140; ++y)
		for (int x = 400; x < 440; ++x)
			if (random() % 3 == 0)
				Place(sim, PT_LIFE, x, y);
	sim.ambientHeat = 1;
}

void SceneWalls(Simulation& sim)
{
	const int walls[] = {WL_WALLELEC, WL_EWALL, WL_DETECT, WL_STREAM, WL_FAN, WL_ALLOWLIQUID, WL_DESTROYALL,
		WL_WALL, WL_ALLOWAIR, WL_ALLOWPOWDER, WL_ALLOWALLELEC, WL_EHOLE, WL_ALLOWGAS, WL_GRAV, WL_ALLOWENERGY};
	int x = 20;
	for (int wall : walls)
	{
		sim.CreateWallBox(x, 200, x + 27, 215, wall);
		Fill(sim, PT_DUST, x, 100, x + 8, 140);
		Fill(sim, PT_WATR, x + 9, 100, x + 17, 140);
		Fill(sim, PT_GAS, x + 18, 230, x + 27, 260);
		for (int k = 0; k < 6; ++k)
			Place(sim, PT_PHOT, x + 4 * k, 180, 0.5f, 3.0f);
		// Fast particles, whose path is sampled through the walls.
		Place(sim, PT_DUST, x + 2, 170, 0.3f, 9.0f);
		Place(sim, PT_BRCK, x + 5, 240, 0.0f, -7.5f);
		x += 38;
	}
	// Half of the electric walls powered.
	for (int cx = 0; cx < XCELLS / 2; ++cx)
		for (int cy = 0; cy < YCELLS; ++cy)
			sim.electricityMap[cy][cx] = 10;
	sim.gravityWallChanged = true;
}

void SceneFans(Simulation& sim)
{
	sim.CreateWallBox(200, 150, 223, 229, WL_FAN);
	for (int cy = 150 / CELL; cy <= 229 / CELL; ++cy)
		for (int cx = 200 / CELL; cx <= 223 / CELL; ++cx)
		{
			sim.fanVelocityX[cy][cx] = 0.6f;
			sim.fanVelocityY[cy][cx] = -0.2f;
		}
	Fill(sim, PT_GAS, 100, 150, 190, 230);
	Fill(sim, PT_DUST, 240, 150, 300, 200);
	Fill(sim, PT_SMKE, 320, 100, 360, 140);
	for (int cy = 20; cy < 40; ++cy)
		for (int cx = 100; cx < 120; ++cx)
			sim.airPressure[cy][cx] = 4.0f;
}

void ScenePhotons(Simulation& sim)
{
	Fill(sim, PT_GLAS, 300, 100, 340, 300);
	Fill(sim, PT_FILT, 360, 100, 365, 300);
	Fill(sim, PT_BMTL, 380, 100, 385, 200);
	Fill(sim, PT_METL, 380, 201, 385, 300);
	Fill(sim, PT_INVIS, 400, 100, 405, 300);
	Fill(sim, PT_GLOW, 420, 100, 425, 300);
	SetTemperature(sim, 420, 100, 425, 300, 500.0f);
	Fill(sim, PT_WATR, 440, 250, 500, 379);
	Fill(sim, PT_PSCN, 520, 100, 525, 200);
	Fill(sim, PT_NSCN, 526, 100, 530, 200);
	Fill(sim, PT_PLUT, 100, 300, 130, 330);
	SceneRandom random{11};
	for (int k = 0; k < 300; ++k)
	{
		const int y = 100 + random() % 200;
		Place(sim, PT_PHOT, 200 + random() % 60, y, 3.0f, float(random() % 7 - 3) * 0.4f);
	}
	for (int k = 0; k < 60; ++k)
		Place(sim, PT_NEUT, 150 + random() % 40, 200 + random() % 40);
	for (int k = 0; k < 40; ++k)
		Place(sim, PT_ELEC, 200 + random() % 40, 320 + random() % 30);
}

void SceneSparks(Simulation& sim)
{
	Fill(sim, PT_METL, 100, 200, 400, 201);
	Fill(sim, PT_PSCN, 401, 200, 420, 201);
	Fill(sim, PT_NSCN, 421, 200, 440, 201);
	Fill(sim, PT_METL, 441, 200, 500, 201);
	Fill(sim, PT_WATR, 200, 150, 260, 199);
	sim.CreateWallBox(100, 220, 300, 223, WL_WALLELEC);
	sim.CreateWallBox(300, 220, 320, 223, WL_DETECT);
	Fill(sim, PT_METL, 100, 216, 300, 219);
	for (int x : {100, 101, 250})
	{
		const int entry = sim.particleMap[200][x];
		if (entry)
		{
			sim.ChangeParticleType(MapIndex(entry), x, 200, PT_SPRK);
			sim.particles[MapIndex(entry)].life = 4;
			sim.particles[MapIndex(entry)].ctype = PT_METL;
		}
	}
	sim.electricityMap[220 / CELL][100 / CELL] = 12;
}

void SceneLevelling(Simulation& sim)
{
	// A U-tube: water stands high on the left and flows under the middle wall.
	sim.CreateWallBox(100, 100, 103, 360, WL_WALL);
	sim.CreateWallBox(100, 360, 400, 363, WL_WALL);
	sim.CreateWallBox(396, 100, 399, 360, WL_WALL);
	sim.CreateWallBox(248, 100, 251, 330, WL_WALL);
	Fill(sim, PT_WATR, 104, 150, 247, 359);
	Fill(sim, PT_WATR, 252, 330, 395, 359);
	Fill(sim, PT_OIL, 120, 120, 200, 149);
	sim.waterEqualisation = 1;
}

void SceneRadialGravity(Simulation& sim)
{
	SceneRandom random{3};
	const int types[] = {PT_DUST, PT_WATR, PT_GAS, PT_SAND, PT_OIL};
	for (int k = 0; k < 4000; ++k)
		Place(sim, types[random() % 5], 20 + random() % 570, 20 + random() % 340);
	sim.gravityMode = 2;
}

void SceneLegacyHeat(Simulation& sim)
{
	Fill(sim, PT_WATR, 100, 250, 200, 379);
	Fill(sim, PT_LAVA, 201, 300, 260, 379);
	Fill(sim, PT_ICEI, 261, 300, 320, 379);
	Fill(sim, PT_PLNT, 321, 300, 360, 379);
	Fill(sim, PT_FIRE, 321, 280, 360, 299);
	Fill(sim, PT_OIL, 361, 300, 400, 379);
	sim.legacyHeat = 1;
}

void ScenePressure(Simulation& sim)
{
	Fill(sim, PT_DUST, 100, 100, 200, 200);
	Fill(sim, PT_WATR, 210, 100, 300, 200);
	Fill(sim, PT_GUNP, 310, 100, 350, 140);
	Fill(sim, PT_STNE, 360, 100, 400, 140);
	Fill(sim, PT_BMTL, 410, 100, 450, 140);
	Fill(sim, PT_GAS, 310, 200, 400, 260);
	for (int cy = 20; cy < 40; ++cy)
		for (int cx = 60; cx < 120; ++cx)
			sim.airPressure[cy][cx] = cx < 90 ? 30.0f : -30.0f;
	SceneRandom random{5};
	for (int i = 0; i <= sim.lastActiveParticle; ++i)
		if (sim.particles[i].type == PT_DUST)
		{
			sim.particles[i].vx = float(random() % 21 - 10) * 0.3f;
			sim.particles[i].vy = float(random() % 21 - 10) * 0.3f;
		}
	sim.gravityMode = 1;
}

void SceneHeatTransitions(Simulation& sim)
{
	Fill(sim, PT_ICEI, 100, 300, 150, 379);
	Fill(sim, PT_LAVA, 151, 300, 200, 379);
	Fill(sim, PT_SNOW, 201, 300, 250, 379);
	Fill(sim, PT_METL, 251, 300, 300, 379);
	SetTemperature(sim, 251, 300, 300, 379, 2000.0f);
	Fill(sim, PT_WATR, 301, 300, 350, 379);
	Fill(sim, PT_SLTW, 351, 300, 400, 379);
	SetTemperature(sim, 351, 300, 400, 379, 420.0f);
	Fill(sim, PT_WTRV, 401, 300, 450, 379);
	SetTemperature(sim, 401, 300, 450, 379, 300.0f);
	Fill(sim, PT_HSWC, 451, 300, 480, 379);
	Fill(sim, PT_GEL, 481, 300, 520, 379);
	Fill(sim, PT_LNTG, 521, 300, 560, 379);
	for (int i = 0; i <= sim.lastActiveParticle; ++i)
	{
		Particle& part = sim.particles[i];
		if (part.type == PT_LAVA)
			part.ctype = (i % 3 == 0) ? PT_THRM : (i % 3 == 1 ? PT_SAND : 0);
		if (part.type == PT_GEL)
			part.tmp = i % 100;
		if (part.type == PT_HSWC)
			part.life = i % 11;
	}
	sim.ambientHeat = 1;
}

void SceneVoidEdges(Simulation& sim)
{
	sim.SetEdgeMode(0);
	Fill(sim, PT_DUST, 4, 300, 100, 379);
	Fill(sim, PT_WATR, 500, 300, 607, 379);
	SceneRandom random{9};
	for (int k = 0; k < 500; ++k)
		Place(sim, PT_SAND, 150 + random() % 300, 10 + random() % 200, float(random() % 41 - 20) * 0.5f,
			float(random() % 41 - 20) * 0.5f);
}

// One blob of every element but the stick figures, for the odd pairs of the move rules.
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

// The element table changed by a script between frames (with the move table rebuilt, as the
// script host does): nothing the frame keeps about the elements may go stale.
void SceneTableChanged(Simulation& sim)
{
	SceneMixed(sim);
	// Photons that will lose their energy bit and fall like a powder, some of them into an
	// electric hole, where a blocked move may still pass.
	sim.CreateWallBox(440, 300, 479, 319, WL_EHOLE);
	Fill(sim, PT_DUST, 440, 320, 479, 340);
	for (int x = 440; x < 480; x += 2)
		for (int y = 250; y < 290; y += 3)
			Place(sim, PT_PHOT, x, y);
}
void ChangeTable(Simulation& sim)
{
	sim.elements[PT_DUST].Falldown = 2;
	sim.elements[PT_DUST].Weight = 5;
	sim.elements[PT_DUST].HeatConduct = 0;
	sim.elements[PT_WATR].Loss = 0.5f;
	sim.elements[PT_WATR].Gravity = -0.1f;
	sim.elements[PT_WATR].Diffusion = 0.5f;
	sim.elements[PT_GAS].Properties = TYPE_LIQUID;
	sim.elements[PT_GAS].Falldown = 2;
	sim.elements[PT_METL].HeatConduct = 255;
	sim.elements[PT_METL].HotAir = 0.001f;
	sim.elements[PT_PHOT].Properties &= ~TYPE_ENERGY;
	sim.elements[PT_PHOT].Falldown = 1;
	sim.elements[PT_PHOT].Gravity = 0.2f;
	sim.InitCanMove();
}

// [SECTION] Recorded hashes

struct Scene
{
	const char* name;
	void (*build)(Simulation&);
	int frames;
	bool newtonian;
	WorldHashes expected;
	uint64_t expectedFrames;
};

// clang-format off
const Scene SCENES[] = {
	{"SettledDust", SceneSettledDust, 30, false, {0x34A26D08B3E84F11ULL, 0xF4E1D46ACD75B0ABULL, 0x1731064EF513F4D0ULL, 0x609B03539C1C5D6BULL}, 0x527CAC5D76266734ULL},
	{"WaterPool", SceneWaterPool, 40, false, {0x9541C1CDE570D2DFULL, 0x3DA4544ED9514FEEULL, 0x007522BD3AFA36ECULL, 0x05F85BE4B6E32C5CULL}, 0xA990DFB86B8DD571ULL},
	{"Gas", SceneGas, 30, false, {0xD7AA8A4347BC8736ULL, 0xB2E3892B2A13C193ULL, 0xA42DD96612E1DD1CULL, 0x3552D3FA2996B0A9ULL}, 0x6936CB3AFDB03093ULL},
	{"Mixed", SceneMixed, 30, true, {0x949530924D944D00ULL, 0xECFA397648864A2DULL, 0xD50971C425C1799CULL, 0x5EA2A0E8ABD2A679ULL}, 0xFC8EE755C40AF74FULL},
	{"Walls", SceneWalls, 30, false, {0x4C3BD88ECDDE19CDULL, 0x792A724E47D5C842ULL, 0x83E3FABAA9D18C26ULL, 0xDCC61B652A03A007ULL}, 0xAC762C5A59C01F45ULL},
	{"Fans", SceneFans, 30, false, {0xCFBB94BA951F221BULL, 0x644EF89F9DE51469ULL, 0x55BE9A57C0567983ULL, 0x749F38CF32E6BC6BULL}, 0xB43BE24C0858A96AULL},
	{"Photons", ScenePhotons, 40, false, {0x240090B3A52FFB34ULL, 0xAC8BEE3D6A4D3369ULL, 0xF866710B93EDA98FULL, 0x9F5598907B046E68ULL}, 0x8C719397865A6858ULL},
	{"Sparks", SceneSparks, 40, false, {0x41CE619EF9910DE2ULL, 0xB0889E591D3B40D2ULL, 0xF886A43B611141A8ULL, 0x73AF7A3B7B7FF71EULL}, 0xBD0F839EEBC8405BULL},
	{"Levelling", SceneLevelling, 60, false, {0x00B26F46B50871ABULL, 0x8F715E2E267C1070ULL, 0xF4D9C95B410A4E9CULL, 0x5F3EF45C15977057ULL}, 0xF4E5D37266F7185FULL},
	{"RadialGravity", SceneRadialGravity, 30, false, {0xD023472C2370498EULL, 0xBC4F5EE4013B67E1ULL, 0xE8582DC6B28D5A92ULL, 0xBC4DE52333508050ULL}, 0x72E4D2A609A5F806ULL},
	{"LegacyHeat", SceneLegacyHeat, 30, false, {0x95D882D39A0F39DAULL, 0x4537E9311C0C21B9ULL, 0x4A682593F85E01F8ULL, 0x2C05D475312415D0ULL}, 0xB304BA5886281368ULL},
	{"Pressure", ScenePressure, 30, false, {0x5B17BDDDD3DF7F91ULL, 0xAE5D42684803738CULL, 0x9A7FF25AF8466EEDULL, 0x102F6B298E20B089ULL}, 0x979A0E47E8AEC729ULL},
	{"HeatTransitions", SceneHeatTransitions, 40, false, {0xB29B132A597BF9AEULL, 0x7600003C8C8BEDEFULL, 0xB8C494B7E802443CULL, 0xD2DC01F913B16AF7ULL}, 0x61010DA056B21235ULL},
	{"VoidEdges", SceneVoidEdges, 30, false, {0xC150BAF9757D2D4FULL, 0xAA4BB1C522804A0BULL, 0xC791D2D8412E2972ULL, 0x74C7CE65DEA7756AULL}, 0xFB908E04F1320CC5ULL},
	{"Zoo", SceneZoo, 30, false, {0x8EF9536B66AE506DULL, 0xA36947D784FE9072ULL, 0x345DAE324E714A9DULL, 0xB4162E6444903580ULL}, 0x5738A3D43F221ABAULL},
	{"TableChanged", SceneTableChanged, 30, true, {0x24A8FC5C8EF38A66ULL, 0x3AA409B70B7D4836ULL, 0x69DAC224E68E1115ULL, 0x2D01357F61EBB170ULL}, 0x94162B889763B3F2ULL},
};
// clang-format on

// [SECTION] The check

void PrintTo(const Scene& scene, std::ostream* out)
{
	*out << scene.name;
}

class FrameEquivalence : public ::testing::TestWithParam<Scene>
{
};

TEST_P(FrameEquivalence, WorldAfterFramesMatchesRecordedHashes)
{
	const Scene& scene = GetParam();
	auto sim = std::make_unique<Simulation>();
	sim->rng.Seed(20240601);
	sim->SetEdgeMode(1);
	scene.build(*sim);
	std::unique_ptr<FixedNewtonianGravity> newtonian;
	if (scene.newtonian)
		newtonian = std::make_unique<FixedNewtonianGravity>(*sim);

	uint64_t frames = 0;
	for (int frame = 0; frame < scene.frames; ++frame)
	{
		if (scene.build == SceneTableChanged && frame == 10)
			ChangeTable(*sim);
		sim->StepFrame();
		frames = frames * 31 + HashFrame(*sim);
	}
	// A paused frame at the end: the map rebuild alone.
	sim->paused = 1;
	sim->StepFrame();
	const WorldHashes got = HashWorld(*sim);
	newtonian.reset();

	if (std::getenv("QUARZEL_RECORD_FRAME_HASHES"))
	{
		std::printf("\t{\"%s\", Scene%s, %d, %s, {0x%016llXULL, 0x%016llXULL, 0x%016llXULL, 0x%016llXULL}, "
					"0x%016llXULL},\n",
			scene.name, scene.name, scene.frames, scene.newtonian ? "true" : "false",
			(unsigned long long)got.particles, (unsigned long long)got.maps, (unsigned long long)got.fields,
			(unsigned long long)got.counters, (unsigned long long)frames);
		return;
	}
	EXPECT_EQ(got.particles, scene.expected.particles) << "particle array differs";
	EXPECT_EQ(got.maps, scene.expected.maps) << "particle, photon or count map differs";
	EXPECT_EQ(got.fields, scene.expected.fields) << "air, gravity, wall or electricity map differs";
	EXPECT_EQ(got.counters, scene.expected.counters) << "random generator, counts or frame state differs";
	EXPECT_EQ(frames, scene.expectedFrames) << "some frame on the way differed";
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrameEquivalence, ::testing::ValuesIn(SCENES),
	[](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

} // namespace
