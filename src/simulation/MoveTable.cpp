// Whether a particle may enter a pixel: a 256 x 256 table of move codes by mover and occupant,
// built from weights and property bits plus fixed pairs, and the per-pixel query that resolves
// the pairs marked special and applies the cell's wall.

#include "simulation/Simulation.h"

#include "simulation/ElementNumbers.h"

namespace {

constexpr unsigned char MOVE_BLOCKED = 0;
constexpr unsigned char MOVE_SWAP = 1;
constexpr unsigned char MOVE_PASS = 2;
constexpr unsigned char MOVE_SPECIAL = 3;

} // namespace

void Simulation::InitCanMove()
{
	// Later steps override earlier ones.
	for (int j = 0; j < PT_NUM; ++j)
		canMove[0][j] = MOVE_BLOCKED;
	for (int i = 1; i < PT_NUM; ++i)
		for (int j = 0; j < PT_NUM; ++j)
			canMove[i][j] = MOVE_SWAP;
	for (int j = 1; j < PT_NUM; ++j)
		canMove[PT_PHOT][j] = MOVE_PASS;

	for (int i = 1; i < PT_NUM; ++i)
	{
		const Element& mover = elements[i];
		for (int j = 1; j < PT_NUM; ++j)
		{
			const Element& occupant = elements[j];
			if (mover.Weight <= occupant.Weight || j == PT_GEL)
				canMove[i][j] = MOVE_BLOCKED;
			if (i == PT_NEUT)
			{
				if (occupant.Properties & PROP_NEUTPASS)
					canMove[i][j] = MOVE_PASS;
				if (occupant.Properties & PROP_NEUTABSORB)
					canMove[i][j] = MOVE_SWAP;
				if (occupant.Properties & PROP_NEUTPENETRATE)
					canMove[i][j] = MOVE_SWAP;
			}
			if (mover.Properties & PROP_NEUTPENETRATE)
				canMove[i][PT_NEUT] = MOVE_BLOCKED;
			if ((mover.Properties & TYPE_ENERGY) && (occupant.Properties & TYPE_ENERGY))
				canMove[i][j] = MOVE_PASS;
		}
	}

	canMove[PT_DEST][PT_DMND] = MOVE_BLOCKED;
	canMove[PT_DEST][PT_CLNE] = MOVE_BLOCKED;
	canMove[PT_DEST][PT_PCLN] = MOVE_BLOCKED;
	canMove[PT_DEST][PT_BCLN] = MOVE_BLOCKED;
	canMove[PT_DEST][PT_PBCN] = MOVE_BLOCKED;
	canMove[PT_BIZR][PT_FILT] = MOVE_PASS;
	canMove[PT_BIZRG][PT_FILT] = MOVE_PASS;

	for (int j = 0; j < PT_NUM; ++j)
	{
		canMove[PT_SPRK][j] = MOVE_BLOCKED;
		bool figureMayEnter = j == 0 || j == PT_PRTO || j == PT_SPAWN2 || j == PT_SPAWN ||
			(elements[j].Properties & (TYPE_LIQUID | TYPE_GAS));
		unsigned char code = figureMayEnter ? MOVE_PASS : MOVE_BLOCKED;
		canMove[PT_STKM][j] = code;
		canMove[PT_STKM2][j] = code;
		canMove[PT_FIGH][j] = code;
	}

	// EMBR's row is zeroed column by column as i advances, so it keeps only the entries set
	// for columns above the one being zeroed.
	for (int i = 1; i < PT_NUM; ++i)
	{
		canMove[i][PT_BHOL] = MOVE_SWAP;
		canMove[i][PT_NBHL] = MOVE_SWAP;
		canMove[i][PT_STKM] = MOVE_BLOCKED;
		canMove[i][PT_STKM2] = MOVE_BLOCKED;
		canMove[i][PT_FIGH] = MOVE_BLOCKED;
		canMove[i][PT_INVIS] = MOVE_SPECIAL;
		canMove[i][PT_CNCT] = MOVE_BLOCKED;
		canMove[i][PT_PVOD] = MOVE_SPECIAL;
		canMove[i][PT_VOID] = MOVE_SPECIAL;
		canMove[i][PT_EMBR] = MOVE_BLOCKED;
		canMove[PT_EMBR][i] = MOVE_BLOCKED;
		if (elements[i].Properties & TYPE_ENERGY)
		{
			canMove[i][PT_VIBR] = MOVE_SWAP;
			canMove[i][PT_BVBR] = MOVE_SWAP;
		}
	}

	for (int j : {PT_GLAS, PT_PHOT, PT_CLNE, PT_PCLN, PT_GLOW, PT_WATR, PT_DSTW, PT_SLTW, PT_ISOZ, PT_ISZS, PT_FILT,
			 PT_INVIS, PT_QRTZ, PT_PQRT})
		canMove[PT_PHOT][j] = MOVE_PASS;

	canMove[PT_ELEC][PT_LCRY] = MOVE_PASS;
	canMove[PT_ELEC][PT_EXOT] = MOVE_PASS;
	canMove[PT_NEUT][PT_EXOT] = MOVE_PASS;
	canMove[PT_PHOT][PT_LCRY] = MOVE_SPECIAL;
	canMove[PT_PHOT][PT_BIZR] = MOVE_PASS;
	canMove[PT_PHOT][PT_BIZRG] = MOVE_PASS;
	canMove[PT_PHOT][PT_BIZRS] = MOVE_PASS;
	canMove[PT_ELEC][PT_BIZR] = MOVE_PASS;
	canMove[PT_ELEC][PT_BIZRG] = MOVE_PASS;
	canMove[PT_ELEC][PT_BIZRS] = MOVE_PASS;
	canMove[PT_NEUT][PT_INVIS] = MOVE_PASS;
	canMove[PT_ANAR][PT_WHOL] = MOVE_SWAP;
	canMove[PT_ANAR][PT_NWHL] = MOVE_SWAP;
	canMove[PT_ELEC][PT_DEUT] = MOVE_SWAP;
	canMove[PT_THDR][PT_THDR] = MOVE_PASS;
	canMove[PT_EMBR][PT_EMBR] = MOVE_PASS;
	canMove[PT_TRON][PT_SWCH] = MOVE_SPECIAL;
}

int Simulation::EvaluateMove(int t, int x, int y, unsigned* entry)
{
	if (x < 0 || y < 0 || x >= XRES || y >= YRES)
		return 0;
	unsigned r = unsigned(particleMap[y][x]);
	// The type byte may be stale until the next map rebuild; the particle knows its type.
	if (r)
		r = (r & ~0xFFu) | (unsigned(particles[r >> 8].type) & 0xFF);
	if (entry)
		*entry = r;
	if (t < 0 || t >= PT_NUM)
		return 0;
	int occupantType = int(r & 0xFF);
	int code = canMove[t][occupantType];
	if (code == MOVE_SPECIAL)
	{
		const Particle& occupant = particles[r >> 8];
		// A void lets through exactly its ctype, or exactly everything else when bit 0 of its
		// tmp inverts it.
		auto voidTakes = [&]() {
			return occupant.ctype == 0 || ((occupant.ctype == t) != bool(occupant.tmp & 1));
		};
		if ((t == PT_PHOT || t == PT_ELEC) && occupantType == PT_LCRY)
			code = occupant.life > 5 ? MOVE_PASS : MOVE_BLOCKED;
		else if (occupantType == PT_INVIS)
		{
			float pressure = airPressure[y / CELL][x / CELL];
			code = (pressure > 4.0f || pressure < -4.0f) ? MOVE_PASS : MOVE_BLOCKED;
		}
		else if (occupantType == PT_PVOD)
			code = occupant.life == 10 && voidTakes() ? MOVE_SWAP : MOVE_BLOCKED;
		else if (occupantType == PT_VOID)
			code = voidTakes() ? MOVE_SWAP : MOVE_BLOCKED;
		else if (t == PT_TRON && occupantType == PT_SWCH)
			return occupant.life >= 10 ? MOVE_PASS : MOVE_BLOCKED;
	}

	int cx = x / CELL, cy = y / CELL;
	const Element& mover = elements[t];
	switch (wallMap[cy][cx])
	{
	case WL_ALLOWGAS:
		return (mover.Properties & TYPE_GAS) ? code : MOVE_BLOCKED;
	case WL_ALLOWENERGY:
		return (mover.Properties & TYPE_ENERGY) ? code : MOVE_BLOCKED;
	case WL_ALLOWLIQUID:
		return mover.Falldown == 2 ? code : MOVE_BLOCKED;
	case WL_ALLOWPOWDER:
		return mover.Falldown == 1 ? code : MOVE_BLOCKED;
	case WL_ALLOWAIR:
	case WL_WALL:
	case WL_WALLELEC:
		return MOVE_BLOCKED;
	case WL_EWALL:
		return electricityMap[cy][cx] ? code : MOVE_BLOCKED;
	case WL_EHOLE:
		if (!electricityMap[cy][cx] && !(mover.Properties & TYPE_SOLID) &&
			!(elements[occupantType].Properties & TYPE_SOLID))
			return MOVE_PASS;
		return code;
	default:
		return code;
	}
}
