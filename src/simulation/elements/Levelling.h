#pragma once
// The levelling rule by which particles of one kind even out a store they hold in a field
// (MERC's tmp, SPNG's and ACID's life, and the like): the fuller one gives to the emptier
// one, half the difference, or the last unit when they differ by one; and the merging of two
// stores into one.

#include "common/MathUtil.h"

#include <cstdint>

// Moves units from donor to receiver when the donor holds more and has something to give;
// true when anything moved. The difference is taken in 64 bits, since scripts and the property
// tool can put any value into these fields.
inline bool LevelStores(int& donor, int& receiver)
{
	if (donor <= 0 || donor <= receiver)
		return false;
	int64_t difference = int64_t(donor) - int64_t(receiver);
	int amount = difference == 1 ? 1 : int(difference / 2);
	donor -= amount;
	receiver += amount;
	return true;
}

// A particle takes in a neighbour's store and the neighbour itself as one more unit, when the
// sum stays within limit (DEUT's and MERC's merging); true when it did. The sum is taken in 64
// bits for the same reason.
inline bool TakeInStore(int& store, int other, int limit)
{
	int64_t merged = int64_t(store) + other + 1;
	if (merged > limit)
		return false;
	store = SaturateToInt(merged);
	return true;
}
