// WARP: an invisible gas that swaps places with its neighbours; with a large store of energy it
// heats up, raises the pressure and throws off electrons.

#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_WARP::Element_WARP()
{
	Identifier = "DEFAULT_PT_WARP";
	Name = "WARP";
	Colour = 0x101010;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.8f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.7f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 3.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "Displaces other elements.";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_WARP::update;
	Graphics = &Element_WARP::graphics;
}

namespace
{
// update and NeverSwapped depend on these types, and the build stops if one of them gets another
// number.
static_assert(PT_WARP == 96 && PT_ELEC == 136 && PT_CLNE == 9 && PT_DMND == 28 && PT_STKM == 55);
static_assert(PT_PCLN == 74 && PT_BCLN == 93 && PT_STKM2 == 128);

// WARP is in its own list, so two of them do not trade places.
bool NeverSwapped(int t)
{
	return t == PT_WARP || t == PT_CLNE || t == PT_DMND || t == PT_STKM || t == PT_PCLN || t == PT_BCLN ||
		t == PT_STKM2;
}
} // namespace

int Element_WARP::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& warp = parts[i];
	if (warp.tmp2 > 2000)
	{
		warp.temp = 10000.0f;
		// The division is on integers: a tmp2 from 2001 to 4999 adds no pressure, while 12000 adds
		// 2.
		sim->airPressure[y / CELL][x / CELL] += float(warp.tmp2 / 5000);
		if (sim->rng() % 100 < 2)
			sim->CreateParticle(CREATE_ANYWHERE, x, y, PT_ELEC);
	}
	// Up to five random picks are tried, and the first successful swap ends the update's search.
	for (int attempt = 0; attempt < 5; ++attempt)
	{
		int rx = sim->rng() % 3 - 1;
		int ry = sim->rng() % 3 - 1;
		int nx = x + rx, ny = y + ry;
		if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
			continue;
		int entry = pmap[ny][nx];
		if (!entry)
			continue;
		int j = MapIndex(entry);
		Particle& other = parts[j];
		// A map entry may point to a particle whose type is already 0, and such an entry is
		// skipped.
		if (!other.type || NeverSwapped(other.type))
			continue;
		// The other particle's position must be copied before it is overwritten. WARP takes it
		// with its fraction, while the other lands on the whole cell x, y.
		warp.x = other.x;
		warp.y = other.y;
		other.x = float(x);
		other.y = float(y);
		// The displaced particle gets a random kick: vx is -1.5, -0.5, 0.5 or 1.5, and vy is -2 to
		// 1.
		other.vx = float(sim->rng() % 4) - 1.5f;
		other.vy = float(sim->rng() % 4 - 2);
		warp.life = SaturatingAdd(warp.life, 4);
		// Both map cells are exchanged along with the positions, or particles updated later in the
		// frame would find the wrong one in each cell.
		pmap[y][x] = entry;
		pmap[ny][nx] = MapEntry(warp.type, i);
		break;
	}
	return 0;
}

// Zero alpha and the cleared PMODE bits hide the gas, while mode bits outside that mask are kept.
int Element_WARP::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int*, int*, int*, int*)
{
	*colourA = 0;
	*colourR = 0;
	*colourG = 0;
	*colourB = 0;
	*pixelMode &= ~int(PMODE);
	return 0;
}
