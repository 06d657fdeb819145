#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_GLAS::Element_GLAS()
{
	Identifier = "DEFAULT_PT_GLAS";
	Name = "GLAS";
	Colour = 0x404040;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Solid. Meltable. Shatters under pressure";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_SPARKSETTLE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = &Element_GLAS::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_GLAS::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	// aux1 and aux2 hold the cell pressure of the last update and of this one: glass breaks on a
	// sudden change, however high the pressure it has come to stand.
	Particle& self = parts[i];
	self.aux1 = self.aux2;
	self.aux2 = sim->airPressure[y / CELL][x / CELL];
	float change = self.aux2 - self.aux1;
	if (change > 0.25f || change < -0.25f)
		sim->ChangeParticleType(i, x, y, PT_BGLA);
	return 0;
}
