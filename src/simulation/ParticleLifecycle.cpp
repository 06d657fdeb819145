// Creating, changing and removing particles, and the small questions about them that many
// element behaviours ask. The maps, the free list and the element counts stay consistent
// through these operations; slots freed by a direct `type = 0` rejoin the free list at the
// next map rebuild.
//
// [SECTION] Creation
// [SECTION] Removal and type changes
// [SECTION] Sparks and neighbours
// [SECTION] Byte packing

#include "simulation/Simulation.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/elements/ElementClasses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

bool IsFigure(int element)
{
	return element == PT_STKM || element == PT_STKM2 || element == PT_FIGH;
}

// Conductors that warm up by 10 K when sparked with heat simulation on.
bool HeatsWhenSparked(int element)
{
	switch (element)
	{
	case PT_METL:
	case PT_BMTL:
	case PT_BRMT:
	case PT_PSCN:
	case PT_NSCN:
	case PT_ETRD:
	case PT_NBLE:
	case PT_IRON:
		return true;
	default:
		return false;
	}
}

bool IsCloneLike(int element)
{
	switch (element)
	{
	case PT_CLNE:
	case PT_BCLN:
	case PT_CONV:
	case PT_STOR:
	case PT_PCLN:
	case PT_PBCN:
		return true;
	default:
		return false;
	}
}

// What a clone, converter or store refuses to take as its ctype.
bool IsRefusedByClones(int element)
{
	switch (element)
	{
	case PT_CLNE:
	case PT_PCLN:
	case PT_BCLN:
	case PT_STKM:
	case PT_STKM2:
	case PT_PBCN:
	case PT_STOR:
	case PT_FIGH:
	case PT_CONV:
		return true;
	default:
		return false;
	}
}

} // namespace

// [SECTION] Creation

int Simulation::TakeFreeSlot()
{
	int i = firstFreeParticle;
	if (i < 0)
		return -1;
	firstFreeParticle = particles[i].life;
	return i;
}

bool Simulation::IsOnFreeList(int i) const
{
	// Bounded by the capacity so that a corrupted (cyclic) list cannot hang the walk.
	int slot = firstFreeParticle;
	for (int steps = 0; slot >= 0 && slot < PARTICLE_CAPACITY && steps < PARTICLE_CAPACITY; ++steps)
	{
		if (slot == i)
			return true;
		slot = particles[slot].life;
	}
	return false;
}

// Clears the stick-figure record or the SOAP links that particle i holds.
void Simulation::ReleaseParticle(int i)
{
	Particle& part = particles[i];
	switch (part.type)
	{
	case PT_STKM:
		player.spawned = 0;
		break;
	case PT_STKM2:
		player2.spawned = 0;
		break;
	case PT_FIGH:
		fighters[part.tmp & 0xFF].spawned = 0;
		if (fighterCount > 0)
			fighterCount--;
		break;
	case PT_SOAP:
		DetachLinkedParticle(i);
		break;
	default:
		break;
	}
}

// A figure is refused before any slot is touched, so a refused STKM never strands a slot off
// the free list. When slot p is re-created, the figure it holds now is released first, so it
// does not count against the new one.
bool Simulation::FigureCanBeCreated(int p, int element, int& fighterSlot)
{
	int releasing = p >= 0 ? particles[p].type : 0;
	if (element == PT_STKM)
		return !player.spawned || releasing == PT_STKM;
	if (element == PT_STKM2)
		return !player2.spawned || releasing == PT_STKM2;
	if (element != PT_FIGH)
		return true;
	int releasedSlot = releasing == PT_FIGH ? (particles[p].tmp & 0xFF) : -1;
	int count = fighterCount - (releasedSlot >= 0 && fighterCount > 0 ? 1 : 0);
	auto spawned = [&](int f) { return fighters[f].spawned && f != releasedSlot; };
	int f = 0;
	while (f < count && spawned(f))
		f++;
	if (f >= MAX_FIGHTERS || spawned(f))
		return false;
	fighterSlot = f;
	return true;
}

// The fields every new particle starts with, before its element's own values.
void Simulation::ResetNewParticle(int i, int element, float x, float y)
{
	Particle& part = particles[i];
	part.dcolour = 0;
	part.flags = 0;
	if (element == PT_GLAS || element == PT_QRTZ)
		part.aux2 = airPressure[int(y) / CELL][int(x) / CELL];
	else
		part.aux1 = part.aux2 = 0;
	part.x = x;
	part.y = y;
	part.type = element;
	part.vx = part.vy = 0;
	part.life = 0;
	part.ctype = 0;
	part.temp = elements[element].Temperature;
	part.tmp = 0;
	part.tmp2 = 0;
}

int Simulation::CreateParticle(int p, int x, int y, int t)
{
	if (!InsideGrid(x, y))
		return -1;
	int element = t & 0xFF;
	int variant = (t >> 8) & 0xFFFFFF;
	if (element == 0 || !elements[element].Enabled)
		return -1;
	// A slot outside the array, or one still on the free list (it would be handed out a
	// second time), cannot be re-created.
	if (p >= PARTICLE_CAPACITY || p < CREATE_ANYWHERE)
		return -1;
	if (p >= 0 && particles[p].type == 0 && IsOnFreeList(p))
		return -1;

	// Tool codes, reachable only when a script has enabled their slot.
	switch (element)
	{
	case PT_TOOL_AIR:
	case PT_TOOL_VAC:
	{
		float change = element == PT_TOOL_AIR ? 0.03f : -0.03f;
		int cx = x / CELL, cy = y / CELL;
		airPressure[cy][cx] += change;
		if (y + CELL < YRES)
			airPressure[cy + 1][cx] += change;
		if (x + CELL < XRES)
			airPressure[cy][cx + 1] += change;
		if (y + CELL < YRES && x + CELL < XRES)
			airPressure[cy + 1][cx + 1] += change;
		return -1;
	}
	case PT_TOOL_PGRV:
		gravityMass[y / CELL][x / CELL] = 5.0f;
		return -1;
	case PT_TOOL_NGRV:
		gravityMass[y / CELL][x / CELL] = -5.0f;
		return -1;
	case PT_TOOL_NOTHING:
		return -1;
	default:
		break;
	}

	// A spark is never a new particle: it charges the conductor under it.
	if (element == PT_SPRK)
	{
		int entry = particleMap[y][x];
		int j = MapIndex(entry);
		int u = entry ? particles[j].type : 0;
		if (u == PT_WIRE)
			particles[j].ctype = 1;
		if (u != PT_INST && !(elements[u].Properties & PROP_CONDUCTS))
			return -1;
		if (particles[j].life != 0)
			return -1;
		if (p == CREATE_BY_BRUSH && u == PT_INST)
		{
			SparkInstantConductor(x, y, PT_SPRK, PT_INST);
			return j;
		}
		Particle& conductor = particles[j];
		conductor.type = PT_SPRK;
		conductor.life = 4;
		conductor.ctype = u;
		particleMap[y][x] = MapEntry(PT_SPRK, j);
		if (!legacyHeat && conductor.temp + 10.0f < 673.0f && HeatsWhenSparked(u))
			conductor.temp = conductor.temp + 10.0f;
		return j;
	}

	if ((element == PT_SPAWN && elementCount[PT_SPAWN] > 0) || (element == PT_SPAWN2 && elementCount[PT_SPAWN2] > 0))
		return -1;

	if (p == CREATE_WHERE_MOVABLE)
	{
		int entry = particleMap[y][x];
		bool allowed;
		if (entry)
			allowed = EvaluateMove(element, x, y) == 2;
		else
			allowed = !wallMap[y / CELL][x / CELL] || EvaluateMove(element, x, y) != 0;
		if (!allowed)
		{
			int occupant = entry ? particles[MapIndex(entry)].type : 0;
			if (occupant != PT_SPAWN && occupant != PT_SPAWN2 && !IsFigure(element))
				return -1;
		}
	}

	if (p == CREATE_BY_BRUSH)
	{
		int entry = particleMap[y][x];
		if (entry)
		{
			// The brush configures what it is painted on and never creates over an occupant.
			Particle& occupant = particles[MapIndex(entry)];
			int u = occupant.type;
			if (u == PT_STOR && (elements[element].Properties & TYPE_SOLID))
				return -1;
			if ((u == PT_PCLN || u == PT_PBCN) && (element == PT_PSCN || element == PT_NSCN))
				return -1;
			bool lifeKind = element == PT_LIFE && variant < GOL_KIND_COUNT;
			if (IsCloneLike(u))
			{
				if (!IsRefusedByClones(element))
				{
					occupant.ctype = element;
					if (lifeKind && u != PT_STOR)
						occupant.tmp = variant;
				}
			}
			else if (u == PT_DTEC && element != PT_DTEC)
			{
				occupant.ctype = element;
				if (lifeKind)
					occupant.tmp = variant;
			}
			else if (u == PT_CRAY && element != PT_CRAY)
			{
				occupant.ctype = element;
				if (lifeKind)
					occupant.tmp2 = variant;
			}
			return -1;
		}
		if (photonMap[y][x] && (elements[element].Properties & TYPE_ENERGY))
			return -1;
	}

	int fighterSlot = -1;
	if (!FigureCanBeCreated(p, element, fighterSlot))
		return -1;

	int i;
	if (p < 0)
	{
		i = TakeFreeSlot();
		if (i < 0)
			return -1;
	}
	else
	{
		i = p;
		Particle& old = particles[i];
		int ox = PixelOf(old.x), oy = PixelOf(old.y);
		if (InsideGrid(ox, oy))
		{
			if (particleMap[oy][ox] && MapIndex(particleMap[oy][ox]) == i)
				particleMap[oy][ox] = 0;
			if (photonMap[oy][ox] && MapIndex(photonMap[oy][ox]) == i)
				photonMap[oy][ox] = 0;
		}
		// The old element's count is corrected by the next recount.
		ReleaseParticle(i);
	}

	if (i > lastActiveParticle)
		lastActiveParticle = i;

	Particle& part = particles[i];
	if (!IsFigure(element))
		ResetNewParticle(i, element, float(x), float(y));
	else
	{
		part.dcolour = 0;
		part.flags = 0;
		part.aux1 = part.aux2 = 0;
	}

	switch (element)
	{
	case PT_FIRE:
		part.life = rng() % 50 + 120;
		break;
	case PT_LAVA:
		part.life = rng() % 120 + 240;
		break;
	case PT_ICEI:
		part.ctype = PT_WATR;
		break;
	case PT_NEUT:
	{
		float speed = float(rng() % 128 + 128) * 0.007874016f;
		float angle = float(rng() % 360) * 3.14159f * 0.0055555557f;
		part.life = rng() % 480 + 480;
		part.vx = speed * std::cos(angle);
		part.vy = speed * std::sin(angle);
		break;
	}
	case PT_ACID:
	case PT_CAUS:
		part.life = 75;
		break;
	case PT_PHOT:
	{
		float angle = float(rng() % 8) * 0.7854f;
		part.life = 680;
		part.ctype = 0x3FFFFFFF;
		part.vx = 3.0f * std::cos(angle);
		part.vy = 3.0f * std::sin(angle);
		break;
	}
	case PT_PLSM:
	case PT_HFLM:
		part.life = rng() % 150 + 50;
		break;
	case PT_NBLE:
		part.life = 0;
		break;
	case PT_COAL:
		part.life = 110;
		part.tmp = 50;
		break;
	case PT_FUSE:
		part.life = 50;
		part.tmp = 50;
		break;
	case PT_FSEP:
	case PT_EMBR:
		part.life = 50;
		break;
	case PT_BCOL:
		part.life = 110;
		break;
	case PT_MORT:
		part.vx = 2.0f;
		break;
	case PT_LIFE:
		if (variant < GOL_KIND_COUNT)
		{
			part.ctype = variant;
			part.tmp = golRules[variant + 1][GOL_STATES_COLUMN] - 1;
		}
		break;
	case PT_LIGH:
	{
		if (p != CREATE_BY_BRUSH)
		{
			part.life = 30;
			part.temp = 4500.0f;
		}
		// The bolt starts against the gravity it feels, or in a random direction where there
		// is almost none.
		float gx, gy;
		GetGravityField(x, y, 1.0f, 1.0f, gx, gy);
		if (gx * gx + gy * gy < 0.0016f)
		{
			float angle = float(rng() % 6284) * 0.001f;
			float missing = 0.04f - std::sqrt(gx * gx + gy * gy);
			gx += std::cos(angle) * missing;
			gy += std::sin(angle) * missing;
		}
		int spread = rng() % 40;
		part.tmp = (spread - int(std::atan2(-gy, gx) * -57.295776f) + 340) % 360;
		part.tmp2 = 4;
		break;
	}
	case PT_TESC:
		part.tmp = std::min(variant, 300);
		break;
	case PT_DEUT:
	case PT_PUMP:
	case PT_GPMP:
		part.life = 10;
		break;
	case PT_WARP:
		part.life = rng() % 95 + 70;
		break;
	case PT_PIPE:
	case PT_PPIP:
		part.life = 60;
		break;
	case PT_FRZW:
		part.life = 100;
		break;
	case PT_BIZR:
	case PT_BIZRG:
	case PT_BIZRS:
		part.ctype = 0x47FFFF;
		break;
	case PT_BRAY:
		part.life = 30;
		break;
	case PT_SING:
		part.life = rng() % 50 + 60;
		break;
	case PT_QRTZ:
	case PT_PQRT:
		part.tmp = rng() % 11;
		break;
	case PT_ELEC:
	{
		float angle = float(rng() % 360) * 3.14159f * 0.0055555557f;
		part.life = 680;
		part.vx = 2.0f * std::cos(angle);
		part.vy = 2.0f * std::sin(angle);
		break;
	}
	case PT_IGNT:
		part.life = 3;
		break;
	case PT_TRON:
	{
		int hue = rng() % 360;
		int direction = rng() % 4;
		part.tmp = 1 + (direction << 5) + (hue << 7);
		part.life = 5;
		part.tmp2 = 4;
		break;
	}
	case PT_EXOT:
		part.life = 1000;
		part.tmp = 244;
		break;
	case PT_SOAP:
		part.tmp = -1;
		part.tmp2 = -1;
		break;
	case PT_MERC:
		part.tmp = 10;
		break;
	case PT_CLST:
		part.tmp = rng() % 7;
		break;
	case PT_DTEC:
	case PT_TSNS:
		part.tmp2 = 2;
		break;
	case PT_STKM:
	case PT_STKM2:
	{
		// tmp and tmp2 keep the slot's previous values.
		Stickman& figure = element == PT_STKM ? player : player2;
		part.x = float(x);
		part.y = float(y);
		part.type = element;
		part.vx = part.vy = 0;
		part.life = 100;
		part.ctype = 0;
		part.temp = elements[element].Temperature;
		Element_STKM::initLegs(this, &figure, i);
		figure.spawned = 1;
		figure.emitElement = PT_DUST;
		CreateParticle(CREATE_ANYWHERE, x, y, element == PT_STKM ? PT_SPAWN : PT_SPAWN2);
		break;
	}
	case PT_FIGH:
	{
		part.x = float(x);
		part.y = float(y);
		part.tmp = fighterSlot;
		part.type = PT_FIGH;
		part.vx = part.vy = 0;
		part.life = 100;
		part.ctype = 0;
		part.temp = elements[PT_FIGH].Temperature;
		Stickman& figure = fighters[fighterSlot];
		Element_STKM::initLegs(this, &figure, i);
		figure.spawned = 1;
		figure.emitElement = PT_DUST;
		fighterCount++;
		// Fighters get no map entry, count or shade here; the next map rebuild places them.
		return i;
	}
	default:
		break;
	}

	if (elements[element].Properties & TYPE_ENERGY)
		photonMap[y][x] = MapEntry(element, i);
	else if (element != PT_STKM && element != PT_STKM2)
		particleMap[y][x] = MapEntry(element, i);

	if ((elements[element].Properties & TYPE_PART) && sandEffect)
	{
		int colour = elements[element].Colour;
		int shade = rng() % 30 - 15;
		// A colour with bits above the red byte (scripts may set one) saturates red.
		int channels[3] = {colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF};
		for (int& channel : channels)
			channel = std::clamp(channel + shade + rng() % 20 + sandColour - 10, 0, 255);
		part.dcolour = 0xFF000000u | unsigned(channels[0]) << 16 | unsigned(channels[1]) << 8 | unsigned(channels[2]);
	}

	elementCount[element]++;
	return i;
}

int Simulation::CreateParticleWithRadius(int p, int x, int y, int t, int rx, int ry)
{
	int i = CreateParticle(p, x, y, t);
	// The radii may be any ints; their sum is taken in 64 bits.
	if (t == PT_TESC && i >= 0)
		particles[i].tmp = SaturateToInt(std::min<int64_t>((int64_t(rx) + ry) * 4 + 7, 300));
	return i;
}

// [SECTION] Removal and type changes

void Simulation::KillParticle(int i)
{
	if (i < 0 || i >= PARTICLE_CAPACITY)
		return;
	Particle& part = particles[i];
	int x = PixelOf(part.x), y = PixelOf(part.y);
	// Also for a free slot: an entry may still name a slot freed by a direct `type = 0`.
	if (InsideGrid(x, y))
	{
		if (particleMap[y][x] && MapIndex(particleMap[y][x]) == i)
			particleMap[y][x] = 0;
		else if (photonMap[y][x] && MapIndex(photonMap[y][x]) == i)
			photonMap[y][x] = 0;
	}
	int t = part.type;
	if (t == 0)
		return; // already free: pushing it again would hand it out twice
	if (t > 0 && t < PT_NUM && elementCount[t] > 0)
		elementCount[t]--;
	ReleaseParticle(i);
	part.type = 0;
	part.life = firstFreeParticle;
	firstFreeParticle = i;
}

void Simulation::DeleteParticleAt(int x, int y, int)
{
	if (!InsideGrid(x, y))
		return;
	if (photonMap[y][x])
		KillParticle(MapIndex(photonMap[y][x]));
	else if (particleMap[y][x])
		KillParticle(MapIndex(particleMap[y][x]));
}

bool Simulation::ChangeParticleType(int i, int x, int y, int t)
{
	if (!InsideGrid(x, y) || i < 0 || i >= PARTICLE_CAPACITY || t < 0 || t >= PT_NUM || !particles[i].type)
		return false;
	if (t == 0 || !elements[t].Enabled)
	{
		KillParticle(i);
		return true;
	}
	ReleaseParticle(i);
	particles[i].type = t;
	int entry = MapEntry(t, i);
	if (elements[t].Properties & TYPE_ENERGY)
	{
		photonMap[y][x] = entry;
		if (particleMap[y][x] && MapIndex(particleMap[y][x]) == i)
			particleMap[y][x] = 0;
	}
	else
	{
		particleMap[y][x] = entry;
		if (photonMap[y][x] && MapIndex(photonMap[y][x]) == i)
			photonMap[y][x] = 0;
	}
	return true;
}

void Simulation::DetachLinkedParticle(int i)
{
	Particle& soap = particles[i];
	// Bit 2 links forward through tmp, bit 4 back through tmp2; the partner holds the other bit.
	// Saves, tools and scripts can leave any index in a link: a partner is released only when
	// it is soap that links back, so no other particle's ctype (a photon's colour, a clone's
	// element) is touched.
	auto linksBack = [&](int j, int bit, int Particle::*field) {
		return j >= 0 && j < PARTICLE_CAPACITY && particles[j].type == PT_SOAP && (particles[j].ctype & bit) &&
			particles[j].*field == i;
	};
	if ((soap.ctype & 2) && linksBack(soap.tmp, 4, &Particle::tmp2))
		particles[soap.tmp].ctype &= ~4;
	if ((soap.ctype & 4) && linksBack(soap.tmp2, 2, &Particle::tmp))
		particles[soap.tmp2].ctype &= ~2;
	soap.ctype = 0;
}

// [SECTION] Sparks and neighbours

int Simulation::SparkParticleAt(int x, int y, int t)
{
	if (!InsideGrid(x, y))
		return 0;
	int entry = particleMap[y][x];
	if (!entry || MapType(entry) != t)
		return 0;
	int j = MapIndex(entry);
	if (particles[j].type != t || particles[j].life != 0)
		return 0;
	particles[j].ctype = t;
	ChangeParticleType(j, x, y, PT_SPRK);
	particles[j].life = 4;
	return 1;
}

int Simulation::MidpointType(int i, int j, int t)
{
	const Particle& a = particles[i];
	const Particle& b = particles[j];
	int x, y;
	if (t == PT_INSL)
	{
		x = (PixelOf(a.x) + PixelOf(b.x)) / 2;
		y = (PixelOf(a.y) + PixelOf(b.y)) / 2;
	}
	else
	{
		x = int((a.x + b.x + 1.0f) * 0.5f);
		y = int((a.y + b.y + 1.0f) * 0.5f);
	}
	if (!InsideGrid(x, y) || !particleMap[y][x])
		return 0;
	int type = particles[MapIndex(particleMap[y][x])].type;
	if (t == PT_INSL)
		return type;
	return type == t ? t : 0;
}

int Simulation::FindNearestParticle(int i, int t, int maxDistance)
{
	if (i < 0 || i >= PARTICLE_CAPACITY)
		return -1;
	if (maxDistance == -1)
		maxDistance = 722; // the integer part of the grid diagonal
	float xi = float(int(particles[i].x));
	float yi = float(int(particles[i].y));
	int nearest = -1;
	int nearestDistance = maxDistance;
	for (int j = 0; j <= lastActiveParticle; ++j)
	{
		const Particle& other = particles[j];
		if (j == i || other.life != 0 || !other.type)
			continue;
		if (t != -1 && other.type != t)
			continue;
		int distance = int(std::fabs(xi - other.x) + std::fabs(yi - other.y));
		if (distance < nearestDistance)
		{
			nearest = j;
			nearestDistance = distance;
		}
	}
	return nearest;
}

// [SECTION] Byte packing

void Simulation::UnpackBytes(int a, int b, int outA[4], int outB[4])
{
	unsigned ua = unsigned(a), ub = unsigned(b);
	for (int k = 0; k < 4; ++k)
	{
		outA[k] = int((ua >> (8 * k)) & 0xFF);
		outB[k] = int((ub >> (8 * k)) & 0xFF);
	}
}

void Simulation::PackBytes(int& a, int& b, const int inA[4], const int inB[4])
{
	auto pack = [](const int in[4]) {
		return int(unsigned(in[3]) << 24 | (unsigned(in[2]) & 0xFF) << 16 | (unsigned(in[1]) & 0xFF) << 8 |
			(unsigned(in[0]) & 0xFF));
	};
	a = pack(inA);
	b = pack(inB);
}
