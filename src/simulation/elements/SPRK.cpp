/*
 * Carries electric charge through conductors. A charged particle becomes PT_SPRK and keeps its
 * real material in ctype, while life counts down the charge. Each update first handles an expired
 * spark by turning it back into its material with a recovery time in life, then runs the
 * material's special effect, then offers the charge to the 5x5 block around it. A neighbour has to
 * pass SenderAllows and ReceiverAccepts before Charge converts it. Recovery matters to the flow:
 * Charge takes neighbours whose life is 0, so current does not run straight back to where it came
 * from.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

#include <cmath>
#include <cstdlib>

Element_SPRK::Element_SPRK()
{
	Identifier = "DEFAULT_PT_SPRK";
	Name = "SPRK";
	Colour = 0xFFFF80;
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
	HotAir = 0.001f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Electricity. Conducted by metal and water.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_SPRK::update;
	Graphics = &Element_SPRK::graphics;
}

namespace {

// Only these materials warm up each time they are charged.
bool WarmsWhenCharged(int t)
{
	return t == PT_METL || t == PT_BMTL || t == PT_BRMT || t == PT_PSCN || t == PT_NSCN || t == PT_ETRD ||
		t == PT_NBLE || t == PT_IRON;
}

// Runs on the last tick of a charged electrode. This end becomes plain PT_ETRD with life 20, and
// the nearest PT_ETRD becomes a spark with life 9, which Charge recognises when it has counted
// down to 5. Clearing ct, which is the caller's variable, together with the new life keeps the
// neighbour loop that follows from charging anything with this particle.
void ArcBetweenElectrodes(Simulation* sim, int i, int x, int y, int& ct)
{
	Particle* parts = sim->particles;
	int other = sim->FindNearestParticle(i, PT_ETRD, -1);
	if (other == -1 || IsInsulated(sim, i, other))
		return;
	int ox = PixelOf(parts[other].x), oy = PixelOf(parts[other].y);
	sim->CreateParticleLineRadius(x, y, ox, oy, 0, 0, PT_PLSM, 0);
	sim->ChangeParticleType(i, x, y, PT_ETRD);
	parts[i].ctype = 0;
	parts[i].life = 20;
	sim->ChangeParticleType(other, ox, oy, PT_SPRK);
	parts[other].life = 9;
	parts[other].ctype = PT_ETRD;
	ct = 0;
}

// Turns the spark into plasma that lives 50 to 199 updates and remembers PT_NBLE in ctype. With so
// long a life the particle also fails the life tests in Charge, so it passes nothing on in the
// same update.
void IoniseNobleGas(Simulation* sim, int i, int x, int y)
{
	Particle& spark = sim->particles[i];
	spark.life = sim->rng() % 150 + 50;
	sim->ChangeParticleType(i, x, y, PT_PLSM);
	spark.ctype = PT_NBLE;
	// Has to be tested before the temperature is overwritten with 3500 below.
	if (spark.temp > 5273.15f)
		spark.tmp |= 4;
	spark.temp = 3500.0f;
	sim->airPressure[y / CELL][x / CELL] += 1.0f;
}

// A charged coil throws lightning into the free pixels around it; the stronger the coil, the
// rarer and longer the bolts.
void FireCoil(Simulation* sim, int i, int x, int y)
{
	Particle* parts = sim->particles;
	if (parts[i].tmp > 300)
		parts[i].tmp = 300;
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy) || sim->particleMap[y + dy][x + dx])
				continue;
			int strength = parts[i].tmp;
			// At strength 100 the chance is 1 in 506 per free pixel, at 300 it is 1 in 4506; a
			// strength of 4 or less throws nothing.
			if (strength <= 4 || sim->rng() % (strength * strength / 20 + 6) != 0)
				continue;
			// The adjacent pixel was checked, but the bolt starts one pixel further out in the
			// same direction.
			int bolt = sim->CreateParticle(CREATE_WHERE_MOVABLE, x + 2 * dx, y + 2 * dy, PT_LIGH);
			if (bolt == -1)
				continue;
			// Strength 100 gives a life of 14 to 21, strength 300 gives 42 to 63.
			parts[bolt].life = sim->rng() % (strength / 15 + 2) + strength / 7;
			if (parts[i].life > 60)
				parts[i].life = 60;
			parts[bolt].temp = float(double(float(parts[bolt].life * strength)) * 0.4);
			parts[bolt].tmp2 = 1;
			// Twice the direction angle in degrees, in single precision throughout, so that the
			// eight directions come out as whole numbers from -270 to 360.
			float angle = std::atan2(float(-dy), float(dx));
			parts[bolt].tmp = int(angle * 0.31830987732601135f * 360.0f);
			// Each bolt costs the coil a fifth of its temperature plus twice its strength: 1000 at
			// strength 100 drops to 600.
			parts[i].temp = float(double(parts[i].temp) - (double(float(2 * strength)) + 0.2 * double(parts[i].temp)));
			float& pressure = sim->airPressure[y / CELL][x / CELL];
			// Moves the pressure half a unit towards zero and stops there, so it cannot change
			// sign.
			if (pressure > 0.5f)
				pressure -= 0.5f;
			else if (pressure < -0.5f)
				pressure += 0.5f;
			else
				pressure = 0.0f;
		}
	}
}

// Electrolysis: a charged IRON splits the water around it into hydrogen and oxygen.
void SplitWater(Simulation* sim, int x, int y)
{
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = sim->particleMap[y + dy][x + dx];
			int t = MapType(entry);
			if (!entry || (t != PT_WATR && t != PT_DSTW && t != PT_SLTW))
				continue;
			// The first draw passes below 960. The second picks hydrogen above 10921, which is
			// about two H2 for one O2 if rng() runs from 0 to 32767.
			if (sim->rng() / 32 < 30)
				sim->ChangeParticleType(MapIndex(entry), x + dx, y + dy, sim->rng() > 10921 ? PT_H2 : PT_O2);
		}
	}
}

// Switches and powered elements react to PSCN and NSCN sparks in their own way.
void SwitchNeighbour(Simulation* sim, int i, int ct, int n, int t, int nx, int ny, int dx, int dy, bool insulated)
{
	Particle* parts = sim->particles;
	int life = parts[i].life;
	// A switch that is itself carrying a spark counts too, so that NSCN can turn it off in the
	// middle of a charge; the type change below then strips the spark.
	if ((t == PT_SWCH || (t == PT_SPRK && parts[n].ctype == PT_SWCH)) && !insulated && life < 4)
	{
		if (t == PT_SWCH && ct == PT_PSCN)
		{
			if (parts[n].life < 10)
				parts[n].life = 10;
		}
		else if (ct == PT_NSCN)
		{
			sim->ChangeParticleType(n, nx, ny, PT_SWCH);
			parts[n].ctype = 0;
			parts[n].life = 9;
		}
	}
	else if ((ct == PT_PSCN || ct == PT_NSCN) &&
		(t == PT_PUMP || t == PT_GPMP || t == PT_HSWC || t == PT_PBCN))
	{
		if (life < 4)
		{
			// PSCN holds the neighbour at 10. NSCN lowers it to 9 only from 10 or more, so one
			// that is already counting down is not set back.
			if (ct == PT_PSCN)
				parts[n].life = 10;
			else if (parts[n].life >= 10)
				parts[n].life = 9;
		}
	}
	else if ((ct == PT_PSCN || ct == PT_NSCN) && t == PT_LCRY)
	{
		if (std::abs(dx) < 2 && std::abs(dy) < 2 && life < 4)
		{
			// Only the values 0 and 3 are moved on, so a crystal at 1 or 2 is not restarted by
			// repeated sparks.
			if (ct == PT_PSCN && parts[n].tmp == 0)
				parts[n].tmp = 2;
			else if (ct == PT_NSCN && parts[n].tmp == 3)
				parts[n].tmp = 1;
		}
	}
}

// The spark material's own limits on what it charges.
bool SenderAllows(Simulation* sim, int i, int ct, int n, int t, bool insulated, bool conduct)
{
	// The result can only narrow conduct, never turn false into true. The metal case also heats
	// the neighbour, so the call matters even when conduct is already false.
	Particle* parts = sim->particles;
	switch (ct)
	{
	case PT_METL:
		// Metal heats semiconductors and INWR instead of charging the semiconductors.
		if (t == PT_NTCT || t == PT_PTCT || t == PT_INWR ||
			(t == PT_SPRK && (parts[n].ctype == PT_NTCT || parts[n].ctype == PT_PTCT)))
		{
			if (!insulated && parts[i].life < 4)
			{
				// 473 is above the 373 threshold used below: a heated NTCT may then charge NSCN,
				// and a heated PTCT may not.
				parts[n].temp = 473.0f;
				if (t == PT_NTCT || t == PT_PTCT)
					conduct = false;
			}
		}
		return conduct;
	case PT_NTCT:
		if (t == PT_PSCN || t == PT_NTCT)
			return conduct;
		if (t == PT_NSCN)
			return conduct && parts[i].temp > 373.0f;
		return false;
	case PT_PTCT:
		if (t == PT_PSCN || t == PT_PTCT)
			return conduct;
		if (t == PT_NSCN)
			return conduct && parts[i].temp < 373.0f;
		return false;
	case PT_INWR:
		return conduct && (t == PT_NSCN || t == PT_INWR || t == PT_PSCN);
	case PT_ETRD:
		return conduct && (t == PT_METL || t == PT_ETRD || t == PT_BMTL || t == PT_BRMT || t == PT_LRBD ||
			t == PT_RBDM || t == PT_PSCN || t == PT_NSCN);
	case PT_INST:
		return conduct && t == PT_NSCN;
	case PT_SWCH:
		if (t == PT_PSCN || t == PT_NSCN || t == PT_WATR || t == PT_SLTW || t == PT_NTCT || t == PT_PTCT ||
			t == PT_INWR)
			return false;
		return conduct;
	default:
		return conduct;
	}
}

// The receiver's own conditions; false skips the neighbour.
bool ReceiverAccepts(Simulation* sim, int ct, int n, int t, int nx, int ny)
{
	const Particle& part = sim->particles[n];
	switch (t)
	{
	case PT_QRTZ:
		// Quartz takes a charge only while it is cold or under high pressure, whichever material
		// sends it.
		return (ct == PT_NSCN || ct == PT_METL || ct == PT_PSCN || ct == PT_QRTZ) &&
			(part.temp < 173.15f || sim->airPressure[ny / CELL][nx / CELL] > 8.0f);
	case PT_NTCT:
		return ct == PT_NSCN || ct == PT_NTCT || (ct == PT_PSCN && part.temp > 373.0f);
	case PT_PTCT:
		return ct == PT_NSCN || ct == PT_PTCT || (ct == PT_PSCN && part.temp < 373.0f);
	case PT_INWR:
		return ct == PT_NSCN || ct == PT_INWR || ct == PT_PSCN;
	case PT_INST:
		return ct == PT_PSCN;
	case PT_NBLE:
		return part.tmp != 1;
	default:
		return true;
	}
}

void Charge(Simulation* sim, int i, int ct, int n, int t, int nx, int ny, int x, int y)
{
	Particle* parts = sim->particles;
	if (t == PT_WATR || t == PT_SLTW)
	{
		// Water takes its charge late and keeps it longer.
		if (parts[n].life == 0 && parts[i].life < 3)
		{
			// These lives are longer than the usual 4, and the sender must be down to 2 or less,
			// so current crosses water more slowly than metal.
			parts[n].life = t == PT_WATR ? 6 : 5;
			parts[n].ctype = t;
			sim->ChangeParticleType(n, nx, ny, PT_SPRK);
		}
	}
	else if (t == PT_INST)
	{
		if (parts[n].life == 0 && parts[i].life < 4)
			sim->SparkInstantConductor(nx, ny, PT_SPRK, PT_INST);
	}
	else if (parts[n].life == 0 && parts[i].life < 4)
	{
		// A new spark starts at 4 but can pass its charge on only below 4, so it has to count down
		// first and the current does not cross a whole wire in one update.
		parts[n].life = 4;
		parts[n].ctype = t;
		sim->ChangeParticleType(n, nx, ny, PT_SPRK);
		// The limit stops the warming at 673: a particle at 662 goes to 672, one at 663 stays.
		if (!sim->legacyHeat && WarmsWhenCharged(t) && parts[n].temp + 10.0f < 673.0f)
			parts[n].temp += 10.0f;
	}
	else if (ct == PT_ETRD && parts[i].life == 5)
	{
		// The far end of an arc fires once more and is spent.
		sim->ChangeParticleType(i, x, y, PT_ETRD);
		parts[i].ctype = 0;
		parts[i].life = 20;
		parts[n].life = 4;
		parts[n].ctype = t;
		sim->ChangeParticleType(n, nx, ny, PT_SPRK);
	}
}

} // namespace

int Element_SPRK::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES])
{
	// Read before the fire update, so the code below works with the material the spark had on
	// entry.
	int ct = parts[i].ctype;
	Element_FIRE::update(sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);

	if (parts[i].life <= 0)
	{
		if (ct == PT_WATR || ct == PT_SLTW || ct == PT_PSCN || ct == PT_NSCN || ct == PT_ETRD || ct == PT_INWR)
			parts[i].temp = 295.15f;
		// ctype may hold a number that is no enabled element; such a spark ends as metal.
		if (ct <= 0 || ct >= PT_NUM || !sim->elements[ct].Enabled)
			ct = PT_METL;
		sim->ChangeParticleType(i, x, y, ct);
		parts[i].ctype = 0;
		// Recovery time: Charge refuses a particle until this has run down to 0.
		parts[i].life = 4;
		if (ct == PT_WATR)
			parts[i].life = 64;
		else if (ct == PT_SLTW)
			parts[i].life = 54;
		else if (ct == PT_SWCH)
			parts[i].life = 14;
		return 0;
	}

	switch (ct)
	{
	// A spark whose material is PT_SPRK has nothing to turn back into, so it is removed.
	case PT_SPRK:
		sim->KillParticle(i);
		return 1;
	case PT_NTCT:
	case PT_PTCT:
		Element_NTCT::update(sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);
		break;
	case PT_ETRD:
		if (parts[i].life == 1)
			ArcBetweenElectrodes(sim, i, x, y, ct);
		break;
	case PT_NBLE:
		if (parts[i].life == 1 && parts[i].tmp != 1)
			IoniseNobleGas(sim, i, x, y);
		break;
	case PT_TESC:
		FireCoil(sim, i, x, y);
		break;
	case PT_IRON:
		SplitWater(sim, x, y);
		break;
	default:
		break;
	}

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
			int t = MapType(entry);
			int nx = x + dx, ny = y + dy;
			bool insulated = IsInsulated(sim, n, i);

			SwitchNeighbour(sim, i, ct, n, t, nx, ny, dx, dy, insulated);
			// Testing for exactly 3 picks out one step of the countdown, where life < 4 would
			// trigger the flood repeatedly.
			if (t == PT_PPIP && parts[i].life == 3 && !insulated &&
				(ct == PT_NSCN || ct == PT_PSCN || ct == PT_INST))
				Element_PPIP::floodTrigger(sim, nx, ny, ct);

			bool conduct = !insulated;
			// PT_INST and PT_QRTZ pass even without PROP_CONDUCTS; their own rules follow in
			// ReceiverAccepts.
			if (!(sim->elements[t].Properties & PROP_CONDUCTS) && t != PT_INST && t != PT_QRTZ)
				conduct = false;
			// Only a charged switch reaches the four corners.
			if (std::abs(dx) + std::abs(dy) >= 4 && ct != PT_SWCH && t != PT_SWCH)
				conduct = false;
			// NSCN never drives current back into PSCN.
			if (ct == PT_NSCN && t == PT_PSCN)
				continue;
			conduct = SenderAllows(sim, i, ct, n, t, insulated, conduct);
			if (!ReceiverAccepts(sim, ct, n, t, nx, ny))
				continue;
			if (conduct)
				Charge(sim, i, ct, n, t, nx, ny, x, y);
		}
	}
	return 0;
}

int Element_SPRK::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int*, int*, int*, int*, int* glowA,
	int* glowR, int* glowG, int* glowB)
{
	*pixelMode |= FIRE_ADD;
	*glowA = 80;
	*glowR = 170;
	*glowG = 200;
	*glowB = 220;
	return 1;
}
