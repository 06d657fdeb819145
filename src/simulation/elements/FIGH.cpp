// FIGH: a fighter, a stick figure that steers itself: it heads for the nearer player figure,
// turns back at drops, jumps where the ground rises and shoots when close with something
// harmful. Its body's tmp names its Stickman record in the Simulation's fighters.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/Stickman.h"

#include <climits>

Element_FIGH::Element_FIGH()
{
	Identifier = "DEFAULT_PT_FIGH";
	Name = "FIGH";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.5f;
	AirDrag = 0.0f;
	AirLoss = 0.2f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 50;

	Temperature = 309.75f;
	HeatConduct = 0;
	Description = "Fighter. Tries to kill stickmen.";

	State = ST_NONE;
	Properties = 0;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = &Element_FIGH::update;
	Graphics = &Element_STKM::graphics;
}

namespace
{
static_assert(PT_FIGH == 158 && PT_LIGH == 87 && PT_NEUT == 18);

constexpr float HOT = 323.0f;
constexpr float COLD = 243.0f;
// Within this squared distance of its target a fighter stops walking and may shoot.
constexpr int SHOOTING_RANGE = 600;

int Truncate(float value)
{
	if (!(value > -1e6f && value < 1e6f))
		return INT_MIN / 2;
	return int(value);
}

bool Free(Simulation* sim, float x, float y)
{
	return sim->EvaluateMove(PT_FIGH, Truncate(x), Truncate(y)) != 0;
}

bool Harmful(const Simulation* sim, int emit)
{
	if (emit == PT_LIGH || emit == PT_NEUT)
		return true;
	if (emit < 0 || emit >= PT_NUM)
		return false;
	const Element& element = sim->elements[emit];
	return (element.Properties & (PROP_DEADLY | PROP_RADIOACTIVE)) || element.Temperature >= HOT ||
		element.Temperature <= COLD;
}

void Decide(Simulation* sim, Particle& body, Stickman* figure, int x, int y)
{
	body.tmp2 = 0;
	const Stickman* players[2] = {&sim->player, &sim->player2};
	int tx = 0;
	bool found = false;
	long long best = 0;
	for (const Stickman* player : players)
	{
		if (!player->spawned)
			continue;
		// Where the player's left knee was a frame ago.
		int px = Truncate(player->legs[2]), py = Truncate(player->legs[3]);
		long long dx = px - x, dy = py - y;
		long long distance = dx * dx + dy * dy;
		if (!found || distance < best)
		{
			found = true;
			best = distance;
			tx = px;
		}
	}
	if (!found)
	{
		figure->command = 0;
		figure->previousCommand = figure->command;
		return;
	}
	body.tmp2 = 1;
	if (best < SHOOTING_RANGE)
	{
		if (Harmful(sim, figure->emitElement))
			figure->command |= 8;
	}
	else
	{
		const float* legs = figure->legs;
		float fx = legs[4], fy = legs[5];   // left foot
		float gx = legs[12], gy = legs[13]; // right foot
		if (tx < x)
		{
			figure->command = Free(sim, fx - 10, fy + 6) && Free(sim, fx - 10, fy + 3) ? 2 : 1;
			if (!Free(sim, fx - 4, fy - 1) || !Free(sim, gx - 4, gy - 1) || Free(sim, 2 * fx - legs[6], fy + 5))
				figure->command |= 4;
		}
		else
		{
			figure->command = Free(sim, gx + 10, gy + 6) && Free(sim, gx + 10, gy + 3) ? 1 : 2;
			if (!Free(sim, fx + 4, fy - 1) || !Free(sim, gx + 4, gy - 1) || Free(sim, 2 * gx - legs[14], gy + 5))
				figure->command |= 4;
		}
	}
	figure->previousCommand = figure->command;
}
} // namespace

int Element_FIGH::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES])
{
	Stickman* figure = &sim->fighters[parts[i].tmp & 0xFF];
	Decide(sim, parts[i], figure, x, y);
	Element_STKM::run(figure, sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);
	return 0;
}
