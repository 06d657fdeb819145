// The Simulation's save exchange: placing a GameSave into the world and building one from an
// area of it. These are Simulation members declared in Simulation.h, but they live in the
// saves library because they need GameSave; the simulation library never calls them, so no
// library depends on one above it.

#include "client/GameSave.h"

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

namespace
{

constexpr std::size_t MAX_SIMULATION_SIGNS = 16;

// The grid pixel of a float position, tested in float first so that no position of a save
// built in code (NaN, huge) is converted to an integer out of range.
bool GridPixel(float x, float y, int& px, int& py)
{
	float rx = x + 0.5f, ry = y + 0.5f;
	if (!(rx > -1.0f && rx < float(XRES) && ry > -1.0f && ry < float(YRES)))
		return false;
	px = static_cast<int>(rx);
	py = static_cast<int>(ry);
	return true;
}

// SOAP chains name their neighbours by index. Between the world and a save the indices
// change, so each link is carried over to the partner's new index, or cut when the partner
// did not come along. newIndex(oldIndex) is -1 for a particle that did not.
template <typename NewIndex> void RenumberSoapLinks(Particle& soap, NewIndex newIndex)
{
	if (soap.ctype & 2)
	{
		int partner = newIndex(soap.tmp);
		if (partner >= 0)
			soap.tmp = partner;
		else
			soap.ctype &= ~2;
	}
	if (soap.ctype & 4)
	{
		int partner = newIndex(soap.tmp2);
		if (partner >= 0)
			soap.tmp2 = partner;
		else
			soap.ctype &= ~4;
	}
}

} // namespace

int Simulation::Load(GameSave* save)
{
	return LoadAt(0, 0, save);
}

int Simulation::LoadAt(int x, int y, GameSave* save)
{
	if (!save)
		return 0;
	save->Expand();
	if (!save->expanded)
		return 0;
	const int bx = x / CELL, by = y / CELL;

	// Saved element numbers to ours: identity, except where the palette names an identifier;
	// an identifier no enabled element has means nothing here (0).
	int remap[PT_NUM];
	std::iota(std::begin(remap), std::end(remap), 0);
	for (const GameSave::PaletteItem& item : save->palette)
	{
		if (item.second < 0 || item.second >= PT_NUM)
			continue;
		int found = 0;
		for (int t = 0; t < PT_NUM; t++)
			if (elements[t].Enabled && elements[t].Identifier && item.first == elements[t].Identifier)
				found = t;
		remap[item.second] = found;
	}

	const int count = std::clamp(save->particlesCount, 0, PARTICLE_CAPACITY);
	std::vector<int> placedAt(std::size_t(count), -1);
	const float offsetX = float(bx * CELL), offsetY = float(by * CELL);
	for (int n = 0; n < count; n++)
	{
		Particle part = save->particles[n];
		part.x += offsetX;
		part.y += offsetY;
		if (part.type < 0 || part.type >= PT_NUM)
			continue;
		part.type = remap[part.type];
		int px, py;
		if (!GridPixel(part.x, part.y, px, py))
			continue;
		if ((part.type == PT_STKM && player.spawned) || (part.type == PT_STKM2 && player2.spawned) ||
		    !elements[part.type].Enabled)
			continue;

		int occupant = particleMap[py][px] ? MapIndex(particleMap[py][px]) : -1;
		// A slot freed by a plain `type = 0` may still be named by its old entry; one that is
		// back on the free list must not be written behind the list's back.
		if (occupant >= 0 && !particles[occupant].type && IsOnFreeList(occupant))
		{
			particleMap[py][px] = 0;
			occupant = -1;
		}
		if (part.type == PT_FIGH)
		{
			// Every fighter needs a record of its own, as when one is created; a fighter beyond
			// the hundredth would drive another one's record and miscount them on removal.
			// The occupant's record, if it is a fighter, is released below and may be reused.
			bool recordFree =
			    std::any_of(fighters, fighters + MAX_FIGHTERS, [](const Stickman& f) { return !f.spawned; });
			bool occupantFreesOne = occupant >= 0 && particles[occupant].type == PT_FIGH &&
			                        (particles[occupant].tmp & 0xFF) < MAX_FIGHTERS &&
			                        fighters[particles[occupant].tmp & 0xFF].spawned;
			if (!recordFree && !occupantFreesOne)
				continue;
		}

		int i;
		if (occupant >= 0)
		{
			i = occupant;
			// What the replaced particle held (a figure's record, SOAP links) is given back,
			// as a removal would.
			int oldType = particles[i].type;
			ReleaseParticle(i);
			particleMap[py][px] = 0;
			if (oldType > 0 && oldType < PT_NUM && elementCount[oldType] > 0)
				elementCount[oldType]--;
		}
		else
		{
			i = TakeFreeSlot();
			if (i < 0)
				break;
			if (i > lastActiveParticle)
				lastActiveParticle = i;
		}
		particles[i] = part;
		placedAt[n] = i;
		if (part.type)
			elementCount[part.type]++;

		if (part.type == PT_STKM || part.type == PT_STKM2)
		{
			Stickman& figure = part.type == PT_STKM ? player : player2;
			Element_STKM::initLegs(this, &figure, i);
			figure.spawned = 1;
			figure.emitElement = PT_DUST;
		}
		else if (part.type == PT_FIGH)
		{
			int slot =
			    int(std::find_if(fighters, fighters + MAX_FIGHTERS, [](const Stickman& f) { return !f.spawned; }) -
			        fighters);
			fighterCount++;
			particles[i].tmp = slot;
			Element_STKM::initLegs(this, &fighters[slot], i);
			fighters[slot].spawned = 1;
			fighters[slot].emitElement = PT_DUST;
		}
		if (particles[i].aux1 != 0 || particles[i].aux2 != 0)
			particles[i].aux1 = particles[i].aux2 = 0;
	}

	for (int n = 0; n < count; n++)
	{
		int i = placedAt[n];
		if (i < 0 || particles[i].type != PT_SOAP)
			continue;
		RenumberSoapLinks(particles[i],
		                  [&](int savedIndex)
		                  {
			                  if (savedIndex < 0 || savedIndex >= count || placedAt[savedIndex] < 0)
				                  return -1;
			                  return particles[placedAt[savedIndex]].type == PT_SOAP ? placedAt[savedIndex] : -1;
		                  });
	}

	lastActiveParticle = PARTICLE_CAPACITY - 1;
	forcePileUpCheck = 1;
	ppipChanged = 1;

	for (const Sign& sign : save->signs)
	{
		if (signs.size() >= MAX_SIMULATION_SIGNS)
			break;
		long long signX = (long long)sign.x + (long long)bx * CELL;
		long long signY = (long long)sign.y + (long long)by * CELL;
		if (signX < INT_MIN || signX > INT_MAX || signY < INT_MIN || signY > INT_MAX)
			continue;
		signs.emplace_back(sign.text, int(signX), int(signY), sign.justification);
	}

	for (int j = 0; j < save->blockHeight; j++)
	{
		for (int i = 0; i < save->blockWidth; i++)
		{
			unsigned char wall = save->blockMap[j][i];
			long long cx = (long long)bx + i, cy = (long long)by + j;
			// A wall number the table does not know would be looked up by every wall user.
			if (!wall || wall >= WALL_TYPE_COUNT || cx < 0 || cx >= XCELLS || cy < 0 || cy >= YCELLS)
				continue;
			wallMap[cy][cx] = wall;
			fanVelocityX[cy][cx] = save->fanVelX[j][i];
			fanVelocityY[cy][cx] = save->fanVelY[j][i];
		}
	}
	gravityWallChanged = true;
	return 0;
}

std::unique_ptr<GameSave> Simulation::Save()
{
	return SaveArea(0, 0, XRES - 1, YRES - 1);
}

std::unique_ptr<GameSave> Simulation::SaveArea(int x1, int y1, int x2, int y2)
{
	if (x1 > x2)
		std::swap(x1, x2);
	if (y1 > y2)
		std::swap(y1, y2);
	// A save is never larger than the world: the part of the rectangle outside it holds nothing.
	x1 = std::clamp(x1, 0, XRES - 1);
	x2 = std::clamp(x2, 0, XRES - 1);
	y1 = std::clamp(y1, 0, YRES - 1);
	y2 = std::clamp(y2, 0, YRES - 1);
	const int bx = x1 / CELL, by = y1 / CELL;
	const int width = (x2 + CELL) / CELL - bx, height = (y2 + CELL) / CELL - by;
	auto save = std::make_unique<GameSave>(width, height);

	int counted[PT_NUM] = {};
	std::vector<int> savedIndex(PARTICLE_CAPACITY, -1);
	const float offsetX = float(bx * CELL), offsetY = float(by * CELL);
	for (int i = 0; i < PARTICLE_CAPACITY; i++)
	{
		const Particle& part = particles[i];
		int px, py;
		if (!part.type || !GridPixel(part.x, part.y, px, py) || px < x1 || px > x2 || py < y1 || py > y2)
			continue;
		if (part.type < 0 || part.type >= PT_NUM || !elements[part.type].Enabled)
			continue;
		Particle copy = part;
		copy.x -= offsetX;
		copy.y -= offsetY;
		*save << copy;
		savedIndex[i] = save->particlesCount - 1;
		counted[part.type]++;
	}
	for (int n = 0; n < save->particlesCount; n++)
	{
		if (save->particles[n].type != PT_SOAP)
			continue;
		RenumberSoapLinks(save->particles[n],
		                  [&](int slot)
		                  {
			                  if (slot < 0 || slot >= PARTICLE_CAPACITY || savedIndex[slot] < 0)
				                  return -1;
			                  return save->particles[savedIndex[slot]].type == PT_SOAP ? savedIndex[slot] : -1;
		                  });
	}

	if (save->particlesCount > 0)
		for (int t = 0; t < PT_NUM; t++)
			if (elements[t].Enabled && counted[t] && elements[t].Identifier)
				save->palette.emplace_back(elements[t].Identifier, t);

	const std::size_t signsLooked = std::min(signs.size(), MAX_SIMULATION_SIGNS);
	for (std::size_t k = 0; k < signsLooked; k++)
	{
		const Sign& sign = signs[k];
		if (sign.text.empty() || sign.x < x1 || sign.x > x2 || sign.y < y1 || sign.y > y2)
			continue;
		if (save->signs.size() >= MAX_SIMULATION_SIGNS)
			break;
		save->signs.emplace_back(sign.text, sign.x - bx * CELL, sign.y - by * CELL, sign.justification);
	}

	for (int j = 0; j < height; j++)
	{
		for (int i = 0; i < width; i++)
		{
			unsigned char wall = wallMap[by + j][bx + i];
			if (!wall)
				continue;
			save->blockMap[j][i] = wall;
			save->fanVelX[j][i] = fanVelocityX[by + j][bx + i];
			save->fanVelY[j][i] = fanVelocityY[by + j][bx + i];
		}
	}
	return save;
}
