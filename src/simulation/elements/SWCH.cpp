/*
 * Runs a switch whose whole state is the particle's life: 10 is steadily on, 0 is steadily off, 11
 * to 14 settle down to 10, and 1 to 9 run down to 0. Each update first advances that countdown,
 * then scans the neighbours, which can spread an on or off state or pass on a spark. Last comes
 * the check for crossing beams, which reads the simulation's own map. Drawing needs only life to
 * tell on from off.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

Element_SWCH::Element_SWCH()
{
	Identifier = "DEFAULT_PT_SWCH";
	Name = "SWCH";
	Colour = 0x103B11;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Solid. Only conducts when switched on. (PSCN switches on, NSCN switches off)";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_SWCH::update;
	Graphics = &Element_SWCH::graphics;
}

namespace {

bool ChargedRayAt(Simulation* sim, int x, int y)
{
	// The caller asks for cells one step away, so at the edge of the field a coordinate can be -1
	// or one past the end.
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return false;
	int entry = sim->particleMap[y][x];
	return MapType(entry) == PT_BRAY && sim->particles[MapIndex(entry)].tmp == 2;
}

bool EmptyAt(Simulation* sim, int x, int y)
{
	// A cell outside the field counts as not empty, so a switch in the top row or at either side
	// never reacts to beams.
	return x >= 0 && x < XRES && y >= 0 && y < YRES && !sim->particleMap[y][x];
}

} // namespace

int Element_SWCH::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Life 10 is left out so that a switch that is on stays on; 14 gets there in four updates.
	if (parts[i].life > 0 && parts[i].life != 10)
		parts[i].life--;

	for (int dx = -2; dx <= 2; ++dx)
	{
		for (int dy = -2; dy <= 2; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = pmap[y + dy][x + dx];
			if (!entry)
				continue;
			int n = MapIndex(entry);
			if (IsInsulated(sim, n, i))
				continue;
			Particle& other = parts[n];
			if (MapType(entry) == PT_SWCH)
			{
				// Off spreads from a neighbour that is running down: with this switch at 10 and
				// the other at 7, this one goes to 9. On is copied only at exactly 0, so a switch
				// still running down cannot be relit by neighbours that are not off yet.
				if (parts[i].life >= 10 && other.life > 0 && other.life < 10)
					parts[i].life = 9;
				else if (parts[i].life == 0 && other.life >= 10)
					parts[i].life = other.life;
			}
			else if (MapType(entry) == PT_SPRK && other.life > 0 && other.ctype != PT_PSCN &&
				other.ctype != PT_NSCN && parts[i].life == 10)
			{
				// A switch that is on carries the spark; its own spark restores it later.
				sim->ChangeParticleType(i, x, y, PT_SPRK);
				// ctype names the element to return to. With life at 4, neither branch above
				// matches for the rest of the scan.
				parts[i].ctype = PT_SWCH;
				parts[i].life = 4;
			}
		}
	}

	// Two crossing charged BRAY beams toggle the switch.
	if (!EmptyAt(sim, x - 1, y - 1) || !EmptyAt(sim, x + 1, y - 1))
		return 0;
	// One beam must be above or below and another to the left or right; two on the same axis do
	// nothing.
	if ((ChargedRayAt(sim, x, y - 1) || ChargedRayAt(sim, x, y + 1)) &&
		(ChargedRayAt(sim, x + 1, y) || ChargedRayAt(sim, x - 1, y)))
	{
		// Lives 6 to 9 and 11 to 14 are ignored, which spaces out the toggles under a lasting
		// cross. From 9 it takes four updates to reach 5 and jump to 14, and four more to reach 10
		// and drop to 9.
		if (parts[i].life == 10)
			parts[i].life = 9;
		else if (parts[i].life <= 5)
			parts[i].life = 14;
	}
	return 0;
}

int Element_SWCH::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*)
{
	if (p->life > 9)
	{
		*colourR = 17;
		*colourG = 217;
		*colourB = 24;
		*pixelMode |= PMODE_GLOW;
	}
	return 0;
}
