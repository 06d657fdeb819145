// Fire, flames and burning: the shared fire update with its ignition, burning-out and legacy
// rules, the flame colours, sparks, fireworks, rockets, coal, hydrogen and oxygen.
#include "simulation/SimulationFixture.h"
#include "simulation/elements/ElementCallbacks.h"

#include "simulation/AirField.h"

#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/FireColours.h"

#include <cmath>
#include <vector>

namespace
{

// Adds pressure access, recognisable colour ramps and a particle count to the common simulation
// fixture; the frame tests further down build on it.
class Fire : public SimulationTest
{
protected:
	float& PressureAt(int x, int y) { return sim->airPressure[y / CELL][x / CELL]; }

	// A renderer whose ramps hold their own byte positions, so a colour shows where it was read.
	void FillRamps(RendererBase& renderer)
	{
		// Neighbouring bytes differ, so swapped channels or a shifted index show up, and the
		// remainder by 251 fits a byte. Position 300 holds 49 in the flame ramp. The plasma ramp
		// runs the other way, which tells a read from the wrong ramp apart.
		for (int k = 0; k < RendererBase::GradientSize * 3; ++k)
		{
			renderer.flameGradient[k] = (unsigned char)(k % 251);
			renderer.plasmaGradient[k] = (unsigned char)(250 - k % 251);
		}
	}

	// Walks the slots instead of reading the stored element counts, because those can lag behind
	// until the next frame when a slot is re-created. The last active index is itself included.
	int CountOf(int type)
	{
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			count += sim->particles[i].type == type;
		return count;
	}
};

// [SECTION] Burning out

TEST_F(Fire, BurningOutByTemperatureAndFeed)
{
	struct Case
	{
		const char* what;
		int type, ctype, tmp, life;
		float temp;
		int becomes, lifeAfter, ctypeAfter;
	};
	// Burning out starts at life 1, and for plain fire only below 625, as the first three rows
	// show. In tmp, bit 1 stands for a hydrogen feed and bit 2 for oxygen; only both together, 3,
	// leave water, which carries PT_FIRE in its ctype as the mark of its origin. Noble plasma
	// turns back whatever its feed.
	const Case cases[] = {
		{"cool fire turns to smoke", PT_FIRE, 0, 0, 1, 624.9f, PT_SMKE, 257, 0},
		{"fire at 625 K stays fire", PT_FIRE, 0, 0, 1, 625.0f, PT_FIRE, 1, 0},
		{"fire with life left stays fire", PT_FIRE, 0, 0, 2, 300.0f, PT_FIRE, 2, 0},
		{"hydrogen and oxygen fed fire leaves water", PT_FIRE, 0, 3, 1, 2000.0f, PT_DSTW, 0, PT_FIRE},
		{"only one feed is not enough", PT_FIRE, 0, 1, 1, 2000.0f, PT_FIRE, 1, 0},
		{"noble plasma turns back into noble gas", PT_PLSM, PT_NBLE, 3, 1, 5000.0f, PT_NBLE, 0, PT_NBLE},
		{"noble plasma with life left stays", PT_PLSM, PT_NBLE, 0, 5, 5000.0f, PT_PLSM, 5, PT_NBLE},
		{"fed plasma leaves water", PT_PLSM, 0, 3, 0, 5000.0f, PT_DSTW, 0, PT_FIRE},
		{"plain plasma is left to its life", PT_PLSM, 0, 0, 1, 300.0f, PT_PLSM, 1, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		sim->Clear();
		int i = Place(c.type, 100, 100);
		// The reference can be read after the update because burning out changes the type within
		// the same slot.
		Particle& p = sim->particles[i];
		p.ctype = c.ctype;
		p.tmp = c.tmp;
		p.life = c.life;
		p.temp = c.temp;
		sim->rng.Script({7}); // smoke life 250 + 7
		EXPECT_EQ(CallUpdate(sim, i), 0);
		EXPECT_EQ(p.type, c.becomes);
		EXPECT_EQ(p.life, c.lifeAfter);
		EXPECT_EQ(p.ctype, c.ctypeAfter);
		// The particle and the map entry of its pixel must agree on the new type, or the
		// neighbours would still see a flame.
		EXPECT_EQ(TypeAt(100, 100), c.becomes);
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
	}
}

TEST_F(Fire, DyingFlameStillLightsItsNeighbours)
{
	int fire = Place(PT_FIRE, 100, 100);
	sim->particles[fire].life = 1;
	sim->particles[fire].temp = 300.0f;
	int wood = Place(PT_WOOD, 101, 100);
	// The order matters: the flame first becomes smoke, and only then is the wood rolled for.
	// Turning into smoke must therefore not end the update early.
	sim->rng.Script({0, 0, 0}); // smoke life, ignition roll, flame life
	CallUpdate(sim, fire);
	EXPECT_EQ(sim->particles[fire].type, PT_SMKE);
	EXPECT_EQ(sim->particles[wood].type, PT_FIRE);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
}

// [SECTION] Ignition

TEST_F(Fire, IgnitionOddsFollowFlammabilityAndPressure)
{
	struct Case
	{
		float pressure;
		int roll;
		bool catches;
	};
	// WOOD has Flammable 20; the pressure of the wood's cell adds ten times itself.
	const Case cases[] = {
		{0.0f, 19, true},
		{0.0f, 20, false},
		{-2.0f, 0, false},
		{3.99f, 58, true},
		{3.99f, 59, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "pressure " << c.pressure << " roll " << c.roll);
		sim->Clear();
		// Pixel 99 is in cell 24 and pixel 101 in cell 25, so the fire and the wood have different
		// pressures. This shows which of the two is read, and that a flame reaches two pixels.
		int fire = Place(PT_FIRE, 99, 100);
		int wood = Place(PT_WOOD, 101, 100); // in the next cell
		PressureAt(101, 100) = c.pressure;
		// The second number is the new flame's life above 180, so 5 gives 185. It is drawn only
		// when the wood catches, which is why a miss leaves it over.
		sim->rng.Script({c.roll, 5});
		CallUpdate(sim, fire);
		Particle& w = sim->particles[wood];
		if (c.catches)
		{
			EXPECT_EQ(w.type, PT_FIRE);
			EXPECT_EQ(w.life, 185);
			EXPECT_FLOAT_EQ(w.temp, 10 + sim->elements[PT_FIRE].Temperature);
			EXPECT_EQ(w.ctype, 0);
			EXPECT_EQ(w.tmp, 0);
			EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
		}
		else
		{
			EXPECT_EQ(w.type, PT_WOOD);
			EXPECT_EQ(sim->rng.ScriptedRemaining(), 1u);
		}
	}
}

TEST_F(Fire, WallsAndSurroundingsDecideWhatCanBeLit)
{
	// Behind a wall nothing is lit and nothing is drawn; a STREAMLINE lets fire through.
	for (int wall : {WL_WALL, WL_ALLOWLIQUID, WL_STREAM})
	{
		SCOPED_TRACE(wall);
		sim->Clear();
		int fire = Place(PT_FIRE, 99, 100);
		int wood = Place(PT_WOOD, 101, 100);
		// The wall covers the wood's cell only; the fire stands in the cell to its left. The draws
		// are zeros, so the wood would catch if it were rolled for.
		sim->wallMap[100 / CELL][101 / CELL] = (unsigned char)wall;
		sim->rng.Script({0, 0});
		CallUpdate(sim, fire);
		EXPECT_EQ(sim->particles[wood].type, wall == WL_STREAM ? PT_FIRE : PT_WOOD);
	}

	// A wet sponge never catches; a dry one does.
	sim->Clear();
	int fire = Place(PT_FIRE, 100, 100);
	int sponge = Place(PT_SPNG, 101, 100);
	// The life of a sponge is the water it holds.
	sim->particles[sponge].life = 3;
	sim->rng.Script({0, 0});
	CallUpdate(sim, fire);
	EXPECT_EQ(sim->particles[sponge].type, PT_SPNG);
	sim->particles[sponge].life = 0;
	// No new script is set: the zeros not used on the wet sponge serve for the dry one.
	CallUpdate(sim, fire);
	EXPECT_EQ(sim->particles[sponge].type, PT_FIRE);
}

TEST_F(Fire, WithoutEmptyNeighboursOnlyExplosivesCatch)
{
	// The flame is boxed in by wood; gunpowder two pixels away is explosive and still catches.
	int fire = Place(PT_FIRE, 99, 100);
	// All eight pixels around the flame are taken. Wood is flammable and touches it, so the
	// missing free neighbour is the only thing that keeps it from burning.
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (dx || dy)
				Place(PT_WOOD, 99 + dx, 100 + dy);
	int gunpowder = Place(PT_GUNP, 101, 100); // in the next cell
	// One roll and one flame life, enough for a single particle. If the wood were rolled for as
	// well, it would use these numbers up.
	sim->rng.Script({0, 0});
	CallUpdate(sim, fire);
	EXPECT_EQ(sim->particles[gunpowder].type, PT_FIRE);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "the wood was never rolled for";
	EXPECT_EQ(TypeAt(100, 100), PT_WOOD);
	// An explosive that catches raises the pressure of the burning particle's own cell.
	EXPECT_FLOAT_EQ(PressureAt(99, 100), 0.25f);
	EXPECT_FLOAT_EQ(PressureAt(101, 100), 0.0f);
}

TEST_F(Fire, SparksAndPhotonsSkipWhatTheyCannotLight)
{
	struct Case
	{
		int caller, target;
		bool lit;
	};
	// The outcome depends on who calls the shared update: insulator and rubidium resist a spark, a
	// photon is stopped only by the insulator, and a real flame lights even that.
	const Case cases[] = {
		{PT_SPRK, PT_INSL, false},
		{PT_SPRK, PT_RBDM, false},
		{PT_SPRK, PT_LRBD, false},
		{PT_SPRK, PT_WOOD, true},
		{PT_PHOT, PT_INSL, false},
		{PT_PHOT, PT_RBDM, true},
		{PT_FIRE, PT_INSL, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.caller << " next to " << c.target);
		sim->Clear();
		int caller = Place(c.caller == PT_SPRK ? PT_METL : c.caller, 100, 100);
		if (c.caller == PT_SPRK)
		{
			// The ctype is set first because a spark keeps in it the conductor it will turn back
			// into.
			sim->particles[caller].ctype = PT_METL;
			sim->ChangeParticleType(caller, 100, 100, PT_SPRK);
		}
		int target = Place(c.target, 101, 100);
		sim->rng.Script({0, 0});
		// The fire update is called directly, not through the particle's own element, so that its
		// rules run with a spark or a photon as the caller.
		EXPECT_EQ(Element_FIRE::update(sim, caller, 100, 100, 7, 8, sim->particles, sim->particleMap), 0);
		EXPECT_EQ(sim->particles[target].type == PT_FIRE, c.lit);
	}
}

TEST_F(Fire, TheFuelsBurnThroughTheirDataAlone)
{
	for (int fuel : {PT_OIL, PT_GAS, PT_DESL, PT_LO2, PT_RBDM, PT_LRBD})
	{
		SCOPED_TRACE(sim->elements[fuel].Name);
		const Element& e = sim->elements[fuel];
		EXPECT_EQ(e.Update, nullptr);
		EXPECT_EQ(e.Graphics, &Element::DefaultGraphics);
		EXPECT_GT(e.Flammable, 0);
		sim->Clear();
		int fire = Place(PT_FIRE, 100, 100);
		int target = Place(fuel, 101, 100);
		// One below the flammability is the highest roll that still catches at zero pressure, so
		// the table value itself is tested at its edge.
		sim->rng.Script({e.Flammable - 1, 0});
		CallUpdate(sim, fire);
		EXPECT_EQ(sim->particles[target].type, PT_FIRE);
		// Fuel and flame share a cell here. Only a fuel with a nonzero Explosive value adds the
		// 0.25.
		EXPECT_EQ(PressureAt(100, 100), e.Explosive ? 0.25f : 0.0f);
	}
}

// [SECTION] Legacy fire

TEST_F(Fire, WithHeatSimulationOffFireMeltsThawsAndIsQuenched)
{
	// Every block below needs this switch, and it is set once for all of them.
	sim->legacyHeat = 1;
	{
		SCOPED_TRACE("fire and water put each other out");
		int fire = Place(PT_FIRE, 100, 100);
		int water = Place(PT_WATR, 101, 100);
		// The fire kills itself while it scans its neighbours, so it must report this at once and
		// leave the slot alone.
		EXPECT_EQ(CallUpdate(sim, fire), 1) << "the rest of the step must not run on the freed slot";
		EXPECT_EQ(sim->particles[fire].type, 0);
		EXPECT_EQ(sim->particles[water].type, 0);
		EXPECT_TRUE(CheckSimulationInvariants(*sim));
	}
	{
		SCOPED_TRACE("ice thaws and the fire dies");
		sim->Clear();
		int fire = Place(PT_FIRE, 100, 100);
		// Two pixels away, so the thawing has the same reach as ignition.
		int ice = Place(PT_ICEI, 100, 102);
		CallUpdate(sim, fire);
		EXPECT_EQ(sim->particles[fire].type, 0);
		EXPECT_EQ(sim->particles[ice].type, PT_WATR);
	}
	// Lava turns into the material its ctype names, and into stone if there is none. Its ctype and
	// life are cleared, so the solid does not carry lava's values on.
	for (int recorded : {0, PT_METL})
	{
		SCOPED_TRACE(testing::Message() << "lava of ctype " << recorded << " is quenched");
		sim->Clear();
		int lava = Place(PT_LAVA, 100, 100);
		sim->particles[lava].ctype = recorded;
		int water = Place(PT_DSTW, 99, 101);
		CallUpdate(sim, lava);
		EXPECT_EQ(sim->particles[lava].type, recorded ? recorded : PT_STNE);
		EXPECT_EQ(sim->particles[lava].ctype, 0);
		EXPECT_EQ(sim->particles[lava].life, 0);
		EXPECT_EQ(sim->particles[water].type, 0);
		EXPECT_EQ(TypeAt(100, 100), recorded ? recorded : PT_STNE);
	}
	{
		SCOPED_TRACE("sand melts into lava that remembers glass");
		sim->Clear();
		int lava = Place(PT_LAVA, 100, 100);
		// The lava must have life left, because spent lava solidifies instead of melting others,
		// as the next block shows.
		sim->particles[lava].life = 300;
		int sand = Place(PT_SAND, 101, 100);
		int brmt = Place(PT_BRMT, 102, 100);
		PressureAt(101, 100) = 3.0f;    // same cell as the lava: meltable 5 x pressure 3
		// For sand the roll must be below 5 x 3 = 15, so 14 passes; for BRMT below 2 x 3 = 6, so 5
		// passes. The second and fourth numbers are added to a life of 240, which gives 247 and
		// 249.
		sim->rng.Script({14, 7, 5, 9}); // BRMT: meltable 2 x pressure 3
		CallUpdate(sim, lava);
		EXPECT_EQ(sim->particles[sand].type, PT_LAVA);
		EXPECT_EQ(sim->particles[sand].ctype, PT_GLAS);
		EXPECT_EQ(sim->particles[sand].life, 247);
		EXPECT_EQ(sim->particles[brmt].type, PT_LAVA);
		// Broken metal is remembered as whole BMTL, just as sand is remembered as glass.
		EXPECT_EQ(sim->particles[brmt].ctype, PT_BMTL);
		EXPECT_EQ(sim->particles[brmt].life, 249);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}
	{
		SCOPED_TRACE("spent lava solidifies instead of melting");
		sim->Clear();
		int lava = Place(PT_LAVA, 100, 100);
		sim->particles[lava].life = 0;
		Place(PT_STNE, 101, 100);
		sim->rng.Script({0});
		CallUpdate(sim, lava);
		EXPECT_EQ(sim->particles[lava].type, PT_STNE);
		EXPECT_EQ(TypeAt(101, 100), PT_STNE);
	}
	{
		SCOPED_TRACE("flames do not melt metals");
		sim->Clear();
		int fire = Place(PT_FIRE, 100, 100);
		int metal = Place(PT_METL, 101, 100);
		// The 0 would pass any melting chance, so the fact that it is left over shows that no roll
		// was made.
		sim->rng.Script({0});
		CallUpdate(sim, fire);
		EXPECT_EQ(sim->particles[metal].type, PT_METL);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 1u);
	}
	{
		SCOPED_TRACE("sparks take no part in the legacy rules");
		sim->Clear();
		int metal = Place(PT_METL, 100, 100);
		sim->particles[metal].ctype = PT_METL;
		sim->ChangeParticleType(metal, 100, 100, PT_SPRK);
		int water = Place(PT_WATR, 101, 100);
		// The same water put out the fire in the first block. A spark goes through the same
		// function and must leave both itself and the water alone.
		Element_FIRE::update(sim, metal, 100, 100, 7, 8, sim->particles, sim->particleMap);
		EXPECT_EQ(sim->particles[water].type, PT_WATR);
		EXPECT_EQ(sim->particles[metal].type, PT_SPRK);
	}
}

// [SECTION] Flame colours

TEST_F(Fire, FlamesReadTheirRampByLife)
{
	RendererBase renderer;
	renderer.sim = sim;
	FillRamps(renderer);
	struct Case
	{
		int type, life;
		// Points into the renderer or into the fixed cold flame table, so the ramps have to be
		// filled before any colour is compared.
		const unsigned char* ramp;
		int position;
		int pixelMode;
	};
	// Fire and plasma read at three bytes a unit of life: 100 gives 300. The cold flame moves at
	// half the pace, so 101 gives 50 steps, or 150. Long lives stop at 597, the last full colour
	// of 200, and a negative life reads the first one.
	const Case cases[] = {
		{PT_FIRE, 100, renderer.flameGradient, 300, int(FIRE_ADD)},
		{PT_FIRE, 250, renderer.flameGradient, 597, int(FIRE_ADD)},
		{PT_FIRE, -5, renderer.flameGradient, 0, int(FIRE_ADD)},
		{PT_PLSM, 40, renderer.plasmaGradient, 120, int(FIRE_ADD | PMODE_GLOW | PMODE_ADD)},
		{PT_HFLM, 101, coldFlameColours.data(), 150, int(FIRE_ADD)},
		{PT_HFLM, 450, coldFlameColours.data(), 597, int(FIRE_ADD)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.type << " life " << c.life);
		sim->Clear();
		int i = Place(c.type, 100, 100);
		sim->particles[i].life = c.life;
		GraphicsOutcome look = CallGraphics(renderer, sim->particles[i]);
		EXPECT_EQ(look.colourR, c.ramp[c.position]);
		EXPECT_EQ(look.colourG, c.ramp[c.position + 1]);
		EXPECT_EQ(look.colourB, c.ramp[c.position + 2]);
		EXPECT_EQ(look.glowR, look.colourR);
		EXPECT_EQ(look.glowG, look.colourG);
		EXPECT_EQ(look.glowB, look.colourB);
		EXPECT_EQ(look.glowA, 255);
		EXPECT_EQ(look.pixelMode, c.pixelMode);
		EXPECT_EQ(look.result, 0);
	}
}

TEST_F(Fire, LavaSmokeWoodAndCoalColours)
{
	RendererBase renderer;
	renderer.sim = sim;
	int lava = Place(PT_LAVA, 100, 100);
	// Lava is coloured by its life: a short one gives the darker orange here, and the longer one
	// below the brighter tone.
	sim->particles[lava].life = 10;
	GraphicsOutcome look = CallGraphics(renderer, sim->particles[lava]);
	EXPECT_EQ(look.colourR, 244);
	EXPECT_EQ(look.colourG, 90);
	EXPECT_EQ(look.colourB, 21);
	EXPECT_EQ(look.glowA, 40);
	EXPECT_EQ(look.glowG, 90);
	EXPECT_EQ(look.pixelMode, int(PMODE_FLAT | FIRE_ADD | PMODE_BLUR));
	sim->particles[lava].life = 400;
	look = CallGraphics(renderer, sim->particles[lava]);
	EXPECT_EQ(look.colourR, 255);
	EXPECT_EQ(look.colourG, 192);
	EXPECT_EQ(look.colourB, 128);

	look = CallGraphics(renderer, sim->particles[Place(PT_SMKE, 101, 100)]);
	EXPECT_EQ(look.result, 1);
	EXPECT_EQ(look.pixelMode, int(FIRE_BLEND));
	EXPECT_EQ(look.colourR, 55);
	EXPECT_EQ(look.glowA, 75);
	EXPECT_EQ(look.glowB, 55);

	// Wood heated to 500 K keeps its charred colour after cooling; frozen wood turns bluish.
	int wood = Place(PT_WOOD, 102, 100);
	int colour = sim->elements[PT_WOOD].Colour;
	// The element colour is packed with red on top. The later checks are offsets from these
	// channels, so they still hold if the base colour is changed.
	int red = colour >> 16, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
	sim->particles[wood].temp = 500.0f;
	GraphicsOutcome hot = CallGraphics(renderer, sim->particles[wood]);
	EXPECT_EQ(hot.colourR, red - 33);
	EXPECT_EQ(hot.colourG, green - 25);
	EXPECT_EQ(hot.colourB, blue - 5);
	// Drawing writes to the particle: it stores the highest temperature seen in tmp. The second
	// drawing, after cooling, takes its charred tone from there.
	EXPECT_EQ(sim->particles[wood].tmp, 500);
	sim->particles[wood].temp = 295.15f;
	GraphicsOutcome cooled = CallGraphics(renderer, sim->particles[wood]);
	EXPECT_EQ(cooled.colourR, hot.colourR);
	EXPECT_EQ(cooled.colourB, hot.colourB);
	int frozen = Place(PT_WOOD, 103, 100);
	sim->particles[frozen].temp = 200.0f;
	GraphicsOutcome cold = CallGraphics(renderer, sim->particles[frozen]);
	EXPECT_EQ(cold.colourR, red - 14);
	EXPECT_EQ(cold.colourG, green + 18);
	EXPECT_EQ(cold.colourB, blue + 48);
	// Cold is not remembered, so the bluish tone depends on the current temperature alone.
	EXPECT_EQ(sim->particles[frozen].tmp, 0);

	// Coal is grey, brighter the hotter it has been (at most 170), and glows while hot.
	int coal = Place(PT_COAL, 104, 100);
	std::vector<int> greys;
	// The hottest temperature is set directly, while the coal itself stays at room temperature, so
	// the differences come from its memory and not from the glow.
	for (int hottest : {295, 400, 600, 2000})
	{
		sim->particles[coal].tmp2 = hottest;
		GraphicsOutcome c = CallGraphics(renderer, sim->particles[coal]);
		EXPECT_EQ(c.colourR, c.colourG);
		EXPECT_EQ(c.colourG, c.colourB);
		greys.push_back(c.colourR);
	}
	EXPECT_LT(greys[0], greys[1]);
	EXPECT_LT(greys[1], greys[2]);
	EXPECT_EQ(greys[3], 170);
	// The memory is still 2000 from the loop, so the grey below the glow is at its limit and any
	// difference between the channels comes from the current heat.
	sim->particles[coal].temp = 645.15f; // 350 above room temperature: the full glow
	GraphicsOutcome glowing = CallGraphics(renderer, sim->particles[coal]);
	EXPECT_GT(glowing.colourR, glowing.colourG);
	EXPECT_GT(glowing.colourG, glowing.colourB);
}

// [SECTION] Sparks

TEST_F(Fire, EmbersDieAgainstMatterButNotInGas)
{
	struct Case
	{
		int neighbour;
		bool dies;
	};
	// Powder, liquid and metal end the ember; gas and an empty pixel do not. Glass is solid but is
	// exempted by its property. The neighbour is placed diagonally, so corners count as contact.
	const Case cases[] = {{PT_DUST, true}, {PT_WATR, true}, {PT_METL, true}, {PT_GAS, false},
		{PT_GLAS, false} /* PROP_SPARKSETTLE */, {0, false}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.neighbour);
		sim->Clear();
		int ember = Place(PT_EMBR, 100, 100);
		if (c.neighbour)
			Place(c.neighbour, 101, 101);
		EXPECT_EQ(CallUpdate(sim, ember), c.dies ? 1 : 0);
		EXPECT_EQ(sim->particles[ember].type, c.dies ? 0 : PT_EMBR);
	}
}

TEST_F(Fire, EmberColours)
{
	RendererBase renderer;
	renderer.sim = sim;
	int ember = Place(PT_EMBR, 100, 100);
	Particle& e = sim->particles[ember];

	// A dark spark colour is brightened until its brightest channel is 60.
	e.ctype = 0x0B0500;
	e.tmp = 1;
	e.life = 50;
	GraphicsOutcome look = CallGraphics(renderer, sim->particles[ember]);
	EXPECT_EQ(look.colourR, 60);
	EXPECT_EQ(look.colourG, 27);
	EXPECT_EQ(look.colourB, 0);
	EXPECT_EQ(look.pixelMode, int(FIRE_ADD | PMODE_BLEND | PMODE_GLOW));
	EXPECT_EQ(look.glowA, 140);
	EXPECT_EQ(look.colourA, 260);
	EXPECT_EQ(look.glowR, 60);

	// A firework spark without colour is white; a flare is flat.
	e.ctype = 0;
	e.tmp = 2;
	look = CallGraphics(renderer, sim->particles[ember]);
	EXPECT_EQ(look.colourR, 255);
	EXPECT_EQ(look.pixelMode, int(FIRE_ADD | PMODE_FLAT));
	EXPECT_EQ(look.glowA, 255);

	// A plain spark keeps the element colour and fades with its life.
	e.tmp = 0;
	e.life = 10;
	look = CallGraphics(renderer, sim->particles[ember]);
	EXPECT_EQ(look.colourR, (sim->elements[PT_EMBR].Colour >> 16) & 0xFF);
	EXPECT_EQ(look.pixelMode, int(PMODE_SPARK | PMODE_ADD));
	EXPECT_EQ(look.colourA, 40);

	// The decoration is mixed in by its alpha, only while decorations are drawn.
	e.ctype = 0x000000FF;
	// The top byte is the alpha, 128. Red gets 255 x 128 / 256 = 127 from the decoration, and blue
	// keeps 255 x 127 / 256 = 126 of the spark's own colour.
	e.dcolour = 0x80FF0000;
	look = CallGraphics(renderer, sim->particles[ember]);
	EXPECT_EQ(look.colourR, (255 * 128) >> 8);
	EXPECT_EQ(look.colourB, (255 * 127) >> 8);
	renderer.decorations = 0;
	look = CallGraphics(renderer, sim->particles[ember]);
	EXPECT_EQ(look.colourR, 0);
	EXPECT_EQ(look.colourB, 255);
}

// [SECTION] Fireworks and rockets

TEST_F(Fire, FireworkLaunchesAgainstGravityOnContactWithFire)
{
	const float gravity = sim->elements[PT_FIRW].Gravity;
	for (int igniter : {PT_FIRE, PT_PLSM, PT_THDR})
	{
		SCOPED_TRACE(igniter);
		sim->Clear();
		int firework = Place(PT_FIRW, 100, 100);
		Place(igniter, 99, 101);
		// The draw goes on top of a life of 20 and also strengthens the launch: 3 gives life 23
		// and a speed of 43 x 0.2 = 8.6. The minus sign in the check means up. Below, a draw of 0
		// gives 40 x 0.2 = 8.
		sim->rng.Script({3});
		EXPECT_EQ(CallUpdate(sim, firework), 0);
		Particle& f = sim->particles[firework];
		EXPECT_EQ(f.tmp, 1);
		EXPECT_EQ(f.life, 23);
		EXPECT_FLOAT_EQ(f.vx, 0.0f);
		EXPECT_NEAR(f.vy, -43 * 0.2f, 1e-4);
		(void)gravity;
	}

	// Without gravity it still launches, in a random direction of length Gravity / 2.
	sim->Clear();
	sim->gravityMode = 1;
	int firework = Place(PT_FIRW, 100, 100);
	Place(PT_FIRE, 101, 100);
	sim->rng.Script({0, 0}); // angle 0: straight down the pull, so up the launch
	CallUpdate(sim, firework);
	EXPECT_NEAR(sim->particles[firework].vx, 0.0f, 1e-6);
	EXPECT_NEAR(sim->particles[firework].vy, -8.0f, 1e-4);

	// A firework without anything to fire it stays put.
	sim->Clear();
	firework = Place(PT_FIRW, 100, 100);
	Place(PT_WOOD, 101, 100);
	// Left over at the end, which shows that wood does not get the firework as far as drawing its
	// fuse.
	sim->rng.Script({0});
	CallUpdate(sim, firework);
	EXPECT_EQ(sim->particles[firework].tmp, 0);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 1u);
}

TEST_F(Fire, FireworkWithoutAnyPullLaunchesWithoutDividingByZero)
{
	sim->gravityMode = 1;
	// With the pull at zero there is no direction to launch along, and dividing by its length
	// would give invalid speeds. The firework is still lit, with life 20 + 5, and simply does not
	// move.
	sim->elements[PT_FIRW].Gravity = 0.0f;
	int firework = Place(PT_FIRW, 100, 100);
	Place(PT_FIRE, 101, 100);
	sim->rng.Script({1234, 5});
	CallUpdate(sim, firework);
	Particle& f = sim->particles[firework];
	EXPECT_EQ(f.tmp, 1);
	EXPECT_EQ(f.life, 25);
	EXPECT_EQ(f.vx, 0.0f);
	EXPECT_EQ(f.vy, 0.0f);
}

TEST_F(Fire, FireworkRisesThenBursts)
{
	int firework = Place(PT_FIRW, 100, 100);
	Particle& f = sim->particles[firework];
	f.tmp = 1;
	f.life = 5;
	// The flag is cleared while the firework rises, so that it is not taken for a resting
	// particle.
	f.flags = FLAG_STAGNANT;
	EXPECT_EQ(CallUpdate(sim, firework), 0);
	EXPECT_EQ(f.flags, 0u);
	f.life = 0;
	CallUpdate(sim, firework);
	// Running out of life only moves the state from rising to bursting; the burst itself takes one
	// more update.
	EXPECT_EQ(f.tmp, 2);

	f.vx = 1.0f;
	f.dcolour = 0xFF112233;
	std::vector<int> script = {0}; // firework colour entry 0: magenta
	// Each of the 40 embers takes four draws, after a single one for the shared colour, so 161
	// numbers in all. The lives run from 70 to 109.
	for (int k = 0; k < 40; ++k)
		script.insert(script.end(), {20, 0, k, 499}); // speed 3, angle 0, life 70 + k, temp 6249
	sim->rng.Script(script);
	EXPECT_EQ(CallUpdate(sim, firework), 1);
	// The shell's slot must be free at the end, so the embers have to be in others.
	EXPECT_EQ(f.type, 0);
	EXPECT_EQ(CountOf(PT_EMBR), 40);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 8.0f);
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		const Particle& e = sim->particles[i];
		if (e.type != PT_EMBR)
			continue;
		EXPECT_EQ(e.ctype, 0xFF00FF);
		EXPECT_EQ(e.tmp, 1);
		EXPECT_GE(e.life, 70);
		EXPECT_LT(e.life, 110);
		EXPECT_FLOAT_EQ(e.temp, 6249.0f);
		// The ember's own speed of 3 plus half of the shell's vx of 1.
		EXPECT_FLOAT_EQ(e.vx, 3.5f);
		EXPECT_EQ(e.dcolour, 0xFF112233u);
	}
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Fire, RocketIgnitionAndFlight)
{
	const float gravity = sim->elements[PT_FWRK].Gravity;
	{
		SCOPED_TRACE("a rocket marked by a neutron ignites at room temperature");
		int rocket = Place(PT_FWRK, 100, 100);
		sim->particles[rocket].ctype = 1;
		// A draw of 100 is the middle of the random nudge and adds nothing; the last number goes
		// on top of a life of 18. The mark makes the ignition certain, so there is no roll in
		// front, and it is cleared once the rocket is lit.
		sim->rng.Script({100, 100, 0});
		EXPECT_EQ(CallUpdate(sim, rocket), 0);
		Particle& r = sim->particles[rocket];
		EXPECT_EQ(r.ctype, 0);
		EXPECT_EQ(r.life, 18);
		EXPECT_FLOAT_EQ(r.vx, 0.0f);
		EXPECT_FLOAT_EQ(r.vy, -(15.0f / gravity) * gravity);
	}
	{
		SCOPED_TRACE("heat ignites it by chance");
		for (int roll : {33, 34})
		{
			sim->Clear();
			int rocket = Place(PT_FWRK, 100, 100);
			sim->particles[rocket].temp = 1000.0f; // 1000 x 0.025 + 9 = 34
			// The chance from heat comes first, and 33 is the highest roll below 34. The remaining
			// numbers are used only if it succeeds, giving life 18 + 5 = 23.
			sim->rng.Script({roll, 100, 100, 5});
			CallUpdate(sim, rocket);
			EXPECT_EQ(sim->particles[rocket].life, roll == 33 ? 23 : 0);
		}
	}
	{
		SCOPED_TRACE("a rocket blocked against gravity stays unlit and tries again");
		sim->Clear();
		int rocket = Place(PT_FWRK, 100, 100);
		sim->particles[rocket].ctype = 1;
		// The diamond sits on the pixel straight above, where the launch would go. The mark stays
		// set, so the rocket can try again in a later update, and the draw is left over because
		// the block is found first.
		Place(PT_DMND, 100, 99);
		sim->rng.Script({0});
		CallUpdate(sim, rocket);
		EXPECT_EQ(sim->particles[rocket].life, 0);
		EXPECT_EQ(sim->particles[rocket].ctype, 1);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 1u);
	}
	{
		SCOPED_TRACE("with no pull at all it stays unlit instead of dividing by zero");
		sim->Clear();
		sim->gravityMode = 1;
		// The table and the gravity mode are changed for this block alone and put back at its end,
		// because the blocks after it go on with the same simulation.
		sim->elements[PT_FWRK].Gravity = 0.0f;
		int rocket = Place(PT_FWRK, 100, 100);
		sim->particles[rocket].ctype = 1;
		sim->rng.Script({0});
		CallUpdate(sim, rocket);
		Particle& r = sim->particles[rocket];
		EXPECT_EQ(r.life, 0);
		EXPECT_EQ(r.vx, 0.0f);
		EXPECT_EQ(r.vy, 0.0f);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "only the random nudge was drawn";
		sim->elements[PT_FWRK].Gravity = gravity;
		sim->gravityMode = 0;
	}
	{
		SCOPED_TRACE("a stray life of 45 or more is reset");
		sim->Clear();
		int rocket = Place(PT_FWRK, 100, 100);
		sim->particles[rocket].life = 45;
		EXPECT_EQ(CallUpdate(sim, rocket), 0);
		EXPECT_EQ(sim->particles[rocket].life, 0);
	}
	{
		SCOPED_TRACE("at life 2 it bursts in one random colour");
		sim->Clear();
		int rocket = Place(PT_FWRK, 100, 100);
		sim->particles[rocket].life = 2;
		// Each channel is its draw plus 11: 9, 20 and 244 become 20, 31 and 255.
		std::vector<int> script = {9, 20, 244}; // red 20, green 31, blue 255
		for (int k = 0; k < 40; ++k)
			script.insert(script.end(), {0, 0, 0, 0});
		sim->rng.Script(script);
		EXPECT_EQ(CallUpdate(sim, rocket), 1);
		EXPECT_EQ(CountOf(PT_EMBR), 40);
		EXPECT_EQ(CountOf(PT_FWRK), 0);
		// One ember is enough to look at, since a single colour is drawn for the whole burst.
		EXPECT_EQ(sim->particles[sim->lastActiveParticle].ctype, 20 << 16 | 31 << 8 | 255);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}
}

// [SECTION] Coal

TEST_F(Fire, CoalUnderPressureCrumblesToBrokenCoal)
{
	int coal = Place(PT_COAL, 100, 100);
	PressureAt(100, 100) = 4.31f;
	Particle& c = sim->particles[coal];
	EXPECT_EQ(c.tmp, 50);
	CallUpdate(sim, coal);
	// The pressure cuts the countdown from 50 straight to 39. It then takes 39 updates to reach 0
	// and one more to break, so the coal outlives the step in which its counter runs out.
	EXPECT_EQ(c.tmp, 39);
	for (int frame = 0; frame < 39; ++frame)
		EXPECT_EQ(CallUpdate(sim, coal), 0);
	EXPECT_EQ(c.type, PT_COAL);
	EXPECT_EQ(c.tmp, 0);
	EXPECT_EQ(CallUpdate(sim, coal), 1);
	EXPECT_EQ(c.type, PT_BCOL);
	EXPECT_EQ(c.life, 110);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));

	// A tmp of exactly 40 does not count down; broken coal does not crumble at all.
	sim->Clear();
	coal = Place(PT_COAL, 100, 100);
	// Pressure acts on values above 40 and the countdown on values below it, so exactly 40 falls
	// between the two.
	sim->particles[coal].tmp = 40;
	PressureAt(100, 100) = 4.31f;
	CallUpdate(sim, coal);
	EXPECT_EQ(sim->particles[coal].tmp, 40);
	int broken = Place(PT_BCOL, 101, 100);
	sim->particles[broken].tmp = 0;
	EXPECT_EQ(CallUpdate(sim, broken), 0);
	EXPECT_EQ(sim->particles[broken].type, PT_BCOL);
}

TEST_F(Fire, CoalIsLitSmouldersAndBurnsOut)
{
	int coal = Place(PT_COAL, 100, 100);
	Place(PT_FIRE, 102, 102);
	Particle& c = sim->particles[coal];
	// Life 110 is the unlit state. A successful roll sets 99, and from there the life counts down.
	sim->rng.Script({1});
	CallUpdate(sim, coal);
	EXPECT_EQ(c.life, 110) << "a roll of 1 in 500 did not come up";
	sim->rng.Script({0});
	CallUpdate(sim, coal);
	EXPECT_EQ(c.life, 99);

	// Burning: life counts down and a flame is tried at a random neighbour, row offset first.
	sim->rng.Script({2, 0, 7, 1, 1}); // offsets, the new flame's life, a roll for each flame
	CallUpdate(sim, coal);
	EXPECT_EQ(c.life, 98);
	EXPECT_EQ(TypeAt(99, 101), PT_FIRE);

	c.life = 0;
	EXPECT_EQ(CallUpdate(sim, coal), 1);
	EXPECT_EQ(c.type, PT_FIRE);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Fire, CoalRemembersItsHottestTemperatureAndTurnsMoltenIronToMetal)
{
	int coal = Place(PT_COAL, 100, 100);
	// The memory is a whole number, so 812.7 is kept as 812. A later, cooler value must not lower
	// it.
	sim->particles[coal].temp = 812.7f;
	CallUpdate(sim, coal);
	EXPECT_EQ(sim->particles[coal].tmp2, 812);
	sim->particles[coal].temp = 300.0f;
	CallUpdate(sim, coal);
	EXPECT_EQ(sim->particles[coal].tmp2, 812);

	int lava = Place(PT_LAVA, 101, 100);
	// Molten stone comes first with a winning roll, to show that it is the iron and not just any
	// lava that uses the coal up.
	sim->particles[lava].ctype = PT_STNE;
	sim->rng.Script({0});
	EXPECT_EQ(CallUpdate(sim, coal), 0);
	EXPECT_EQ(sim->particles[coal].type, PT_COAL);
	sim->particles[lava].ctype = PT_IRON;
	sim->rng.Script({0});
	EXPECT_EQ(CallUpdate(sim, coal), 1);
	EXPECT_EQ(sim->particles[coal].type, 0);
	EXPECT_EQ(sim->particles[lava].ctype, PT_METL);
}

// [SECTION] Hydrogen and oxygen

TEST_F(Fire, HydrogenBurnsInFlamesPlasmaAndLava)
{
	struct Case
	{
		const char* what;
		int neighbour, neighbourCtype, neighbourTmp;
		float pressure;
		bool ignites;
		float flameTemp; // the neighbouring flame's temperature afterwards, 0 = not a flame
	};
	// A flame that lights hydrogen is heated in return, and more so if it already has oxygen.
	// Plasma with bit 4 comes from fusion and does not light it, which keeps fusion from burning
	// up its own fuel; molten BMTL is exempt too. Above a pressure of 45 burning gives way
	// altogether.
	const Case cases[] = {
		{"flame", PT_FIRE, 0, 0, 0.0f, true, 2473.15f},
		{"oxygen-fed flame", PT_FIRE, 0, 2, 0.0f, true, 3473.0f},
		{"plasma", PT_PLSM, 0, 0, 0.0f, true, 0},
		{"fusion plasma", PT_PLSM, 0, 4, 0.0f, false, 0},
		{"lava", PT_LAVA, 0, 0, 0.0f, true, 0},
		{"molten metal", PT_LAVA, PT_BMTL, 0, 0.0f, false, 0},
		{"flame above pressure 45", PT_FIRE, 0, 0, 46.0f, false, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		sim->Clear();
		int hydrogen = Place(PT_H2, 100, 100);
		int n = Place(c.neighbour, 101, 100);
		sim->particles[n].ctype = c.neighbourCtype;
		sim->particles[n].tmp = c.neighbourTmp;
		float before = sim->particles[n].temp;
		PressureAt(100, 100) = c.pressure;
		// The first draw is added to a flame life of 120. The second is divided by 327 in whole
		// numbers, so 1408 gives 4 degrees; the extra 100 shows that the remainder is dropped.
		sim->rng.Script({10, 327 * 4 + 100});
		EXPECT_EQ(CallUpdate(sim, hydrogen), 0);
		Particle& h = sim->particles[hydrogen];
		if (c.ignites)
		{
			EXPECT_EQ(h.type, PT_FIRE);
			EXPECT_EQ(h.life, 130);
			EXPECT_EQ(h.tmp, 1);
			EXPECT_FLOAT_EQ(h.temp, sim->elements[PT_FIRE].Temperature + 4);
		}
		else
			EXPECT_EQ(h.type, PT_H2);
		if (c.flameTemp > 0)
		{
			EXPECT_FLOAT_EQ(sim->particles[n].temp, c.flameTemp);
			// The flame now carries the hydrogen bit, so if it gets oxygen as well it can end as
			// water.
			EXPECT_EQ(sim->particles[n].tmp & 1, 1);
		}
		else
			EXPECT_FLOAT_EQ(sim->particles[n].temp, before);
	}

	// Under pressure above 8 hydrogen turns diesel into water and itself into oil.
	sim->Clear();
	int hydrogen = Place(PT_H2, 100, 100);
	int diesel = Place(PT_DESL, 100, 102);
	// The hydrogen is cool and no flame is near, so the pressure of 9 can cause only the reaction
	// with diesel.
	PressureAt(100, 100) = 9.0f;
	CallUpdate(sim, hydrogen);
	EXPECT_EQ(sim->particles[hydrogen].type, PT_OIL);
	EXPECT_EQ(sim->particles[diesel].type, PT_WATR);
}

TEST_F(Fire, HydrogenFusesIntoNobleGas)
{
	int hydrogen = Place(PT_H2, 100, 100);
	sim->particles[hydrogen].temp = 3000.0f;
	PressureAt(100, 100) = 60.0f;
	// Offsets are drawn from 0 to 2 less 1. The products are put on three different pixels, so
	// that none takes the place of another and each can be checked by its position.
	sim->rng.Script({
		0,       // fusion roll
		0, 0,    // NEUT at (99, 99)
		0, 0, 0, // its speed, angle and life
		3,       // no ELEC
		2, 2,    // PHOT at (101, 101)
		0,       // its direction
		2, 1,    // PLSM at (100, 101)
		0,       // its life
		100,     // the heat of fusion
	});
	EXPECT_EQ(CallUpdate(sim, hydrogen), 0);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	Particle& h = sim->particles[hydrogen];
	EXPECT_EQ(h.type, PT_NBLE);
	// The heat of fusion is 750 plus the draw of 100. The neutron has only 3000, the temperature
	// from before, so it is made before the heat is added.
	EXPECT_FLOAT_EQ(h.temp, 3850.0f);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 90.0f);
	ASSERT_NE(sim->photonMap[99][99], 0);
	EXPECT_EQ(MapType(sim->photonMap[99][99]), PT_NEUT);
	EXPECT_FLOAT_EQ(sim->particles[MapIndex(sim->photonMap[99][99])].temp, 3000.0f);
	ASSERT_NE(sim->photonMap[101][101], 0);
	const Particle& photon = sim->particles[MapIndex(sim->photonMap[101][101])];
	EXPECT_EQ(photon.type, PT_PHOT);
	EXPECT_EQ(photon.ctype, 0x7C0000);
	ASSERT_EQ(TypeAt(100, 101), PT_PLSM);
	// Bit 4 marks plasma from fusion, the mark that keeps it from lighting hydrogen and oxygen.
	EXPECT_EQ(At(100, 101)->tmp & 4, 4);
	EXPECT_EQ(CountOf(PT_ELEC), 0);
	// Re-creating a slot leaves the old element's count to the frame's recount.
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Fire, OxygenFeedsFlamesAndBurns)
{
	for (int flameTmp : {0, 1})
	{
		SCOPED_TRACE(flameTmp ? "hydrogen-fed flame" : "plain flame");
		sim->Clear();
		int oxygen = Place(PT_O2, 100, 100);
		int fire = Place(PT_FIRE, 100, 101);
		sim->particles[fire].tmp = flameTmp;
		float before = sim->particles[fire].temp;
		// Divided by 327, the first draw warms the flame by 5 degrees and the last warms the new
		// fire by 2; the 0 between them is the new fire's life.
		sim->rng.Script({327 * 5, 0, 327 * 2});
		CallUpdate(sim, oxygen);
		const Particle& f = sim->particles[fire];
		EXPECT_FLOAT_EQ(f.temp, flameTmp ? 3473.0f : before + 5);
		// The oxygen bit is added without losing the hydrogen bit. With both set, the flame has
		// the feed that later leaves water.
		EXPECT_EQ(f.tmp, flameTmp | 2);
		const Particle& o = sim->particles[oxygen];
		EXPECT_EQ(o.type, PT_FIRE);
		EXPECT_EQ(o.tmp, 2);
		EXPECT_FLOAT_EQ(o.temp, sim->elements[PT_FIRE].Temperature + 2);
	}

	// Fusion plasma does not light oxygen; other plasma does.
	sim->Clear();
	int oxygen = Place(PT_O2, 100, 100);
	int plasma = Place(PT_PLSM, 101, 100);
	sim->particles[plasma].tmp = 4;
	// The mark is taken off the same plasma afterwards, so the two results differ by that one bit.
	CallUpdate(sim, oxygen);
	EXPECT_EQ(sim->particles[oxygen].type, PT_O2);
	sim->particles[plasma].tmp = 0;
	CallUpdate(sim, oxygen);
	EXPECT_EQ(sim->particles[oxygen].type, PT_FIRE);
}

TEST_F(Fire, OxygenFusesIntoMetalOnlyInAStarsCore)
{
	// Heat and pressure are the same in both passes; the gravity field alone decides whether the
	// oxygen fuses.
	for (bool gravity : {false, true})
	{
		SCOPED_TRACE(gravity ? "with gravity" : "without gravity");
		sim->Clear();
		int oxygen = Place(PT_O2, 100, 100);
		sim->particles[oxygen].temp = 9999.0f;
		PressureAt(100, 100) = 260.0f;
		sim->gravityX[100 / CELL][100 / CELL] = gravity ? 25.0f : 0.0f;
		// The same order as for hydrogen, but without a roll for an electron or a draw for the
		// heat, so 12 numbers instead of 14.
		sim->rng.Script({0, 0, 0, 0, 0, 0, 2, 2, 0, 2, 1, 0});
		CallUpdate(sim, oxygen);
		// The field is set back to zero before the checks, so that it does not act on anything
		// that follows.
		sim->gravityX[100 / CELL][100 / CELL] = 0.0f;
		Particle& o = sim->particles[oxygen];
		if (!gravity)
		{
			EXPECT_EQ(o.type, PT_O2);
			continue;
		}
		EXPECT_EQ(o.type, PT_BRMT);
		// Well above the 9999 it started with. The plasma made with it has the same heat.
		EXPECT_FLOAT_EQ(o.temp, 15000.0f);
		EXPECT_FLOAT_EQ(PressureAt(100, 100), 560.0f);
		EXPECT_EQ(MapType(sim->photonMap[99][99]), PT_NEUT);
		EXPECT_EQ(MapType(sim->photonMap[101][101]), PT_PHOT);
		ASSERT_EQ(TypeAt(100, 101), PT_PLSM);
		EXPECT_FLOAT_EQ(At(100, 101)->temp, 15000.0f);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}
}

// [SECTION] Whole frames

class FireFrames : public Fire
{
protected:
	void SetUp() override
	{
		Fire::SetUp();
		sim->air->airMode = AirField::AIR_NO_UPDATE; // pressures stay as a test sets them
	}
	void TearDown() override { sim->air->airMode = AirField::AIR_ON; }
};

TEST_F(FireFrames, ALoneFlameTurnsToSmokeOrDiesByItsTemperature)
{
	// One value on each side of the 625 limit. Five frames are more than the life of 3, while
	// smoke lives at least 250, so it is still there to be counted.
	for (float temp : {300.0f, 1000.0f})
	{
		SCOPED_TRACE(temp);
		sim->Clear();
		int fire = Place(PT_FIRE, 300, 200);
		sim->particles[fire].life = 3;
		sim->particles[fire].temp = temp;
		for (int frame = 0; frame < 5; ++frame)
			sim->StepFrame();
		if (temp < 625.0f)
		{
			EXPECT_EQ(CountOf(PT_SMKE), 1);
			EXPECT_EQ(CountOf(PT_FIRE), 0);
		}
		else
			EXPECT_EQ(LiveCount(), 0) << "hot fire burns out without smoke";
		EXPECT_TRUE(CheckSimulationInvariants(*sim));
	}
}

TEST_F(FireFrames, AHydrogenOxygenFlameLeavesWaterThatBoilsIntoMarkedSteam)
{
	int fire = Place(PT_FIRE, 300, 200);
	// The frame takes one off the life before the fire is updated, so 2 is enough for the flame to
	// burn out in the first frame.
	sim->particles[fire].life = 2;
	sim->particles[fire].tmp = 3;
	sim->StepFrame();
	ASSERT_EQ(CountOf(PT_DSTW), 1);
	EXPECT_EQ(sim->particles[fire].ctype, PT_FIRE);
	// The water is as hot as the flame was, so it boils in a frame in which it conducts; the
	// steam keeps the mark of its flame.
	for (int frame = 0; frame < 200 && !CountOf(PT_WTRV); ++frame)
		sim->StepFrame();
	ASSERT_EQ(CountOf(PT_WTRV), 1);
	// Flame, water and steam are the same slot throughout, which is why one index can follow the
	// mark.
	EXPECT_EQ(sim->particles[fire].ctype, PT_FIRE);
}

TEST_F(FireFrames, CoalUnderPressureCountsDownToBrokenCoal)
{
	int coal = Place(PT_COAL, 300, 200);
	sim->airPressure[200 / CELL][300 / CELL] = 5.0f;
	// The first frame sets the counter to 39 and the next 39 bring it to 0, so the coal is whole
	// for 40 frames and breaks in the following one.
	for (int frame = 1; frame <= 40; ++frame)
	{
		sim->StepFrame();
		ASSERT_EQ(sim->particles[coal].type, PT_COAL) << "frame " << frame;
	}
	EXPECT_EQ(sim->particles[coal].tmp, 0);
	sim->StepFrame();
	EXPECT_EQ(sim->particles[coal].type, PT_BCOL);
	// Re-created in its slot: the next frame's recount moves the count from COAL to BCOL.
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(FireFrames, FireSpreadsThroughOilAndTheFuelsChangeByTheirTransitions)
{
	// A pool of oil in a walled box, lit at one end, burns away.
	for (int cx = 70; cx <= 80; ++cx)
		for (int cy = 40; cy <= 50; ++cy)
			if (cx == 70 || cx == 80 || cy == 50)
				sim->wallMap[cy][cx] = WL_WALL;
	// The side walls cover x 280 to 283 and 320 to 323 and the floor starts at y 200, so the oil
	// fills the box from wall to wall and rests on its floor.
	for (int x = 284; x < 320; ++x)
		for (int y = 190; y < 200; ++y)
			Place(PT_OIL, x, y);
	Place(PT_FIRE, 285, 189);
	const int oil = CountOf(PT_OIL);
	// Only half of the 360 particles have to be gone, because the rolls here are real random
	// numbers and the exact course differs.
	for (int frame = 0; frame < 100; ++frame)
		sim->StepFrame();
	EXPECT_LT(CountOf(PT_OIL), oil / 2);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	struct Case
	{
		int type;
		float temp, pressure;
		int becomes;
	};
	const Case cases[] = {
		{PT_LO2, 100.0f, 0.0f, PT_O2},     // boils
		{PT_RBDM, 400.0f, 0.0f, PT_LRBD},  // melts
		{PT_LRBD, 300.0f, 0.0f, PT_RBDM},  // freezes
		{PT_GAS, 600.0f, 0.0f, PT_FIRE},   // ignites by heat
		{PT_GAS, 295.15f, 7.0f, PT_OIL},   // condenses under pressure
		{PT_DESL, 295.15f, 6.0f, PT_FIRE}, // explodes under pressure
		{PT_OIL, 400.0f, 0.0f, PT_GAS},    // evaporates
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(sim->elements[c.type].Name);
		sim->Clear();
		// The whole field gets the same pressure, so there is no gradient to push the particle
		// about.
		for (auto& row : sim->air->pressure)
			for (float& cell : row)
				cell = c.pressure;
		int i = Place(c.type, 300, 200);
		sim->particles[i].temp = c.temp;
		// Heat conduction and transitions depend on chance, so up to 100 frames are allowed. The
		// loop stops as soon as the new element appears, before it can change further or, as fire,
		// burn away.
		bool changed = false;
		for (int frame = 0; frame < 100 && !changed; ++frame)
		{
			sim->StepFrame();
			changed = CountOf(c.becomes) > 0;
		}
		EXPECT_TRUE(changed);
	}
}

} // namespace
