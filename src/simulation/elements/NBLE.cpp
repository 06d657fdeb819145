/*
 * Defines a conducting gas and its fusion. When a particle is hot enough and its air cell is under
 * enough pressure, one update in five turns it into CO2, scatters neutrons, light and plasma
 * around it, and raises both heat and pressure, which helps neighbouring gas to fuse in turn.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_NBLE::Element_NBLE()
{
	Identifier = "DEFAULT_PT_NBLE";
	Name = "NBLE";
	Colour = 0xEB4917;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.75f;
	HotAir = 0.001f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 297.15f;
	HeatConduct = 106;
	Description = "Noble Gas. Diffuses. Conductive. Ionizes into plasma when introduced to electricity";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_CONDUCTS | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_NBLE::update;
	Graphics = &Element::DefaultGraphics;
}

namespace {

// The fusion products land on a random pixel around the gas, the row drawn first.
int CreateProduct(Simulation* sim, int x, int y, int type, float temp)
{
	// Each offset is 0 to 2, shifted to -1 to 1 below, so the gas's own pixel can be drawn too.
	// Separate statements fix the order of the two draws, which one argument list would not.
	int dy = sim->rng() % 3;
	int dx = sim->rng() % 3;
	int product = sim->CreateParticle(CREATE_ANYWHERE, x - 1 + dx, y - 1 + dy, type);
	if (product != -1)
		sim->particles[product].temp = temp;
	return product;
}

} // namespace

// Fusion: very hot noble gas under high pressure burns into CO2 and throws out particles.
int Element_NBLE::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	// A reference, so the rise at the end goes straight into the air cell.
	float& pressure = sim->airPressure[y / CELL][x / CELL];
	if (!(parts[i].temp > 5273.15f && pressure > 100.0f))
		return 0;
	// Set whenever the conditions hold, even if the draw below then stops the fusion.
	parts[i].tmp = 1;
	if (sim->rng() % 5 != 0)
		return 0;

	// Saved before slot i is rebuilt as CO2, because the products and the CO2 take their heat from
	// it.
	float temp = parts[i].temp;
	sim->CreateParticle(i, x, y, PT_CO2);
	CreateProduct(sim, x, y, PT_NEUT, temp);
	if (sim->rng() % 25 == 0)
		CreateProduct(sim, x, y, PT_ELEC, temp);
	int photon = CreateProduct(sim, x, y, PT_PHOT, temp);
	if (photon != -1)
		parts[photon].ctype = 0xF800000;
	int plasma = CreateProduct(sim, x, y, PT_PLSM, temp);
	if (plasma != -1)
		parts[plasma].tmp |= 4;
	// From 6000 the CO2 ends up between 7750 and 8249.
	parts[i].temp = float(sim->rng() % 500) + (temp + 1750.0f);
	pressure += 50.0f;
	return 0;
}
