// Placing saves into the world and building saves from it: offsets, the palette remap, stick
// figures and fighters, what an overwritten particle gives back, signs, walls, SOAP chains,
// and whole round trips through the file format.

#include "client/GameSave.h"
#include "client/SaveFileTools.h"
#include "simulation/SimulationFixture.h"

#include <climits>
#include <gtest/gtest.h>

namespace
{

using save_test::Bytes;

Particle Record(int type, float x, float y)
{
	// Fields not set here are zero, so a test sets only what it is about. The temperature is given
	// because zero would mean absolute zero.
	Particle part{};
	part.type = type;
	part.x = x;
	part.y = y;
	part.temp = 295.15f;
	return part;
}

// Load and LoadAt write into the world directly, so tests call Settle before looking up particles
// by position or checking invariants. Checks made before Settle look at what the load itself left
// behind.
class SaveExchange : public SimulationTest
{
protected:
	// What the next frame's map pass does, so that maps and counts can be checked.
	void Settle() { sim->RebuildParticleMaps(); }
};

TEST_F(SaveExchange, LoadAtPlacesTheSaveAtTheCellOfThePixel)
{
	GameSave save(2, 2);
	save << Record(PT_DUST, 1, 1);
	save.blockMap[0][0] = WL_WALL;
	save.blockMap[1][1] = WL_FAN;
	save.fanVelX[1][1] = 0.5f;
	save.signs.emplace_back("here", 3, 4, Sign::Left);
	save.blockMap[0][1] = 200;                                   // no such wall: not placed
	save.signs.emplace_back("overflow", INT_MAX, 0, Sign::Left); // its moved position does not exist
	// The pixel is rounded down to its cell: 10 / 4 = 2, so the save starts at pixel 8. The dust
	// goes from (1, 1) to (9, 9), the sign from (3, 4) to (11, 12), and wall [1][1] to [3][3].
	EXPECT_EQ(sim->LoadAt(10, 10, &save), 0);
	EXPECT_EQ(sim->lastActiveParticle, PARTICLE_CAPACITY - 1);
	Settle();
	EXPECT_EQ(TypeAt(9, 9), PT_DUST);
	EXPECT_EQ(sim->wallMap[2][2], WL_WALL);
	EXPECT_EQ(sim->wallMap[2][3], 0);
	EXPECT_EQ(sim->wallMap[3][3], WL_FAN);
	EXPECT_EQ(sim->fanVelocityX[3][3], 0.5f);
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].x, 11);
	EXPECT_EQ(sim->signs[0].y, 12);
	EXPECT_EQ(sim->forcePileUpCheck, 1);
	EXPECT_EQ(sim->ppipChanged, 1);
	EXPECT_TRUE(sim->gravityWallChanged);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
	// A null save is accepted and gives the same 0 as a successful load.
	EXPECT_EQ(sim->LoadAt(0, 0, nullptr), 0);
}

TEST_F(SaveExchange, LoadingTwiceReplacesInPlace)
{
	GameSave save(3, 3);
	// Six grains at x = 0, 2, ... 10, with gaps between them, inside the 12 pixels of the save's
	// width.
	for (int x = 0; x < 12; x += 2)
		save << Record(PT_SAND, float(x), 5);
	sim->Load(&save);
	Settle();
	// The count after the first load is the measure. The second load hits the same pixels and must
	// replace the grains, not stack new ones on them.
	int once = LiveCount();
	sim->Load(&save);
	Settle();
	EXPECT_EQ(LiveCount(), once);
	EXPECT_EQ(sim->elementCount[PT_SAND], once);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(SaveExchange, PaletteNamesTheElementsOfTheSavedNumbers)
{
	// The stone stands where the record numbered 7 will land, to show that a record which becomes
	// nothing still clears its pixel.
	int stone = Place(PT_STNE, 20, 0);
	Settle();
	GameSave save(10, 2);
	// 5, 7 and 9 are numbers of the saving world. The palette below gives their names, and the
	// load turns these into the numbers of this world.
	save << Record(5, 1, 1) << Record(7, 20, 0) << Record(9, 3, 3) << Record(PT_DUST, 4, 4);
	save.palette.emplace_back("DEFAULT_PT_WATR", 5);
	save.palette.emplace_back("DEFAULT_PT_NOTHING", 7); // no such element: nothing
	// Switched off before the load, so the name is found but the element may not be placed.
	sim->elements[PT_CLNE].Enabled = 0;
	save.palette.emplace_back("DEFAULT_PT_CLNE", 9); // disabled here: nothing
	sim->Load(&save);
	Settle();
	EXPECT_EQ(TypeAt(1, 1), PT_WATR);
	EXPECT_EQ(sim->particles[stone].type, 0); // an empty record landed on the stone
	EXPECT_EQ(TypeAt(20, 0), 0);
	EXPECT_EQ(TypeAt(3, 3), 0);
	EXPECT_EQ(TypeAt(4, 4), PT_DUST); // not in the palette: its own number
}

TEST_F(SaveExchange, StickFiguresSpawnOnceAndFightersNeedARecord)
{
	// The save covers the whole world because the fighters stretch far to the right, up to x = 10
	// + 119 * 4 = 486.
	GameSave save(XCELLS, YCELLS);
	save << Record(PT_STKM, 100, 100) << Record(PT_STKM, 110, 100) << Record(PT_STKM2, 120, 100);
	for (int n = 0; n < 120; n++)
	{
		Particle fighter = Record(PT_FIGH, float(10 + n * 4), 200);
		fighter.tmp = 3; // as saved: another world's record
		save << fighter;
	}
	sim->Load(&save);
	EXPECT_TRUE(sim->player.spawned);
	EXPECT_EQ(sim->player.emitElement, PT_DUST);
	// 99 belongs to the figure at x = 100. It shows that the first STKM was spawned and the one at
	// x = 110 was dropped.
	EXPECT_EQ(sim->player.legs[0], 99.0f); // the rest pose around (100, 100)
	EXPECT_TRUE(sim->player2.spawned);
	EXPECT_EQ(sim->fighterCount, MAX_FIGHTERS);
	Settle();
	int figures = 0, stkm = 0;
	// Counts how many fighters name each record in their tmp, to find records that are shared or
	// skipped.
	std::vector<int> recordsUsed(FIGHTER_SLOTS, 0);
	for (int i = 0; i < PARTICLE_CAPACITY; i++)
	{
		if (sim->particles[i].type == PT_FIGH)
		{
			figures++;
			recordsUsed[sim->particles[i].tmp]++;
		}
		stkm += sim->particles[i].type == PT_STKM;
	}
	EXPECT_EQ(stkm, 1);
	EXPECT_EQ(figures, MAX_FIGHTERS);
	// The first MAX_FIGHTERS records are used exactly once and the rest not at all. Had the saved
	// tmp of 3 been kept, record 3 would hold the whole count.
	for (int slot = 0; slot < FIGHTER_SLOTS; slot++)
		EXPECT_EQ(recordsUsed[slot], slot < MAX_FIGHTERS ? 1 : 0) << slot;
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(SaveExchange, AnOverwrittenParticleGivesBackWhatItHeld)
{
	GameSave figures(10, 10);
	figures << Record(PT_STKM, 10, 10) << Record(PT_FIGH, 20, 10);
	sim->Load(&figures);
	Settle(); // the figures now have map entries
	ASSERT_TRUE(sim->player.spawned);
	ASSERT_EQ(sim->fighterCount, 1);

	GameSave dust(10, 10);
	dust << Record(PT_DUST, 10, 10) << Record(PT_DUST, 20, 10);
	// The dust lands on both figures. The checks that follow come before Settle, so the load
	// itself must give back the player and the fighter's record.
	sim->Load(&dust);
	EXPECT_FALSE(sim->player.spawned);
	EXPECT_EQ(sim->fighterCount, 0);
	EXPECT_FALSE(sim->fighters[0].spawned);
	Settle();
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	// A linked SOAP that is overwritten cuts its partner loose.
	sim->Clear();
	// In a SOAP's ctype, bit 2 means that tmp holds the index of the next one, and bit 4 that tmp2
	// holds the index of the previous one. So a has 3 and b has 5.
	int a = Place(PT_SOAP, 30, 30), b = Place(PT_SOAP, 31, 30);
	sim->particles[a].ctype = 1 | 2;
	sim->particles[a].tmp = b;
	sim->particles[b].ctype = 1 | 4;
	sim->particles[b].tmp2 = a;
	GameSave stone(10, 10);
	stone << Record(PT_STNE, 30, 30);
	sim->Load(&stone);
	// The stone reuses slot a. If b kept its bit 4, its tmp2 would name a stone as partner, so its
	// ctype falls from 5 to 1.
	EXPECT_EQ(sim->particles[a].type, PT_STNE);
	EXPECT_EQ(sim->particles[b].ctype, 1);
}

TEST_F(SaveExchange, SignsStopAtSixteen)
{
	// Ten signs are there and twenty more arrive, but only six fit. The old ones stay in front, so
	// index 10 is the first new one.
	for (int n = 0; n < 10; n++)
		sim->signs.emplace_back("old", n, 0, Sign::Left);
	GameSave save(10, 10);
	for (int n = 0; n < 20; n++)
		save.signs.emplace_back("new", n, 1, Sign::Left);
	sim->Load(&save);
	EXPECT_EQ(sim->signs.size(), 16u);
	EXPECT_EQ(sim->signs[10].text, "new");
}

TEST_F(SaveExchange, SignsMoveByAnyOffsetUnlessTheirNewPositionCannotBeHeld)
{
	struct Case
	{
		// The sign's place in the save and the pixel pasted at. The final x and y are read only
		// when kept is true.
		int signX, signY, pasteX, pasteY;
		bool kept;
		int x, y;
	};
	// The offset is the paste position cut to whole cells. INT_MAX / 4 * 4 is INT_MAX - 3, so a
	// sign at 3 lands exactly on INT_MAX and is kept, while one at 4 is a single step too far and
	// is dropped. INT_MIN is itself a multiple of 4 and stays as it is.
	const Case cases[] = {
		{INT_MIN, INT_MIN, 0, 0, true, INT_MIN, INT_MIN},
		{INT_MAX, INT_MAX, 0, 0, true, INT_MAX, INT_MAX},
		{INT_MIN, INT_MAX, 8, -8, true, INT_MIN + 8, INT_MAX - 8},
		{INT_MIN, 0, -4, 0, false, 0, 0},
		{0, INT_MAX, 0, 4, false, 0, 0},
		{INT_MAX - 3, 5, INT_MAX, 0, false, 0, 0},
		// Pasting at the far ends of the int range: the cell offset itself is exact.
		{3, 12, INT_MAX, INT_MIN, true, 3 + INT_MAX / CELL * CELL, 12 + INT_MIN / CELL * CELL},
		{4, 12, INT_MAX, INT_MIN, false, 0, 0},
		{10, -12, INT_MIN, INT_MAX, true, 10 + INT_MIN / CELL * CELL, -12 + INT_MAX / CELL * CELL},
	};
	for (const Case& c : cases)
	{
		// Signs of the case before would otherwise spoil the count.
		sim->Clear();
		GameSave save(1, 1);
		save.signs.emplace_back("far", c.signX, c.signY, Sign::Right);
		sim->LoadAt(c.pasteX, c.pasteY, &save);
		// Asserted because signs[0] is read below, which needs a sign to be there.
		ASSERT_EQ(sim->signs.size(), c.kept ? 1u : 0u) << c.signX << ", " << c.signY;
		if (!c.kept)
			continue;
		EXPECT_EQ(sim->signs[0].x, c.x);
		EXPECT_EQ(sim->signs[0].y, c.y);
		EXPECT_EQ(sim->signs[0].justification, Sign::Right);
	}
}

TEST_F(SaveExchange, ASignOutsideItsSaveIsKeptThroughReadingPlacingAndSaving)
{
	// A 1 by 1 cell save (4 by 4 pixels) from another writer, with a sign past its area.
	GameSave source(1, 1);
	// A plain file of our own writer is the base. Its document is taken out, given the sign and
	// packed again.
	Bytes file = source.Serialise();
	{
		save_test::Document document = save_test::Document::FromFile(file);
		save_test::DocumentBuilder doc;
		// Carries the fields of the original document over, so that only the signs array is new.
		bson_concat(doc.Get(), document.Get());
		bson_t signs, sign;
		// libbson builds nested parts in place: the sign must be ended before the array, and the
		// array before the document is finished. A length of -1 makes it measure the string
		// itself.
		bson_append_array_begin(doc.Get(), "signs", -1, &signs);
		bson_append_document_begin(&signs, "sign", -1, &sign);
		bson_append_utf8(&sign, "text", -1, "past the edge", -1);
		// The stored 1 is read as Sign::Centre, as the last check shows.
		bson_append_int32(&sign, "justification", -1, 1);
		bson_append_int32(&sign, "x", -1, 10);
		bson_append_int32(&sign, "y", -1, 12);
		bson_append_document_end(&signs, &sign);
		bson_append_array_end(doc.Get(), &signs);
		file = save_test::PackFile(doc.Finish(), 1, 1);
	}
	GameSave read(file.data(), file.size());
	ASSERT_EQ(read.signs.size(), 1u);
	EXPECT_EQ(read.signs[0].x, 10);
	EXPECT_EQ(read.signs[0].y, 12);

	// Loading at the origin adds no offset, and saving the whole world takes none away, so (10,
	// 12) must come back unchanged. The sign now lies inside the saved area, which is the world.
	sim->Load(&read);
	std::unique_ptr<GameSave> world = sim->Save();
	Bytes written = world->Serialise();
	GameSave again(written.data(), written.size());
	ASSERT_EQ(again.signs.size(), 1u);
	EXPECT_EQ(again.signs[0].text, "past the edge");
	EXPECT_EQ(again.signs[0].x, 10);
	EXPECT_EQ(again.signs[0].y, 12);
	EXPECT_EQ(again.signs[0].justification, Sign::Centre);
}

TEST_F(SaveExchange, ACollapsedSaveIsExpandedAndABrokenOnePlacesNothing)
{
	GameSave source(2, 2);
	source << Record(PT_DUST, 1, 1);
	// Made from the bytes alone, the save is still collapsed, so Load has to expand it before it
	// can place anything.
	GameSave collapsed(source.Serialise());
	ASSERT_TRUE(collapsed.Collapsed());
	sim->Load(&collapsed);
	Settle();
	EXPECT_EQ(TypeAt(1, 1), PT_DUST);

	sim->Clear();
	// The load above expanded the save, so it is collapsed again to have bytes to damage. Cutting
	// them to 20 makes expanding fail.
	collapsed.Collapse();
	collapsed.originalData.resize(20);
	// The exception must come before the first particle is placed. The world was cleared above, so
	// the count of 0 below proves it.
	EXPECT_THROW(sim->Load(&collapsed), ParseException);
	Settle();
	EXPECT_EQ(LiveCount(), 0);
}

TEST_F(SaveExchange, SaveAreaTakesEveryTouchedCellAndMakesPositionsRelative)
{
	Place(PT_DUST, 9, 9);
	Place(PT_WATR, 14, 12);
	Place(PT_STNE, 15, 12); // outside the rectangle, inside its last cell
	sim->wallMap[2][2] = WL_FAN;
	sim->fanVelocityX[2][2] = -0.5f;
	sim->wallMap[3][3] = WL_WALL;
	sim->signs.emplace_back("in", 10, 10, Sign::Right);
	sim->signs.emplace_back("", 11, 11, Sign::Left);
	sim->signs.emplace_back("out", 30, 10, Sign::Left);
	// The rectangle covers pixels 9 to 14 and 9 to 13, which touch cells 2 and 3 both ways. The
	// saved area therefore starts at pixel 8.
	std::unique_ptr<GameSave> save = sim->SaveArea(14, 13, 9, 9); // corners in any order

	EXPECT_EQ(save->blockWidth, 2);  // cells 2..3
	EXPECT_EQ(save->blockHeight, 2); // cells 2..3
	// Whole cells are taken for walls, but particles must lie in the rectangle itself, so the
	// stone at x = 15 is left out.
	ASSERT_EQ(save->particlesCount, 2);
	EXPECT_EQ(save->particles[0].type, PT_DUST);
	EXPECT_EQ(save->particles[0].x, 1.0f);
	EXPECT_EQ(save->particles[0].y, 1.0f);
	// 14 - 8 = 6: positions count from the corner of the first cell, not from the rectangle's
	// corner at 9.
	EXPECT_EQ(save->particles[1].x, 6.0f);
	EXPECT_EQ(save->blockMap[0][0], WL_FAN);
	EXPECT_EQ(save->fanVelX[0][0], -0.5f);
	EXPECT_EQ(save->blockMap[1][1], WL_WALL);
	// The sign with no text is skipped although it lies inside, and the one at x = 30 is out of
	// reach.
	ASSERT_EQ(save->signs.size(), 1u);
	EXPECT_EQ(save->signs[0].x, 2);
	EXPECT_EQ(save->signs[0].justification, Sign::Right);
	// The palette names only the elements that were taken, so the stone does not appear.
	EXPECT_EQ(save->palette,
	          (std::vector<GameSave::PaletteItem>{{"DEFAULT_PT_DUST", PT_DUST}, {"DEFAULT_PT_WATR", PT_WATR}}));
	EXPECT_FALSE(save->paused); // the caller sets the settings
}

TEST_F(SaveExchange, DisabledElementsStayBehind)
{
	Place(PT_DUST, 5, 5);
	// Switched off after placing: the particle exists in the world, but neither it nor its name
	// may reach the save.
	sim->elements[PT_DUST].Enabled = 0;
	std::unique_ptr<GameSave> save = sim->SaveArea(0, 0, 20, 20);
	EXPECT_EQ(save->particlesCount, 0);
	EXPECT_TRUE(save->palette.empty());
}

TEST_F(SaveExchange, SavingTheEmptyWorldGivesTheFullSizeAndTheEdgeWalls)
{
	// This edge mode puts walls along the border. They are part of the wall map and so are saved
	// with it, while cell [5][5] inside stays empty.
	sim->SetEdgeMode(1);
	std::unique_ptr<GameSave> save = sim->Save();
	EXPECT_EQ(save->blockWidth, XCELLS);
	EXPECT_EQ(save->blockHeight, YCELLS);
	EXPECT_EQ(save->particlesCount, 0);
	EXPECT_TRUE(save->palette.empty());
	EXPECT_EQ(save->blockMap[0][0], WL_WALL);
	EXPECT_EQ(save->blockMap[YCELLS - 1][XCELLS / 2], WL_WALL);
	EXPECT_EQ(save->blockMap[5][5], 0);

	// Corners beyond the world are pulled back to its edges, so the result has the world's size.
	std::unique_ptr<GameSave> outside = sim->SaveArea(-50, -50, 2000, 2000);
	EXPECT_EQ(outside->blockWidth, XCELLS);
	EXPECT_EQ(outside->blockHeight, YCELLS);
}

// Every linked SOAP's partner is a SOAP that links back.
::testing::AssertionResult SoapChainsAreConsistent(const Simulation& sim, int expectedLinks)
{
	int links = 0;
	for (int i = 0; i < PARTICLE_CAPACITY; i++)
	{
		const Particle& soap = sim.particles[i];
		// Links are counted from their forward end only, so an intact chain of four gives three.
		if (soap.type != PT_SOAP || !(soap.ctype & 2))
			continue;
		links++;
		const Particle& next = sim.particles[soap.tmp];
		if (next.type != PT_SOAP || !(next.ctype & 4) || next.tmp2 != i)
			return ::testing::AssertionFailure() << "link " << i << " -> " << soap.tmp << " is not returned";
	}
	// Without the count, a world in which the links had all been cut would pass as consistent.
	if (links != expectedLinks)
		return ::testing::AssertionFailure() << links << " links, expected " << expectedLinks;
	return ::testing::AssertionSuccess();
}

TEST_F(SaveExchange, SoapChainsSurviveSavingAndPastingIntoAFullerWorld)
{
	// Slots with holes, so that world indices and save indices differ.
	for (int n = 0; n < 5; n++)
		Place(PT_DUST, 100 + n, 100);
	// Keeps the world index of each link, from first to last, for joining them below.
	int chain[4];
	for (int n = 0; n < 4; n++)
		chain[n] = Place(PT_SOAP, 50 + 3 * n, 50 - n); // pixel order differs from index order
	// Frees slots among the dust placed first, making the holes.
	sim->KillParticle(1);
	sim->KillParticle(3);
	for (int n = 0; n < 4; n++)
	{
		Particle& soap = sim->particles[chain[n]];
		soap.ctype = 1;
		// The first SOAP has no previous one and the last no next one, so the ctypes become 3, 7,
		// 7 and 5.
		if (n < 3)
		{
			soap.ctype |= 2;
			soap.tmp = chain[n + 1];
		}
		if (n > 0)
		{
			soap.ctype |= 4;
			soap.tmp2 = chain[n - 1];
		}
	}
	// A link to a particle outside the saved area is cut.
	int outsider = Place(PT_SOAP, 300, 300);
	sim->particles[chain[3]].ctype |= 2;
	sim->particles[chain[3]].tmp = outsider;
	// The extra link makes the check fail now, so its success at the end is due to the saving and
	// not to the setup.
	ASSERT_FALSE(SoapChainsAreConsistent(*sim, 3));

	// The chain lies at x 50 to 59 and y 47 to 50, inside this area. The outsider at (300, 300)
	// does not, so its link has no partner to point at in the save.
	std::unique_ptr<GameSave> area = sim->SaveArea(40, 40, 70, 60);
	std::vector<unsigned char> file = area->Serialise();
	ASSERT_FALSE(file.empty());

	// Paste into a world whose first slots are taken.
	sim->Clear();
	// The stones occupy slots the saved indices may name. Links taken over without translation
	// would point at them instead of the pasted SOAPs.
	for (int n = 0; n < 7; n++)
		Place(PT_STNE, 200 + n, 200);
	GameSave pasted(file.data(), file.size());
	sim->LoadAt(100, 100, &pasted);
	Settle();
	// Three links are left: those of the chain, without the one to the outsider.
	EXPECT_TRUE(SoapChainsAreConsistent(*sim, 3));
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(SaveExchange, AWorldSurvivesTheFileFormat)
{
	int dust = Place(PT_DUST, 30, 40);
	// 300 needs more than one byte, so this also checks that the upper part of life is stored.
	sim->particles[dust].life = 300;
	sim->particles[dust].dcolour = 0xFF102030;
	sim->particles[dust].vx = 1.5f;
	Place(PT_WATR, 31, 40);
	// The photon shares its pixel with the water. It is found through photonMap, so both can be
	// checked after the load.
	Place(PT_PHOT, 31, 40);
	sim->wallMap[20][20] = WL_EWALL;
	sim->signs.emplace_back("{p}", 100, 100, Sign::Centre);
	std::unique_ptr<GameSave> saved = sim->Save();
	std::vector<unsigned char> file = saved->Serialise();

	sim->Clear();
	// Built from the bytes alone, so the expanding happens inside Load.
	GameSave read(file);
	sim->Load(&read);
	Settle();
	Particle* back = At(30, 40);
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->type, PT_DUST);
	EXPECT_EQ(back->life, 300);
	EXPECT_EQ(back->dcolour, 0xFF102030u);
	EXPECT_EQ(back->vx, 1.5f);
	// The temperature was left as Place set it, so it must return as the element's own.
	EXPECT_EQ(back->temp, sim->elements[PT_DUST].Temperature);
	EXPECT_EQ(TypeAt(31, 40), PT_WATR);
	EXPECT_NE(sim->photonMap[40][31], 0);
	EXPECT_EQ(sim->wallMap[20][20], WL_EWALL);
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].text, "{p}");
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

} // namespace
