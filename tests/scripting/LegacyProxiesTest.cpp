// qzl.el, qzl.eltransition and qzl.parts: the fields they reach, their checks and the
// refreshes after element edits.
#include "LuaHostFixture.h"

#include "graphics/renderer/Renderer.h"
#include "simulation/ElementNumbers.h"

// Every index into qzl.parts hands back one shared table and only changes which particle that
// table stands for. A script that keeps the result of an earlier index therefore reads the
// particle indexed last.
TEST_F(LuaHostTest, BothNamesOfThePartsProxyHoldTheSameParticle)
{
	Sim().particles[1].x = 11;
	Sim().particles[2].x = 22;
	Run("a = qzl.parts[1] b = qzl.parts[2]");
	// Indexing with 2 moved the shared table, so a.x reads 22 and not the 11 of particle 1.
	EXPECT_EQ(Value("a.x, b.x, a.id, rawequal(a, b)"), "22, 22, 2, true");
	Run("qzl.parts[3].life = 9 qzl.parts[3].temp = 300.5");
	EXPECT_EQ(Sim().particles[3].life, 9);
	EXPECT_FLOAT_EQ(Sim().particles[3].temp, 300.5f);
	EXPECT_EQ(Value("qzl.parts[3].type"), "0") << "a free slot reads as it is";
}

TEST_F(LuaHostTest, ThePartsProxyRefusesWhatItCannotReach)
{
	// Both ends of the index range are tried. An assignment to the proxy itself is refused for a
	// number and for a name alike, while the fields of a particle have their own checks.
	const std::pair<const char*, const char*> cases[] = {
	    {"return qzl.parts[235008]", "array index out of bounds"},
	    {"return qzl.parts[-1]", "array index out of bounds"},
	    {"qzl.parts[1] = 5", "table readonly"},
	    {"qzl.parts.x = 5", "table readonly"},
	    {"qzl.parts[1].id = 5", "Invalid property"},
	    {"return qzl.parts[1].flags", "Invalid property"},
	    {"qzl.parts[1].type = 300", "Unrecognised element number '300'"},
	    {"qzl.parts[1].type = -1", "Unrecognised element number '-1'"},
	};
	// A known type to start from, so that a refused 300 or -1 that was stored anyway would show
	// below.
	Sim().particles[1].type = 0;
	for (const auto& [code, error] : cases)
		EXPECT_EQ(ErrorOf(code), error) << code;
	EXPECT_EQ(Sim().particles[1].type, 0) << "a refused type is not written";
	Run("qzl.parts[1].type = 0/0");
	EXPECT_EQ(Sim().particles[1].type, 0) << "NaN is a defined 0";
}

TEST_F(LuaHostTest, ElementTablesReadAndWriteTheElementRecord)
{
	Element& dust = Sim().elements[PT_DUST];
	EXPECT_EQ(Value("qzl.el.dust.id, qzl.eltransition.dust.value"), "1, 1");
	Run("qzl.el.dust.hconduct = 300");
	// The field keeps only the low eight bits: 300 - 256 = 44.
	EXPECT_EQ(dust.HeatConduct, 44);
	EXPECT_EQ(Value("qzl.el.dust.hconduct"), "44");
	Run("qzl.el.dust.heat = 400.25 qzl.el.dust.weight = 33 qzl.el.dust.description = 'Fine'");
	EXPECT_FLOAT_EQ(dust.Temperature, 400.25f);
	EXPECT_EQ(dust.Weight, 33);
	EXPECT_STREQ(dust.Description, "Fine");
	Run("qzl.eltransition.dust.tempHighValue = 500 qzl.eltransition.dust.tempHighType = 2");
	EXPECT_FLOAT_EQ(dust.HighTemperature, 500);
	EXPECT_EQ(dust.HighTemperatureTransition, 2);
	EXPECT_EQ(Value("qzl.eltransition.dust.tempHighType"), "2");

	// Five letters fail on length, while 'watr' passes that check and is caught as a duplicate
	// although it is typed in lower case. In the last case the script overwrites the table's own
	// id with 300, and the read must fail instead of reaching beyond the element records.
	const std::pair<const char*, const char*> errors[] = {
	    {"qzl.el.dust.name = 'abcde'", "Name too long"},
	    {"qzl.el.dust.name = 'watr'", "Name in use"},
	    {"qzl.el.dust.name = 'c4'", "Name in use"},
	    {"return qzl.el.dust.Temp", "Invalid property"},
	    {"return qzl.eltransition.dust.heat", "Invalid property"},
	    {"local t = qzl.el.stne t.id = 300 return t.heat", "Invalid property"},
	};
	for (const auto& [code, error] : errors)
		EXPECT_EQ(ErrorOf(code), error) << code;

	// Calls recorded by the edits above are dropped, so the front entry belongs to the rename.
	observer.calls.clear();
	Run("qzl.el.dust.name = 'new'");
	EXPECT_STREQ(dust.Name, "NEW");
	// Stops here if nothing was recorded, since front() on an empty container is undefined.
	ASSERT_FALSE(observer.calls.empty());
	EXPECT_EQ(observer.calls.front(), "MenuList") << "the menus are built again";
}

TEST_F(LuaHostTest, ElementEditsRefreshTheMoveTableAndTheColourCache)
{
	Renderer& renderer = *model->GetRenderer();
	// Watches water although the edits are made to dust: a colour edit clears the cache entries of
	// other elements too.
	auto cacheReady = [&] { return renderer.graphicsCache[PT_WATR].ready; };
	// Marked ready by hand, so a 0 seen later can only come from an edit.
	for (GraphicsCacheEntry& entry : renderer.graphicsCache)
		entry.ready = 1;
	unsigned char before = Sim().canMove[PT_WATR][PT_DUST];
	Run("qzl.el.dust.weight = 1");
	// The weight takes no part in the colours, so the cache stays valid.
	EXPECT_EQ(cacheReady(), 1);
	EXPECT_NE(Sim().canMove[PT_WATR][PT_DUST], before) << "water now sinks through the light dust";
	Run("qzl.el.dust.color = 0xFF0000");
	EXPECT_EQ(cacheReady(), 0);
	EXPECT_EQ(Sim().elements[PT_DUST].Colour, 0xFF0000);
}

TEST_F(LuaHostTest, ElementTablesAreKeyedByNamesOfAnyLength)
{
	// The order matters: the old host goes, the record is renamed, then a new host takes its keys
	// from the names. The name is written straight into the record because a script may not set
	// one this long.
	host.reset();
	Sim().elements[PT_DUST].Name = "QUITELONGNAME";
	host = std::make_unique<LuaScriptInterface>(nullptr, model.get());
	EXPECT_EQ(Value("qzl.el.quitelongname.id, qzl.eltransition.quitelongname.value"), "1, 1");
	EXPECT_EQ(Value("qzl.el.dust == nil"), "true") << "the key is the name the element had when the host was built";
}
