// Soap bubbles: activation, the linked chains (attach, splice, join and split), the springs,
// washing, and links that saves, tools or scripts broke.
#include "simulation/SimulationFixture.h"
#include "simulation/elements/ElementCallbacks.h"

#include "simulation/AirField.h"

#include "simulation/elements/ElementClasses.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int ACTIVE = 1, NEXT = 2, PREVIOUS = 4, LINKED = ACTIVE | NEXT | PREVIOUS;

class Soap : public SimulationTest
{
protected:
	// An active soap particle with life 0 (free to change its links).
	int Active(int x, int y)
	{
		int i = Place(PT_SOAP, x, y);
		sim->particles[i].ctype = ACTIVE;
		sim->particles[i].life = 0;
		return i;
	}

	// Links the particles into a closed skin in the given order.
	void Loop(const std::vector<int>& skin)
	{
		for (size_t k = 0; k < skin.size(); ++k)
		{
			Particle& p = sim->particles[skin[k]];
			p.ctype = LINKED;
			p.tmp = skin[(k + 1) % skin.size()];
			p.tmp2 = skin[(k + skin.size() - 1) % skin.size()];
		}
	}

	// The skin reached from i by next links, i first; stops at a broken link or back at i.
	std::vector<int> Walk(int i)
	{
		std::vector<int> skin = {i};
		for (int j = Element_SOAP::nextLink(sim, i); j >= 0 && j != i; j = Element_SOAP::nextLink(sim, j))
		{
			skin.push_back(j);
			if (skin.size() > 1000)
				break;
		}
		return skin;
	}

	// Every link bit of every soap particle names soap that links back.
	::testing::AssertionResult LinksConsistent()
	{
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
		{
			const Particle& p = sim->particles[i];
			if (p.type != PT_SOAP)
				continue;
			if ((p.ctype & NEXT) && Element_SOAP::nextLink(sim, i) < 0)
				return ::testing::AssertionFailure() << "soap " << i << " has a broken next link to " << p.tmp;
			if ((p.ctype & PREVIOUS) && Element_SOAP::previousLink(sim, i) < 0)
				return ::testing::AssertionFailure() << "soap " << i << " has a broken previous link to " << p.tmp2;
		}
		return ::testing::AssertionSuccess();
	}
};

// [SECTION] Plain soap

TEST_F(Soap, StillAirLeavesItPlainAPressureJumpActivatesIt)
{
	int soap = Place(PT_SOAP, 100, 100);
	CallUpdate(sim, soap);
	EXPECT_EQ(sim->particles[soap].ctype, 0);
	for (float pressure : {0.6f, -0.6f})
	{
		sim->particles[soap].ctype = 0;
		sim->airPressure[25][25] = pressure;
		CallUpdate(sim, soap);
		EXPECT_EQ(sim->particles[soap].ctype, ACTIVE) << pressure;
		EXPECT_EQ(sim->particles[soap].life, 10);
	}
}

TEST_F(Soap, PlainSoapMovesWithOilAndWashesDecorationOff)
{
	int soap = Place(PT_SOAP, 100, 100);
	int oil = Place(PT_OIL, 101, 100);
	sim->particles[soap].vx = 2.0f;
	sim->particles[oil].vx = -1.0f;
	sim->particles[oil].vy = 1.0f;
	int dust = Place(PT_DUST, 99, 98);
	sim->particles[dust].dcolour = 0xFFFF6414;
	CallUpdate(sim, soap);
	// The soap's own velocity is halved (and lifted), then both take the average.
	EXPECT_FLOAT_EQ(sim->particles[soap].vx, 0.0f);
	EXPECT_FLOAT_EQ(sim->particles[oil].vx, 0.0f);
	EXPECT_FLOAT_EQ(sim->particles[soap].vy, 0.475f);
	EXPECT_FLOAT_EQ(sim->particles[oil].vy, 0.475f);
	// Every byte of the decoration, alpha included, loses 15 %.
	EXPECT_EQ(sim->particles[dust].dcolour, 0xD8D85511u);
	EXPECT_EQ(sim->particles[oil].dcolour, 0u);
}

// [SECTION] Chains

TEST_F(Soap, AttachLinksAccordingToTheFreeEnd)
{
	int a = Place(PT_SOAP, 100, 100);
	int b = Place(PT_SOAP, 101, 100);
	Particle* parts = sim->particles;
	Element_SOAP::attach(parts, a, b);
	EXPECT_EQ(parts[a].ctype, NEXT);
	EXPECT_EQ(parts[a].tmp, b);
	EXPECT_EQ(parts[b].ctype, PREVIOUS);
	EXPECT_EQ(parts[b].tmp2, a);

	// b has a previous particle but no next one: a goes after it.
	int c = Place(PT_SOAP, 102, 100);
	Element_SOAP::attach(parts, c, b);
	EXPECT_EQ(parts[b].ctype, PREVIOUS | NEXT);
	EXPECT_EQ(parts[b].tmp, c);
	EXPECT_EQ(parts[c].ctype, PREVIOUS);
	EXPECT_EQ(parts[c].tmp2, b);

	// b is linked both ways: nothing changes.
	int d = Place(PT_SOAP, 103, 100);
	Element_SOAP::attach(parts, d, b);
	EXPECT_EQ(parts[d].ctype, 0);
	EXPECT_EQ(parts[b].tmp, c);
	EXPECT_TRUE(LinksConsistent());
}

TEST_F(Soap, ActivationReleasesALeftoverLink)
{
	// A particle that fell back to plain can have taken a partner in the same update; when the
	// air activates it again, the partner is told.
	int a = Place(PT_SOAP, 100, 100);
	int b = Active(103, 100);
	Element_SOAP::attach(sim->particles, a, b);
	ASSERT_EQ(sim->particles[a].ctype, NEXT);
	sim->airPressure[25][25] = 1.0f;
	CallUpdate(sim, a);
	EXPECT_EQ(sim->particles[a].ctype, ACTIVE);
	EXPECT_EQ(sim->particles[a].life, 10);
	EXPECT_EQ(sim->particles[b].ctype, ACTIVE);
	EXPECT_TRUE(LinksConsistent());
}

TEST_F(Soap, AFreeEndTakesOneNeighbour)
{
	int a = Active(100, 100);
	sim->particles[a].life = 5;
	int b = Active(101, 99);
	int c = Active(101, 101);
	CallUpdate(sim, a);
	EXPECT_EQ(Element_SOAP::nextLink(sim, a), b) << "the first in scan order";
	EXPECT_EQ(sim->particles[c].ctype, ACTIVE) << "a second candidate keeps no dangling link";
	EXPECT_TRUE(LinksConsistent());
}

TEST_F(Soap, AtLifeZeroLooseEndsFallBack)
{
	// A chain end drops its partner and goes plain.
	int a = Active(100, 100);
	int b = Active(101, 100);
	Element_SOAP::attach(sim->particles, a, b);
	sim->particles[a].ctype |= ACTIVE;
	sim->particles[b].ctype |= ACTIVE;
	CallUpdate(sim, a);
	EXPECT_EQ(sim->particles[b].ctype, 0);
	EXPECT_EQ(sim->particles[a].ctype, 0) << "b is plain now, so a does not take it again";
	EXPECT_TRUE(LinksConsistent());

	// A loop of two opens.
	sim->Clear();
	a = Active(100, 100);
	b = Active(103, 100); // out of reach of each other's scans
	Loop({a, b});
	CallUpdate(sim, a);
	EXPECT_EQ(sim->particles[a].ctype, 0);
	EXPECT_EQ(sim->particles[b].ctype, ACTIVE);
	EXPECT_TRUE(LinksConsistent());

	// A lone active particle goes plain.
	sim->Clear();
	a = Active(100, 100);
	CallUpdate(sim, a);
	EXPECT_EQ(sim->particles[a].ctype, 0);
}

TEST_F(Soap, ASkinSplicesInLooseActiveSoap)
{
	int a = Active(100, 100);
	int b = Active(110, 100);
	int c = Active(110, 110);
	Loop({a, b, c});
	int loose = Active(101, 101);
	CallUpdate(sim, a);
	EXPECT_EQ(Walk(a), (std::vector<int>{a, loose, b, c}));
	EXPECT_EQ(sim->particles[loose].ctype, LINKED);
	EXPECT_TRUE(LinksConsistent());
}

TEST_F(Soap, TwoSkinsThatTouchBecomeOne)
{
	int a = Active(100, 100);
	int b = Active(90, 100);
	int c = Active(90, 90);
	Loop({a, b, c});
	int d = Active(102, 100);
	int e = Active(112, 100);
	int f = Active(112, 110);
	Loop({d, e, f});
	CallUpdate(sim, a);
	EXPECT_EQ(Walk(a), (std::vector<int>{a, d, e, f, b, c}));
	EXPECT_TRUE(LinksConsistent());
}

TEST_F(Soap, ASkinThatTouchesItselfSplitsInTwo)
{
	int a = Active(100, 100);
	int b = Active(90, 100);
	int c = Active(80, 100);
	int d = Active(102, 101);
	int e = Active(112, 100);
	int f = Active(122, 100);
	Loop({a, b, c, d, e, f});
	CallUpdate(sim, a);
	EXPECT_EQ(Walk(a), (std::vector<int>{a, d, e, f}));
	EXPECT_EQ(Walk(b), (std::vector<int>{b, c}));
	EXPECT_TRUE(LinksConsistent());
}

TEST_F(Soap, ASkinBreaksAgainstMatterAndWalls)
{
	for (bool wall : {false, true})
	{
		SCOPED_TRACE(wall ? "wall" : "dust");
		sim->Clear();
		int a = Active(100, 100);
		int b = Active(90, 100);
		int c = Active(90, 90);
		Loop({a, b, c});
		if (wall)
			sim->wallMap[98 / CELL][98 / CELL] = WL_WALL;
		else
			Place(PT_DUST, 98, 99);
		// Loose active soap later in the scan is not spliced into the broken skin.
		int loose = Active(102, 102);
		CallUpdate(sim, a);
		EXPECT_EQ(sim->particles[a].ctype, 0);
		EXPECT_EQ(sim->particles[b].ctype, ACTIVE | NEXT);
		EXPECT_EQ(sim->particles[c].ctype, ACTIVE | PREVIOUS);
		EXPECT_EQ(sim->particles[loose].ctype, ACTIVE);
		EXPECT_TRUE(LinksConsistent());
	}

	// Gas, glass and other soap do not break it.
	sim->Clear();
	int a = Active(100, 100);
	int b = Active(90, 100);
	int c = Active(90, 90);
	Loop({a, b, c});
	Place(PT_GAS, 98, 99);
	Place(PT_GLAS, 102, 99);
	CallUpdate(sim, a);
	EXPECT_EQ(sim->particles[a].ctype, LINKED);
}

TEST_F(Soap, SpringsPullChainNeighboursToSpacing)
{
	int a = Active(100, 100);
	sim->particles[a].life = 5;
	int b = Active(106, 100);
	int c = Active(112, 100);
	int d = Active(118, 100);
	Loop({a, b, c, d});
	CallUpdate(sim, a);
	// Neighbours 6 apart, rest distance 3: k = 9 / 45 - 0.5 = -0.3 on dx = -6. The drift of
	// active soap (vx halved first) leaves 0 before the spring.
	EXPECT_NEAR(sim->particles[a].vx, 1.8f, 1e-5);
	// b and d are two links apart, 12 apart, rest distance 9: k = 81 / 225 - 0.5 = -0.14 on
	// dx = 12, half of it each.
	EXPECT_NEAR(sim->particles[b].vx, -1.8f + 0.84f, 1e-5);
	EXPECT_NEAR(sim->particles[d].vx, -0.84f, 1e-5);
	EXPECT_EQ(sim->particles[c].vx, 0.0f);
}

// [SECTION] Broken links

TEST_F(Soap, BrokenLinksAreDroppedNotFollowed)
{
	int photon = Place(PT_PHOT, 120, 120);
	int dust = Place(PT_DUST, 130, 130);
	sim->particles[dust].ctype = NEXT | PREVIOUS;
	int stranger = Active(140, 140);
	int strangersPrevious = Active(150, 150);
	Element_SOAP::attach(sim->particles, strangersPrevious, stranger);
	struct Case
	{
		const char* what;
		int next, previous;
	};
	const Case cases[] = {
		{"outside the array", -5, PARTICLE_CAPACITY + 10},
		{"a free slot", 200000, 200001},
		{"not soap", photon, dust},
		{"soap that does not link back", stranger, stranger},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		int soap = Active(100, 100);
		sim->particles[soap].life = 5;
		sim->particles[soap].ctype = LINKED;
		sim->particles[soap].tmp = c.next;
		sim->particles[soap].tmp2 = c.previous;
		EXPECT_EQ(Element_SOAP::nextLink(sim, soap), -1);
		EXPECT_EQ(Element_SOAP::previousLink(sim, soap), -1);
		CallUpdate(sim, soap);
		EXPECT_EQ(sim->particles[soap].ctype, ACTIVE);
		EXPECT_EQ(sim->particles[photon].ctype, 0x3FFFFFFF) << "the photon's colour is untouched";
		EXPECT_EQ(sim->particles[stranger].ctype, ACTIVE | PREVIOUS);
		EXPECT_EQ(sim->particles[stranger].tmp2, strangersPrevious);

		// Killing it releases nobody it does not really link with.
		sim->particles[soap].ctype = LINKED;
		sim->particles[soap].tmp = c.next;
		sim->particles[soap].tmp2 = c.previous;
		sim->KillParticle(soap);
		EXPECT_EQ(sim->particles[photon].ctype, 0x3FFFFFFF);
		EXPECT_EQ(sim->particles[dust].ctype, NEXT | PREVIOUS);
		EXPECT_EQ(sim->particles[stranger].ctype, ACTIVE | PREVIOUS);
	}

	// A chain whose second link is broken springs only along the good one.
	int a = Active(100, 100);
	sim->particles[a].life = 5;
	int b = Active(106, 100);
	Element_SOAP::attach(sim->particles, a, b);
	sim->particles[b].ctype |= NEXT;
	sim->particles[b].tmp = photon;
	sim->particles[photon].vx = 0.0f;
	CallUpdate(sim, a);
	EXPECT_NEAR(sim->particles[b].vx, -1.8f, 1e-5);
	EXPECT_EQ(sim->particles[photon].ctype, 0x3FFFFFFF);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Soap, ChainsStayConsistentThroughManyChanges)
{
	// Rings of skin packed close together, loose active soap between them and some dust:
	// the particles do not move here, so skins keep splitting, joining, taking in loose soap
	// and breaking, while pressure pulses activate fresh soap.
	sim->rng.Seed(99);
	const int ringX[] = {-1, -1, -1, 0, 1, 1, 1, 0}, ringY[] = {-1, 0, 1, 1, 1, 0, -1, -1};
	for (int cx = 104; cx <= 124; cx += 4)
	{
		for (int cy = 104; cy <= 116; cy += 4)
		{
			std::vector<int> ring;
			for (int k = 0; k < 8; ++k)
				ring.push_back(Active(cx + ringX[k], cy + ringY[k]));
			Loop(ring);
			int loose = Active(cx + 2, cy + 2);
			sim->particles[loose].life = (cx + cy) % 5;
		}
	}
	Place(PT_DUST, 110, 110);
	Place(PT_DUST, 118, 106);
	int mostLinked = 0;
	for (int round = 0; round < 150; ++round)
	{
		for (int cy = 25; cy < 31; ++cy)
			for (int cx = 25; cx < 33; ++cx)
				sim->airPressure[cy][cx] = round % 10 == 0 && (cx + cy + round / 10) % 3 ? 1.0f : 0.0f;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
		{
			Particle& p = sim->particles[i];
			if (p.type != PT_SOAP)
				continue;
			if (p.life > 0)
				p.life--; // the frame counts soap's life down
			CallUpdate(sim, i);
		}
		ASSERT_TRUE(LinksConsistent()) << "round " << round;
		int linked = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			linked += sim->particles[i].type == PT_SOAP && (sim->particles[i].ctype & NEXT);
		mostLinked = std::max(mostLinked, linked);
	}
	EXPECT_GT(mostLinked, 100) << "the skins held together for a while";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Soap, AsksTheRendererForItsLinks)
{
	RendererBase renderer;
	renderer.sim = sim;
	int soap = Place(PT_SOAP, 100, 100);
	GraphicsOutcome look = CallGraphics(renderer, sim->particles[soap]);
	EXPECT_EQ(look.pixelMode, int(PMODE_FLAT | EFFECT_LINES));
	EXPECT_EQ(look.result, 1);
}

// [SECTION] Whole frames

TEST_F(Soap, ChainsStayConsistentOverMovingFrames)
{
	sim->air->airMode = AirField::AIR_ON;
	for (int cx = 70; cx <= 84; ++cx)
		for (int cy = 40; cy <= 50; ++cy)
			if (cx == 70 || cx == 84 || cy == 40 || cy == 50)
				sim->wallMap[cy][cx] = WL_WALL;
	for (int x = 284; x < 336; ++x)
		for (int y = 180; y < 200; ++y)
			Place((x * 7 + y) % 31 ? PT_SOAP : PT_OIL, x, y);
	int mostLinked = 0;
	for (int frame = 0; frame < 100; ++frame)
	{
		// Gusts of pressure stir the soap and activate it.
		if (frame % 15 == 0)
			sim->airPressure[44 + frame % 4][72 + frame % 10] += 3.0f;
		sim->StepFrame();
		ASSERT_TRUE(LinksConsistent()) << "frame " << frame;
		int linked = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			linked += sim->particles[i].type == PT_SOAP && (sim->particles[i].ctype & NEXT);
		mostLinked = std::max(mostLinked, linked);
	}
	EXPECT_GT(mostLinked, 10) << "the soap formed skins";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

} // namespace
