// The particle half of a frame: the passes over the whole grid or the whole particle array
// that run before the particles are visited one by one, in their fixed order, then the
// per-particle loop.
//
// Index:
// [SECTION] Frame order
// [SECTION] Lightning budget
// [SECTION] Pile-up check
// [SECTION] LOVE and LOLZ patterns
// [SECTION] WIRE and PPIP
// [SECTION] Game of Life
// [SECTION] WIFI channels
// [SECTION] Recount and life countdown

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <emmintrin.h>

namespace
{
static_assert(PT_LIGH == 87 && PT_NBHL == 150 && PT_LOVE == 94 && PT_LOLZ == 123);
static_assert(PT_WIRE == 156 && PT_PPIP == 161 && PT_LIFE == 78);

// A pile-up mark: added to a pixel's count, so a marked pixel reads at least this much.
constexpr int PILE_UP_MARK = PARTICLE_CAPACITY;
constexpr int PILE_UP_SURE = 1500;  // more particles than this on one pixel always collapse
constexpr int PILE_UP_MAX_MASS = 51200;
constexpr int PILE_UP_LEAST = 5; // a pixel holding no more than this is no pile

using Int4 = int __attribute__((vector_size(16)));

// Whether one of Count values is above the limit.
template <int Count>
bool AnyAbove(const int* values, int limit)
{
	static_assert(Count % 4 == 0);
	Int4 hits = {};
	for (int k = 0; k < Count; k += 4)
	{
		Int4 four;
		std::memcpy(&four, values + k, sizeof four);
		hits |= four > limit;
	}
	return _mm_movemask_epi8(reinterpret_cast<__m128i>(hits)) != 0;
}

// The 9x9 shapes the LOVE and LOLZ elements keep redrawing, rows top to bottom.
constexpr int PATTERN_SIZE = 9;
const char* const LOVE_PATTERN[PATTERN_SIZE] = {
	"..##.##..",
	".#..#..#.",
	"#.......#",
	"#.......#",
	".#.....#.",
	".#.....#.",
	"..#...#..",
	"...#.#...",
	"....#....",
};
const char* const LOLZ_PATTERN[PATTERN_SIZE] = {
	".........",
	"#.....#..",
	"#.....#..",
	"#..##..#.",
	"#.#..#.#.",
	"#.#..#.#.",
	".#.##..#.",
	".#.....#.",
	".#.....#.",
};

// The Game of Life runs on the live band and wraps around inside it.
constexpr int GOL_LEFT = 4, GOL_RIGHT = 607, GOL_TOP = 4, GOL_BOTTOM = 379;
constexpr int GOL_WIDTH = GOL_RIGHT - GOL_LEFT + 1;  // 604
constexpr int GOL_HEIGHT = GOL_BOTTOM - GOL_TOP + 1; // 376
static_assert(GOL_WIDTH % 4 == 0, "the counting sweep takes a row four pixels at a time");
static_assert(GOL_WIDTH % 16 != 0, "and sixteen at a time, with a shorter block at the end");

// Whether one of Count map entries is empty or has LIFE in its type byte.
template <int Count>
bool EmptyOrLifeAmong(const int* entries)
{
	static_assert(Count % 4 == 0);
	Int4 hits = {};
	for (int k = 0; k < Count; k += 4)
	{
		Int4 four;
		std::memcpy(&four, entries + k, sizeof four);
		hits |= (four == 0) | ((four & 0xFF) == PT_LIFE);
	}
	return _mm_movemask_epi8(reinterpret_cast<__m128i>(hits)) != 0;
}
} // namespace

// [SECTION] Frame order

void Simulation::UpdateParticles()
{
	UpdateParticles(nullptr);
}

void Simulation::UpdateParticles(MapSurvey* survey)
{
	++frameCount;
	PassLightningBudget(survey);
	if (forcePileUpCheck || rng() % 10 == 0)
	{
		forcePileUpCheck = 0;
		PassPileUp(survey);
	}
	PassLoveAndLolz(survey);
	PassWire();
	PassPipeTriggers();
	PassGameOfLife(survey);
	PassWireless();
	PassRecount(survey);

	// The bound is read again at every step: particles created above it during the loop are
	// visited in the same frame. What the step's shorter path knows of the elements is worked
	// out now and again whenever a script has run; only the full step runs scripts. Element 0
	// (a free slot) is never plain. The loop keeps its own copy of which elements are, one
	// byte each, found without the shift to their entry.
	bool plain[PT_NUM];
	auto learnPlainElements = [&] {
		UpdatePlainElements();
		for (int t = 0; t < PT_NUM; ++t)
			plain[t] = plainElements[t].plain;
	};
	learnPlainElements();
	for (int i = 0; i <= lastActiveParticle; ++i)
	{
		const unsigned t = particles[i].type;
		if (t < unsigned(PT_NUM) && plain[t]) [[likely]]
			StepPlainParticle(i);
		else if (t)
		{
			StepParticle(i);
			if (plainElementsStale)
				learnPlainElements();
		}
	}
}

// [SECTION] Lightning budget

void Simulation::PassLightningBudget(const MapSurvey* survey)
{
	if (lightningBudget > 0)
	{
		bool charged = false;
		if (survey)
			charged = survey->chargedLightning;
		else
			for (int i = 0; i <= lastActiveParticle && !charged; ++i)
				charged = particles[i].type == PT_LIGH && particles[i].tmp2 > 0;
		if (!charged)
			--lightningBudget;
	}
	else
		--lightningBudget;
	if (lightningBudget < 0)
		lightningBudget = 1;
	if (lightningBudget > 21)
		lightningBudget = 21;
}

// [SECTION] Pile-up check

void Simulation::PassPileUp(MapSurvey* survey)
{
	bool marked = false;
	auto check = [&](int x, int y) {
		const int count = particleCountMap[y][x];
		if (count <= PILE_UP_LEAST)
			return;
		bool mark;
		if (wallMap[y / CELL][x / CELL] == WL_EHOLE)
			mark = count > PILE_UP_SURE;
		else
			mark = count > PILE_UP_SURE || rng() % 1600 <= count + 100;
		if (mark)
		{
			particleCountMap[y][x] += PILE_UP_MARK;
			marked = true;
		}
	};
	// Piles are rare: sixteen pixels at a time first. A mark changes only its own pixel.
	for (int y = 0; y < YRES; ++y)
	{
		int x = 0;
		for (; x + 16 <= XRES; x += 16)
			if (AnyAbove<16>(particleCountMap[y] + x, PILE_UP_LEAST))
				for (int k = x; k < x + 16; ++k)
					check(k, y);
		for (; x < XRES; ++x)
			check(x, y);
	}
	if (!marked)
		return;
	if (survey)
		survey->recountReady = false;

	// The first particle of a marked pile becomes a black hole holding the pile's mass; the
	// mark then reads exactly PILE_UP_MARK, which removes every later particle there.
	for (int i = 0; i <= lastActiveParticle; ++i)
	{
		const int t = particles[i].type;
		if (t == 0 || static_cast<unsigned>(t) >= PT_NUM || (elements[t].Properties & TYPE_ENERGY))
			continue;
		const int x = PixelOf(particles[i].x);
		const int y = PixelOf(particles[i].y);
		if (x < 0 || x >= XRES || y < 0 || y >= YRES)
			continue;
		int& count = particleCountMap[y][x];
		if (count == PILE_UP_MARK)
			KillParticle(i);
		else if (count > PILE_UP_MARK)
		{
			const int mass = std::min(count - PILE_UP_MARK, PILE_UP_MAX_MASS);
			if (CreateParticle(i, x, y, PT_NBHL) >= 0)
			{
				particles[i].temp = MAX_TEMP;
				particles[i].tmp = mass;
			}
			count = PILE_UP_MARK;
		}
	}
}

// [SECTION] LOVE and LOLZ patterns

void Simulation::PassLoveAndLolz(MapSurvey* survey)
{
	if (elementCount[PT_LOVE] <= 0 && elementCount[PT_LOLZ] <= 0)
		return;
	if (survey)
		survey->recountReady = false;

	// Each 9x9 block holding one of them gets the whole pattern; a particle too close to the
	// edge for a whole block is removed.
	for (int y = 0; y < YRES - 4; ++y)
		for (int x = 0; x < XRES - 4; ++x)
		{
			const int entry = particleMap[y][x];
			if (!entry)
				continue;
			const int j = MapIndex(entry);
			const int t = particles[j].type;
			if (t != PT_LOVE && t != PT_LOLZ)
				continue;
			if (x < 9 || x > 602 || y < 9 || y > 377)
				KillParticle(j);
			else if (t == PT_LOVE)
				loveMarks[x / PATTERN_SIZE][y / PATTERN_SIZE] = 1;
			else
				lolzMarks[x / PATTERN_SIZE][y / PATTERN_SIZE] = 1;
		}

	// Marks lie only in blocks 1..66 across and 1..41 down; visiting the blocks column by
	// column is the order of a sweep over their upper-left pixels.
	for (int bx = 1; bx < PATTERN_BLOCKS_X; ++bx)
		for (int by = 1; by < PATTERN_BLOCKS_Y; ++by)
		{
			if (loveMarks[bx][by])
			{
				DrawPattern(PT_LOVE, LOVE_PATTERN, bx * PATTERN_SIZE, by * PATTERN_SIZE);
				loveMarks[bx][by] = 0;
			}
			if (lolzMarks[bx][by])
			{
				DrawPattern(PT_LOLZ, LOLZ_PATTERN, bx * PATTERN_SIZE, by * PATTERN_SIZE);
				lolzMarks[bx][by] = 0;
			}
		}
}

void Simulation::DrawPattern(int element, const char* const pattern[9], int left, int top)
{
	for (int column = 0; column < PATTERN_SIZE; ++column)
		for (int row = 0; row < PATTERN_SIZE; ++row)
		{
			const int x = left + column, y = top + row;
			if (x < 0 || x >= XRES || y < 0 || y >= YRES)
				continue;
			const int entry = particleMap[y][x];
			if (pattern[row][column] == '#')
			{
				if (!entry)
					CreateParticle(CREATE_WHERE_MOVABLE, x, y, element);
			}
			else if (entry && particles[MapIndex(entry)].type == element)
				KillParticle(MapIndex(entry));
		}
}

// [SECTION] WIRE and PPIP

void Simulation::PassWire()
{
	if (elementCount[PT_WIRE] <= 0)
		return;
	// Every WIRE remembers its state of the previous frame.
	for (int x = 0; x < XRES; ++x)
		for (int y = 0; y < YRES; ++y)
		{
			const int entry = particleMap[y][x];
			if (entry && particles[MapIndex(entry)].type == PT_WIRE)
				particles[MapIndex(entry)].tmp = particles[MapIndex(entry)].ctype;
		}
}

void Simulation::PassPipeTriggers()
{
	if (!ppipChanged)
		return;
	// The trigger bits of this frame (29..31) become the bits the PPIP acts on (26..28).
	for (int i = 0; i <= lastActiveParticle; ++i)
	{
		Particle& part = particles[i];
		if (part.type != PT_PPIP)
			continue;
		unsigned bits = static_cast<unsigned>(part.tmp);
		bits |= (bits & 0xE0000000u) >> 3;
		bits &= ~0xE0000000u;
		part.tmp = static_cast<int>(bits);
	}
	ppipChanged = 0;
}

// [SECTION] Game of Life

void Simulation::PassGameOfLife(MapSurvey* survey)
{
	if (elementCount[PT_LIFE] <= 0)
		return;
	if (++golTimer < golInterval)
		return;
	golTimer = 0;
	golCount = 0;
	if (survey && !survey->recountReady)
		survey = nullptr;
	// Logs slot i for the recount, with the element the survey counted it under.
	auto log = [&](int i, int counted) {
		if (!survey)
			return;
		if (survey->touched == MapSurvey::MAX_TOUCHED)
		{
			survey->recountReady = false;
			survey = nullptr;
			return;
		}
		survey->touchedSlot[survey->touched] = uint64_t(i) << 32 | uint64_t(survey->touched) << 8 | uint64_t(counted);
		++survey->touched;
	};
	// Before the type of live slot i changes.
	auto touch = [&](int i) {
		if (survey)
		{
			const Particle& part = particles[i];
			log(i, RecountActsOn(part.type, part.life, survey->rules) ? 0 : part.type);
		}
	};

	for (int y = GOL_TOP; y <= GOL_BOTTOM; ++y)
	{
		golFirstColumn[y] = XRES;
		golLastColumn[y] = -1;
	}

	// Counting: every live cell (a LIFE in its full state) adds itself to the counts of the
	// nine pixels of its block, wrapping around the band; fading cells lose one state.
	// The map was rebuilt at the start of the frame, and nothing since (nor this sweep) turns a
	// particle into LIFE without writing its entry; so an entry whose type byte is not LIFE
	// names no LIFE, and the particle behind it need not be read. An entry that says LIFE is
	// still checked against its particle, which may have faded or changed since.
	for (int y = GOL_TOP; y <= GOL_BOTTOM; ++y)
	{
		const int rows[3] = {(y - 1 + GOL_HEIGHT - GOL_TOP) % GOL_HEIGHT + GOL_TOP, y,
			(y + 1 + GOL_HEIGHT - GOL_TOP) % GOL_HEIGHT + GOL_TOP};
		// One pixel of the row.
		auto sweep = [&](int x) {
			const int entry = particleMap[y][x];
			if (!entry)
			{
				golGrid[y][x] = 0;
				return;
			}
			if (MapType(entry) != PT_LIFE)
				return;
			Particle& cell = particles[MapIndex(entry)];
			if (cell.type != PT_LIFE)
				return;
			const int kind = cell.ctype;
			if (kind < 0 || kind >= GOL_KIND_COUNT)
			{
				touch(MapIndex(entry));
				cell.type = 0;
				return;
			}
			const int g = kind + 1;
			if (cell.tmp != golRules[g][GOL_STATES_COLUMN] - 1)
			{
				// A save may hold any countdown; it stops at the bottom of the range.
				cell.tmp = SaturatingSubtract(cell.tmp, 1);
				if (cell.tmp <= 0)
				{
					touch(MapIndex(entry));
					cell.type = 0;
				}
				return;
			}
			golGrid[y][x] = static_cast<unsigned char>(g);
			const int columns[3] = {(x - 1 + GOL_WIDTH - GOL_LEFT) % GOL_WIDTH + GOL_LEFT, x,
				(x + 1 + GOL_WIDTH - GOL_LEFT) % GOL_WIDTH + GOL_LEFT};
			for (int ny : rows)
				for (int nx : columns)
				{
					const int neighbour = particleMap[ny][nx];
					if (neighbour && (MapType(neighbour) != PT_LIFE || particles[MapIndex(neighbour)].type != PT_LIFE))
						continue;
					unsigned char* counts = golNeighbours[ny][nx];
					++counts[g];
					++counts[0];
					golFirstColumn[ny] = std::min<short>(golFirstColumn[ny], static_cast<short>(nx));
					golLastColumn[ny] = std::max<short>(golLastColumn[ny], static_cast<short>(nx));
				}
		};
		// Most pixels hold a particle of another element and take no part: sixteen at a time
		// (twelve at the end of the row), then four. The sweep changes no map entry.
		auto sweepBlock = [&](int block, int width) {
			for (int left = block; left < block + width; left += 4)
				if (EmptyOrLifeAmong<4>(particleMap[y] + left))
					for (int x = left; x < left + 4; ++x)
						sweep(x);
		};
		int block = GOL_LEFT;
		for (; block + 16 <= GOL_RIGHT + 1; block += 16)
			if (EmptyOrLifeAmong<16>(particleMap[y] + block))
				sweepBlock(block, 16);
		if (EmptyOrLifeAmong<GOL_WIDTH % 16>(particleMap[y] + block))
			sweepBlock(block, GOL_WIDTH % 16);
	}

	// Deciding: births on empty pixels (the lowest kind that qualifies wins), deaths of live
	// cells. Pixels without counts are left alone, so only the counted columns are visited.
	// Bit g of golBirthKinds[n]: kind g - 1 may be born beside n cells.
	unsigned golBirthKinds[GOL_RULE_COLUMNS] = {};
	for (int n = 0; n < GOL_RULE_COLUMNS; ++n)
		for (int g = 1; g <= GOL_KIND_COUNT; ++g)
			if (golRules[g][n] >= 2)
				golBirthKinds[n] |= 1u << g;
	for (int y = GOL_TOP; y <= GOL_BOTTOM; ++y)
		for (int x = golFirstColumn[y]; x <= golLastColumn[y]; ++x)
		{
			unsigned char* counts = golNeighbours[y][x];
			const int n = counts[0];
			if (n == 0)
				continue;
			const int entry = particleMap[y][x];
			if (!entry || particles[MapIndex(entry)].type == PT_LIFE)
			{
				// Each kind in turn may give birth on the pixel or make its cell die, and after each
				// kind the cell is removed once its countdown has run out. Removing changes nothing
				// that is looked at again until the next birth or death, so after the first kind it
				// is done only after a kind that acted.
				const int grid = golGrid[y][x];
				auto removeSpent = [&] {
					if (const int now = particleMap[y][x])
					{
						Particle& cell = particles[MapIndex(now)];
						if (cell.tmp <= 0 && cell.type)
						{
							touch(MapIndex(now));
							cell.type = 0;
						}
					}
				};
				if (grid == 0)
				{
					const int needed = n / 2 + n % 2;
					auto bear = [&](int g) {
						// The slot came off the free list, which the survey did not count.
						const int born = CreateParticle(CREATE_WHERE_MOVABLE, x, y, PT_LIFE | ((g - 1) << 8));
						if (born >= 0)
							log(born, 0);
					};
					unsigned kinds = golBirthKinds[n];
					if ((kinds & 2) && counts[1] >= needed)
						bear(1);
					removeSpent();
					for (kinds &= ~3u; kinds; kinds &= kinds - 1)
					{
						const int g = std::countr_zero(kinds);
						if (counts[g] >= needed)
						{
							bear(g);
							removeSpent();
						}
					}
				}
				else
				{
					// n counts the cell itself.
					const bool dies = grid <= GOL_KIND_COUNT && (golRules[grid][n - 1] == 0 || golRules[grid][n - 1] == 2);
					if (grid != 1)
						removeSpent();
					if (dies)
					{
						Particle& cell = particles[MapIndex(particleMap[y][x])];
						if (cell.tmp == golRules[grid][GOL_STATES_COLUMN] - 1)
							--cell.tmp;
					}
					if (dies || grid == 1)
						removeSpent();
				}
			}
			std::memset(counts, 0, GOL_RULE_ROWS);
		}
}

// [SECTION] WIFI channels

void Simulation::PassWireless()
{
	// One shift per frame while the refresh lasts: a transmission becomes this frame's state
	// for one frame and is cleared on the next. Shifting until the refresh ran out would clear
	// it in the same pass, and no WIFI would ever receive.
	if (wirelessRefresh > 0)
	{
		for (auto& channel : wireless)
		{
			channel[0] = channel[1];
			channel[1] = 0;
		}
		--wirelessRefresh;
	}
}

// [SECTION] Recount and life countdown

void Simulation::MakeRecountRules(unsigned char rules[PT_NUM]) const
{
	for (int t = 0; t < PT_NUM; ++t)
	{
		const int properties = elements[t].Properties;
		rules[t] = (elements[t].Enabled ? 0 : RECOUNT_DISABLED) | (properties & PROP_LIFE_DEC ? RECOUNT_LIFE_DEC : 0) |
			(properties & PROP_LIFE_KILL ? RECOUNT_LIFE_KILL : 0) |
			(properties & (PROP_LIFE_KILL_DEC | PROP_LIFE_KILL) ? RECOUNT_KILL_AT_ZERO : 0);
	}
}

void Simulation::RecountSlot(int i, const unsigned char rules[PT_NUM])
{
	Particle& part = particles[i];
	const int t = part.type;
	if (static_cast<unsigned>(t) >= PT_NUM || (rules[t] & RECOUNT_DISABLED))
	{
		KillParticle(i);
		return;
	}
	if (recountElements)
		++elementCount[t];
	const unsigned rule = rules[t];
	if (part.life > 0)
	{
		if (rule & RECOUNT_LIFE_DEC)
		{
			--part.life;
			if (part.life <= 0 && (rule & RECOUNT_KILL_AT_ZERO))
				KillParticle(i);
		}
	}
	else if (rule & RECOUNT_LIFE_KILL)
		KillParticle(i);
}

void Simulation::PassRecount(MapSurvey* survey)
{
	recountElements = recountElements || frameCount % 180 == 0;
	recountTookSurvey = survey && survey->recountReady && lastActiveParticle <= survey->lastSurveyed;
	if (!recountTookSurvey)
	{
		if (recountElements)
			std::memset(elementCount, 0, sizeof elementCount);
		unsigned char rules[PT_NUM];
		MakeRecountRules(rules);
		for (int i = 0; i <= lastActiveParticle; ++i)
			if (particles[i].type != 0)
				RecountSlot(i, rules);
		return;
	}

	// Every other live slot is one the recount only counts, and the survey has counted it.
	// Those the Game of Life touched are taken out of the survey's counts (as they were before
	// its first touch) and visited with the rest, in the order of the whole walk.
	uint64_t* const touched = survey->touchedSlot;
	std::sort(touched, touched + survey->touched);
	int uniqueTouched = 0;
	for (int k = 0; k < survey->touched; ++k)
	{
		const int slot = static_cast<int>(touched[k] >> 32);
		if (uniqueTouched > 0 && static_cast<int>(touched[uniqueTouched - 1] >> 32) == slot)
			continue;
		touched[uniqueTouched++] = touched[k];
	}
	if (recountElements)
	{
		std::memcpy(elementCount, survey->counted, sizeof elementCount);
		for (int k = 0; k < uniqueTouched; ++k)
			if (const int counted = static_cast<int>(touched[k] & 0xFF))
				--elementCount[counted];
	}
	const int* const slots = survey->recountSlot;
	int a = 0, b = 0;
	while (a < survey->recountSlots || b < uniqueTouched)
	{
		const int fromSurvey = a < survey->recountSlots ? slots[a] : PARTICLE_CAPACITY;
		const int fromLife = b < uniqueTouched ? static_cast<int>(touched[b] >> 32) : PARTICLE_CAPACITY;
		const int i = std::min(fromSurvey, fromLife);
		a += fromSurvey == i;
		b += fromLife == i;
		if (particles[i].type != 0)
			RecountSlot(i, survey->rules);
	}
}
