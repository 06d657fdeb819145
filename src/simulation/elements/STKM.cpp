// STKM, the player figure, and the routine every stick figure shares (STKM2 and FIGH call it):
// legs moved by Verlet integration, walking and jumping on command, picking up elements from
// what the figure touches, shooting, damage and death. A figure is one body particle plus a
// Stickman record with its legs; the renderer draws it from the record.
//
// Index:
// [SECTION] Helpers
// [SECTION] The figure's frame
// [SECTION] Touching
// [SECTION] Graphics and rest pose

#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"
#include "simulation/Stickman.h"
#include "simulation/Walls.h"

#include <climits>
#include <cmath>
#include <cstdlib>

Element_STKM::Element_STKM()
{
	Identifier = "DEFAULT_PT_STKM";
	Name = "STKM";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.5f;
	AirDrag = 0.0f;
	AirLoss = 0.2f;
	Loss = 1.0f;
	Collision = 0.0f;
	// The element's own gravity is off because run works out the pull itself and feeds it to the
	// feet.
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
	Description = "Stickman. Don't kill him!";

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

	Update = &Element_STKM::update;
	Graphics = &Element_STKM::graphics;
}

namespace
{
// Renumbering one of these elements stops the build here.
static_assert(PT_SPRK == 15 && PT_NEUT == 18 && PT_PLNT == 20 && PT_ACID == 21 && PT_VOID == 22);
static_assert(PT_PHOT == 31 && PT_BHOL == 39 && PT_STKM == 55 && PT_PVOD == 84 && PT_LIGH == 87);
static_assert(PT_TESC == 88 && PT_PRTI == 109 && PT_STKM2 == 128 && PT_NBHL == 150 && PT_FIGH == 158);

// [SECTION] Helpers

// The figure holds air: its shots are puffs of pressure.
constexpr int EMIT_AIR = PT_TOOL_AIR;
constexpr float COLD = 243.0f;
constexpr float HOT = 323.0f;
constexpr float BODY_WARMTH = 309.6f;
constexpr float CRUSHING_PRESSURE = 4.5f;
constexpr int LIGHTNING_RELOAD = 30;
// The Verlet step's factor, applied as two multiplications.
constexpr float STEP = 0.9f;

// Points of the legs: x of the current position at legs[4 * point], previous at + 2.
constexpr int LEFT_KNEE = 0, LEFT_FOOT = 1, RIGHT_KNEE = 2, RIGHT_FOOT = 3;

float& LegX(Stickman* f, int point)
{
	// Four floats per point: the right foot, point 3, has its current x at legs[12] and its
	// previous x at legs[14]. Accelerations take two per point, so its x is at accelerations[6].
	return f->legs[4 * point];
}
float& LegY(Stickman* f, int point)
{
	return f->legs[4 * point + 1];
}
float& AccX(Stickman* f, int point)
{
	return f->accelerations[2 * point];
}
float& AccY(Stickman* f, int point)
{
	return f->accelerations[2 * point + 1];
}

// Truncation toward zero of a leg coordinate. Legs can be thrown far off by extreme forces; a
// value no int can hold maps to a pixel far outside the grid instead of undefined behaviour.
int Truncate(float value)
{
	// Written as a negated range test so that NaN, which fails both comparisons, is caught too.
	// Half of INT_MIN leaves callers room to add or subtract offsets without overflow.
	if (!(value > -1e6f && value < 1e6f))
		return INT_MIN / 2;
	return int(value);
}

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// A foot stands on ground where the figure could not move.
bool OnGround(Simulation* sim, int t, float x, float y)
{
	return sim->EvaluateMove(t, Truncate(x), Truncate(y)) == 0;
}

// Filters what is taken over from body.ctype. A refused value does no more than leave the record's
// emitElement unchanged, so a gas with Falldown 0 that was picked up by touch stays in use.
bool Emittable(const Simulation* sim, int t)
{
	// Tested before the range check because these may be carried whatever their Falldown is, and
	// air is a tool number, not an element.
	if (t == PT_NEUT || t == PT_PHOT || t == PT_LIGH || t == EMIT_AIR)
		return true;
	return t > 0 && t < PT_NUM && sim->elements[t].Enabled && sim->elements[t].Falldown > 0;
}

// Powers a DETECTOR wall under a foot.
void PowerDetector(Simulation* sim, int testX, int testY, int floodX, int floodY)
{
	// The test pixel decides whether a detector is there and the flood pixel is where the current
	// starts; each needs its own grid check.
	if (!InsideGrid(testX, testY) || sim->wallMap[testY / CELL][testX / CELL] != WL_DETECT)
		return;
	if (InsideGrid(floodX, floodY))
		sim->FloodWallElectricity(floodX / CELL, floodY / CELL);
}

// The figure bursts into a ring of its element.
void Burst(Simulation* sim, const Stickman* figure, int x, int y)
{
	// The four runs of four pixels are offset so that they cover the 16 border pixels of the 5x5
	// block once each, corners included.
	for (int k = 0; k < 4; ++k)
	{
		sim->CreateParticle(CREATE_WHERE_MOVABLE, x - 2 + k, y - 2, figure->emitElement);
		sim->CreateParticle(CREATE_WHERE_MOVABLE, x - 1 + k, y + 2, figure->emitElement);
		sim->CreateParticle(CREATE_WHERE_MOVABLE, x - 2, y - 1 + k, figure->emitElement);
		sim->CreateParticle(CREATE_WHERE_MOVABLE, x + 2, y - 2 + k, figure->emitElement);
	}
}

// The gravity the figure feels: the Newtonian field of its cell plus the gravity mode's pull.
void FigureGravity(Simulation* sim, const Particle& body, float& gx, float& gy)
{
	// Outside the cell grid the field counts as zero, and only the gravity mode's pull is left.
	int cx = int(body.x) / CELL, cy = int(body.y) / CELL;
	gx = gy = 0;
	if (cx >= 0 && cx < XCELLS && cy >= 0 && cy < YCELLS)
	{
		gx = sim->gravityX[cy][cx];
		gy = sim->gravityY[cy][cx];
	}
	switch (sim->gravityMode)
	{
	case 0:
		gy += 1.0f;
		break;
	case 2:
	{
		float dx = body.x - XRES / 2, dy = body.y - YRES / 2;
		// The divisor is negative beyond 0.01 pixels, which turns the offset into a pull towards
		// the centre: 100 pixels to the right gives gx of about -1. The 0.01 also avoids dividing
		// by zero at the exact centre.
		double k = 1.0 / (0.01 - std::hypot(double(dx), double(dy)));
		gx += float(dx * k);
		gy += float(dy * k);
		break;
	}
	default:
		break;
	}
}

// Velocity is not stored but implied by the previous position. A point at 10 that was at 9, with
// acceleration 1, moves to 20 - 9 + 0.81 = 11.81. Gravity acts on the feet alone; the knees follow
// through ConstrainLegs.
void IntegrateLegs(Stickman* figure, float gx, float gy)
{
	for (int point = 0; point < 4; ++point)
	{
		float* leg = &figure->legs[4 * point];
		float ax = AccX(figure, point), ay = AccY(figure, point);
		if (point == LEFT_FOOT || point == RIGHT_FOOT)
		{
			ax += gx;
			ay += gy;
		}
		float nx = 2 * leg[0] - leg[2] + ax * STEP * STEP;
		float ny = 2 * leg[1] - leg[3] + ay * STEP * STEP;
		leg[2] = leg[0];
		leg[3] = leg[1];
		leg[0] = nx;
		leg[1] = ny;
	}
	// What was just used had been gathered since the last integration. Walk, Spread and interact
	// write new values after this point, and those act in the next update.
	for (float& acceleration : figure->accelerations)
		acceleration = 0;
}

// Command bit 1 steps left and bit 2 steps right under downward gravity, and bit 4 jumps. A step
// moves the foot further from the shifted midpoint, and only if that foot is on the ground. With
// gravity (0, 1) and feet at x 7 and 13 the point is 9, so a step to the left lifts the right foot
// with acceleration (-3, -3).
void Walk(Simulation* sim, Stickman* figure, Particle& body, int t, float gx, float gy)
{
	float lx = LegX(figure, LEFT_FOOT), ly = LegY(figure, LEFT_FOOT);
	float rx = LegX(figure, RIGHT_FOOT), ry = LegY(figure, RIGHT_FOOT);
	// The feet's midpoint shifted one unit across gravity.
	float mx = (lx + rx) / 2 - gy, my = (ly + ry) / 2 + gx;
	float toLeft = (mx - lx) * (mx - lx) + (my - ly) * (my - ly);
	float toRight = (mx - rx) * (mx - rx) + (my - ry) * (my - ry);
	if (figure->command & 1)
	{
		int foot = toLeft > toRight ? LEFT_FOOT : RIGHT_FOOT;
		if (OnGround(sim, t, LegX(figure, foot), LegY(figure, foot)))
		{
			AccX(figure, foot) = -3 * gy - 3 * gx;
			AccY(figure, foot) = 3 * gx - 3 * gy;
			AccX(figure, LEFT_KNEE) = -gy;
			AccY(figure, LEFT_KNEE) = gx;
		}
	}
	if (figure->command & 2)
	{
		int foot = toRight > toLeft ? LEFT_FOOT : RIGHT_FOOT;
		if (OnGround(sim, t, LegX(figure, foot), LegY(figure, foot)))
		{
			AccX(figure, foot) = 3 * gy - 3 * gx;
			AccY(figure, foot) = -3 * gx - 3 * gy;
			AccX(figure, LEFT_KNEE) = gy;
			AccY(figure, LEFT_KNEE) = -gx;
		}
	}
	// A jump needs at least one foot on the ground; at gravity 1 it gives the body 4 units of
	// upward velocity.
	if ((figure->command & 4) && (OnGround(sim, t, lx, ly) || OnGround(sim, t, rx, ry)))
	{
		body.vy -= 4 * gy;
		AccY(figure, LEFT_FOOT) -= gy;
		AccY(figure, RIGHT_FOOT) -= gy;
	}
}

void Shoot(Simulation* sim, Stickman* figure, int i, int x, int y, float gx, float gy)
{
	Particle* parts = sim->particles;
	// Gives 1 for right, -1 for left, and 0 when neither or both direction bits are set.
	int facing = ((figure->previousCommand >> 1) & 1) - (figure->previousCommand & 1);
	int sx = x + 3 * facing;
	// Shots start 1 or 3 pixels above the body after a command, and 4 or 6 above it when there was
	// none.
	int sy = (figure->previousCommand ? y : y - 3) - 1 - 2 * (sim->rng() % 2);
	int emit = figure->emitElement;
	int entry = InsideGrid(sx, sy) ? sim->particleMap[sy][sx] : 0;
	if (entry && sim->elements[parts[MapIndex(entry)].type].State == ST_SOLID)
	{
		// Shooting into a solid sparks it instead.
		sim->CreateParticle(CREATE_WHERE_MOVABLE, sx, sy, PT_SPRK);
		figure->shotTimer = 0;
		return;
	}
	if (emit == EMIT_AIR)
	{
		sim->CreateParticlesInRadius(sx + 3 * facing, sy, 4, 4, EMIT_AIR);
		return;
	}
	// Only lightning waits for the timer, which run advances once per update; other elements can
	// be shot on each update with the command held.
	if (emit == PT_LIGH && figure->shotTimer < LIGHTNING_RELOAD)
		return;
	int shot = sim->CreateParticle(CREATE_WHERE_MOVABLE, sx, sy, emit);
	if (shot < 0 || shot >= PARTICLE_CAPACITY)
		return;
	Particle& part = parts[shot];
	if (emit == PT_PHOT)
	{
		// The draw gives 3, 0 or 3, so about a third of the photons get no speed and are removed
		// at once.
		int speed = std::abs(sim->rng() % 3 - 1) * 3;
		if (!speed)
			sim->KillParticle(shot);
		else
		{
			part.vy = 0;
			part.vx = (figure->previousCommand & 3) ? float(facing * speed) : float(speed);
		}
	}
	else if (emit == PT_LIGH)
	{
		float angle;
		// Aims across gravity: downward gravity gives angle 0, and the left command turns it to
		// 180. Without gravity the direction is random.
		if (gx != 0 || gy != 0)
			angle = std::atan2(gx, gy) * 180.0f * 0.31830987f;
		else
			angle = float(sim->rng() % 360);
		if (figure->command & 1)
			angle += 180;
		// One correction is enough: the random case reaches at most 359 + 180 = 539, which becomes
		// 179.
		if (angle > 360)
			angle -= 360;
		if (angle < 0)
			angle += 360;
		part.tmp = int(angle);
		part.life = sim->rng() % 8 + 14;
		part.tmp2 = 1;
		part.temp = float(part.life) * 100.0f * 0.4f;
	}
	else if (emit != EMIT_AIR)
	{
		// The shot leaves at 5 units across gravity, scaled by its strength. An element of weight
		// 50 at a speed of 5 pushes the body back by 0.25.
		part.vx += float(5 * facing) * gy;
		part.vy -= float(5 * facing) * gx;
		// Recoil.
		parts[i].vx -= float(sim->elements[part.type].Weight) * part.vx * 0.001f;
	}
	figure->shotTimer = 0;
}

void ConstrainLegs(Stickman* figure, Particle& body)
{
	for (int leg = 0; leg < 2; ++leg)
	{
		float* knee = &figure->legs[8 * leg];
		float* foot = &figure->legs[8 * leg + 4];
		float dx = knee[0] - foot[0], dy = knee[1] - foot[1];
		// Zero at a distance of 5, negative beyond it and positive below, so the pair is drawn
		// together or pushed apart. With the knee at 10 and the foot at 0, s is -0.3: the foot
		// moves to 3, then the knee, using the new foot, to 7.9, which leaves 4.9.
		float s = 25.0f / (dx * dx + dy * dy + 25.0f) - 0.5f;
		foot[0] -= dx * s;
		foot[1] -= dy * s;
		knee[0] += (knee[0] - foot[0]) * s;
		knee[1] += (knee[1] - foot[1]) * s;
	}
	for (int leg = 0; leg < 2; ++leg)
	{
		float* knee = &figure->legs[8 * leg];
		float dx = knee[0] - body.x, dy = knee[1] - body.y;
		// The same spring with a rest length of 6. The body receives its share as velocity, not as
		// a change of position, so its movement stays with the simulation's normal step.
		float s = 36.0f / (dx * dx + dy * dy + 36.0f) - 0.5f;
		body.vx -= dx * s;
		body.vy -= dy * s;
		knee[0] += (knee[0] - body.x) * s;
		knee[1] += (knee[1] - body.y) * s;
	}
}

// Points that have come within 4 pixels of each other are pushed apart across gravity.
void Spread(Stickman* figure, float gx, float gy, int left, int right)
{
	float dx = LegX(figure, left) - LegX(figure, right), dy = LegY(figure, left) - LegY(figure, right);
	// Without gravity there is no direction across it, and the length n below would be 0.
	if (dx * dx + dy * dy >= 16 || (gx == 0 && gy == 0))
		return;
	double n = std::hypot(double(-gy), double(gx));
	// Dividing by n makes the push 0.2 long however strong gravity is.
	float px = float(0.2 * double(-gy) / n), py = float(0.2 * double(gx) / n);
	AccX(figure, left) -= px;
	AccY(figure, left) -= py;
	AccX(figure, right) += px;
	AccY(figure, right) += py;
}
} // namespace

// [SECTION] The figure's frame

int Element_STKM::run(Stickman* figure, Simulation* sim, int i, int x, int y, int, int, Particle* parts,
	int pmap[YRES][XRES])
{
	Particle& body = parts[i];
	const int t = body.type;
	// The body can be killed in the middle of the update, and the reference would then still point
	// at its slot. Comparing the type with the one at entry shows whether to stop.
	auto gone = [&] { return parts[i].type != t; };

	// ctype and the record mirror each other: it is read here and written back at the end of the
	// update.
	if (Emittable(sim, body.ctype))
		figure->emitElement = body.ctype;
	figure->shotTimer++;

	if (body.temp < COLD)
		body.life = SaturatingSubtract(body.life, 1);
	// A body below COLD does not warm up by itself and keeps losing life until something else
	// heats it.
	if (body.temp >= COLD && body.temp < BODY_WARMTH)
		body.temp += 1;

	// Damage taken later in an update only lowers life; the death itself happens here, on the next
	// call. A figure holding air withstands the pressure.
	if (body.life < 1 ||
		(sim->airPressure[y / CELL][x / CELL] >= CRUSHING_PRESSURE && figure->emitElement != EMIT_AIR))
	{
		Burst(sim, figure, x, y);
		sim->KillParticle(i);
		return 1;
	}

	float gx, gy;
	FigureGravity(sim, body, gx, gy);
	// The legs carry the body.
	body.vx -= gx * STEP;
	body.vy -= gy * STEP;

	// Integration comes before Walk because it clears the accelerations; the other way round the
	// steps would be moved by this update and never shown as a separate impulse.
	IntegrateLegs(figure, gx, gy);
	Walk(sim, figure, body, t, gx, gy);

	PowerDetector(sim, Truncate(LegX(figure, LEFT_FOOT) + 0.5f), Truncate(LegY(figure, LEFT_FOOT) + 0.5f),
		Truncate(LegX(figure, LEFT_FOOT)), Truncate(LegY(figure, LEFT_FOOT)));
	int rightX = Truncate(LegX(figure, RIGHT_FOOT) + 0.5f), rightY = Truncate(LegY(figure, RIGHT_FOOT) + 0.5f);
	PowerDetector(sim, rightX, rightY, rightX, rightY);

	// What the body touches.
	for (int dx = -2; dx <= 2; ++dx)
		for (int dy = -2; dy <= 2; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int entry = pmap[ny][nx];
			if (!entry)
				entry = sim->photonMap[ny][nx];
			// A wall counts as a touch even where no particle lies, since a fan wall gives the
			// figure its air.
			int wall = sim->wallMap[ny / CELL][nx / CELL];
			if (!entry && !wall)
				continue;
			int c = entry ? parts[MapIndex(entry)].type : 0;
			const Element& element = sim->elements[c];
			// The scan does not stop at the first find, so the last suitable neighbour decides
			// what the figure holds.
			if (element.Falldown || element.State == ST_GAS || (element.Properties & (TYPE_LIQUID | TYPE_GAS)) ||
				c == PT_NEUT || c == PT_PHOT)
				figure->emitElement = c;
			if (c == PT_TESC || c == PT_LIGH)
				figure->emitElement = PT_LIGH;
			if (c == PT_PLNT && body.life < 100)
			{
				body.life = body.life > 95 ? 100 : body.life + 5;
				sim->KillParticle(MapIndex(entry));
			}
			if (c == PT_NEUT)
			{
				// The weaker the body, the harder the hit: 100 drops to 99, 60 to 39, and 10 to
				// -36. Above 100 it loses a tenth.
				body.life = body.life > 100 ? int(body.life * 0.9) : body.life - (102 - body.life) / 2;
				sim->KillParticle(MapIndex(entry));
			}
			if (wall == WL_FAN)
				figure->emitElement = EMIT_AIR;
			if (c == PT_PRTI)
				interact(sim, figure, i, nx, ny);
			// The portal contact may have taken the body, and the rest of the update would then
			// work on a freed slot.
			if (gone())
				return 1;
		}

	if (figure->command & 8)
		Shoot(sim, figure, i, x, y, gx, gy);

	ConstrainLegs(figure, body);

	// A foot that ended inside something solid goes back to its previous position. Current and
	// previous are then equal, so it also loses its implied velocity. This has to follow
	// ConstrainLegs, which can move a foot into the ground.
	for (int foot : {LEFT_FOOT, RIGHT_FOOT})
	{
		float fx = LegX(figure, foot), fy = LegY(figure, foot);
		if (fx >= 0 && fx < XRES && fy >= 0 && fy < YRES && OnGround(sim, t, fx, fy))
		{
			LegX(figure, foot) = figure->legs[4 * foot + 2];
			LegY(figure, foot) = figure->legs[4 * foot + 3];
		}
	}

	Spread(figure, gx, gy, LEFT_FOOT, RIGHT_FOOT);
	Spread(figure, gx, gy, LEFT_KNEE, RIGHT_KNEE);

	float lx = LegX(figure, LEFT_FOOT), ly = LegY(figure, LEFT_FOOT);
	float rx = LegX(figure, RIGHT_FOOT), ry = LegY(figure, RIGHT_FOOT);
	// Each foot is tested at its rounded and at its truncated height: 20.7 touches rows 21 and 20,
	// while 20.3 touches row 20 twice and takes the effect twice. If one call removes the body,
	// the remaining ones return at once on type 0.
	interact(sim, figure, i, Truncate(lx + 0.5f), Truncate(ly + 0.5f));
	interact(sim, figure, i, Truncate(rx + 0.5f), Truncate(ry + 0.5f));
	interact(sim, figure, i, Truncate(lx + 0.5f), Truncate(ly));
	interact(sim, figure, i, Truncate(rx + 0.5f), Truncate(ry));

	if (gone())
		return 1;
	body.ctype = figure->emitElement;
	return 0;
}

// [SECTION] Touching

void Element_STKM::interact(Simulation* sim, Stickman* figure, int i, int x, int y)
{
	Particle* parts = sim->particles;
	Particle& body = parts[i];
	if (!InsideGrid(x, y) || !body.type)
		return;
	int entry = sim->particleMap[y][x];
	if (!entry)
		return;
	Particle& other = parts[MapIndex(entry)];
	int c = other.type;
	if (!c)
		return;
	const Element& element = sim->elements[c];
	const int t = body.type;

	// Costs 32 to 52 life if rng() runs from 0 to 32767; a figure that holds lightning is spared.
	if (c == PT_SPRK && figure->emitElement != PT_LIGH)
		body.life -= 32 + (sim->rng() * 20) / 32767;
	// Holding lightning protects against heat but not against cold, and materials that conduct no
	// heat do neither harm.
	if (element.HeatConduct &&
		((figure->emitElement != PT_LIGH && other.temp >= HOT) || other.temp <= COLD))
	{
		body.life -= 2;
		AccY(figure, LEFT_FOOT) -= 1;
	}
	if (element.Properties & PROP_DEADLY)
		body.life -= c == PT_ACID ? 5 : 1;
	if (element.Properties & PROP_RADIOACTIVE)
		body.life -= 1;

	if (c == PT_PRTI && body.type == t)
	{
		// Takes the first free record of the portal's channel. If all are in use, the loop ends
		// without a change and the figure stays where it is.
		other.tmp = Element_PRTI::channelOf(other.temp);
		for (Particle& record : sim->portalStore[other.tmp][1])
		{
			if (record.type)
				continue;
			// The copy must come before KillParticle, while the slot still holds the body.
			record = body;
			sim->KillParticle(i);
			// The figure still counts as present while it travels.
			figure->spawned = 1;
			if (t == PT_FIGH)
				sim->fighterCount++;
			break;
		}
	}
	// The type is checked again because the body may already have been removed above.
	if ((c == PT_BHOL || c == PT_NBHL) && body.type == t)
	{
		if (!sim->legacyHeat)
			other.temp = ClampFloat(other.temp + body.temp / 2, MIN_TEMP, MAX_TEMP);
		sim->KillParticle(i);
	}
	// PT_PVOD acts only at life 10. With no ctype it takes any figure; with ctype equal to the
	// figure's type it takes it when the tmp bit is 0 and spares it when the bit is 1.
	if ((c == PT_VOID || (c == PT_PVOD && other.life == 10)) && body.type == t)
	{
		// The VOID's tmp bit inverts its filter.
		if (!other.ctype || (other.ctype == t) != bool(other.tmp & 1))
			sim->KillParticle(i);
	}
}

int Element_STKM::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES])
{
	run(&sim->player, sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);
	return 0;
}

// [SECTION] Graphics and rest pose

int Element_STKM::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int*, int*, int*, int*)
{
	// The renderer draws the figure from its record.
	*pixelMode = int(PSPEC_STICKMAN);
	*colourA = 0;
	*colourR = 0;
	*colourG = 0;
	*colourB = 0;
	return 1;
}

// The particle must already have its position, since the legs are placed relative to it.
void Element_STKM::initLegs(Simulation* sim, Stickman* figure, int i)
{
	int x = PixelOf(sim->particles[i].x);
	int y = PixelOf(sim->particles[i].y);
	// Knee and foot of each leg, current and previous position alike, so the first integration
	// step sees the legs at rest.
	const int rest[4][2] = {{x - 1, y + 6}, {x - 3, y + 12}, {x + 1, y + 6}, {x + 3, y + 12}};
	for (int point = 0; point < 4; point++)
	{
		figure->legs[point * 4 + 0] = float(rest[point][0]);
		figure->legs[point * 4 + 1] = float(rest[point][1]);
		figure->legs[point * 4 + 2] = float(rest[point][0]);
		figure->legs[point * 4 + 3] = float(rest[point][1]);
	}
	for (float& acceleration : figure->accelerations)
		acceleration = 0.0f;
	figure->command = 0;
	figure->previousCommand = 0;
	figure->shotTimer = 0;
}
