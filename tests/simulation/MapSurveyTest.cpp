// The frame's passes that go by what the map rebuild saw (the lightning budget and the recount)
// against the same passes walking the particle array themselves: each scene is built twice
// from the same seed and stepped side by side, once each way, and the two worlds must end the
// same bit for bit. The scenes put the recount's every case among Game-of-Life cells that are
// born into free slots and die between the rebuild and the recount, and lead the survey into
// each of the cases where the recount must walk the array after all.

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include "SceneTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace
{

using scene_tools::Fill;
using scene_tools::LayoutRandom;
using scene_tools::Same;

// [SECTION] Scenes

// A block of random cells, one in three alive, of the given kinds in turn.
void LifeSoup(Simulation& sim, int x1, int y1, int x2, int y2, const int* kinds, int kindCount, unsigned seed)
{
	LayoutRandom random{seed};
	int k = 0;
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
			if (random() % 3 == 0)
				sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_LIFE | (kinds[k++ % kindCount] << 8));
}

// Every recount case at once: counted powder with holes in the array for the cells to be
// born into, cells of two- and many-state kinds and of no kind, flames and igniters that
// burn out, powder and metal counting their life down, a disabled element, a slot of no
// element, and charged lightning.
void SceneEveryRecountCase(Simulation& sim)
{
	Fill(sim, PT_DUST, 20, 300, 590, 370);
	for (int i = 0; i <= sim.lastActiveParticle; i += 7)
		sim.KillParticle(i);
	const int kinds[] = {0, 19, 23, 6};
	LifeSoup(sim, 200, 80, 280, 160, kinds, 4, 31);
	for (int k = 0; k < 5; ++k)
		if (const int entry = sim.particleMap[120][200 + 3 * k]; entry && MapType(entry) == PT_LIFE)
			sim.particles[MapIndex(entry)].ctype = 77;
	Fill(sim, PT_FIRE, 40, 40, 70, 60);
	Fill(sim, PT_IGNT, 100, 40, 110, 50);
	LayoutRandom random{5};
	for (int i = 0; i <= sim.lastActiveParticle; ++i)
	{
		Particle& part = sim.particles[i];
		if (part.type == PT_DUST && random() % 13 == 0)
			part.life = 1 + random() % 4;
		else if (part.type == PT_DUST && random() % 97 == 0)
			part.type = 300;
	}
	for (int x = 320; x < 360; ++x)
		if (const int i = sim.CreateParticle(CREATE_ANYWHERE, x, 50, PT_METL); i >= 0)
			sim.particles[i].life = x % 6;
	Fill(sim, PT_STNE, 400, 40, 420, 60);
	sim.elements[PT_STNE].Enabled = 0;
	if (const int i = sim.CreateParticle(CREATE_ANYWHERE, 500, 40, PT_LIGH); i >= 0)
		sim.particles[i].tmp2 = 3;
	sim.lightningBudget = 5;
}

void SceneEveryRecountCaseUncounted(Simulation& sim)
{
	SceneEveryRecountCase(sim);
	sim.recountElements = false;
}

// Cells alone, with no free slot below the live range: the first births go above it.
void SceneLifeAlone(Simulation& sim)
{
	const int kinds[] = {0};
	LifeSoup(sim, 100, 100, 140, 140, kinds, 1, 9);
}

// More cells touched in a frame than the survey logs.
void SceneWideLifeSoup(Simulation& sim)
{
	Fill(sim, PT_SAND, 10, 360, 600, 375);
	for (int i = 0; i <= sim.lastActiveParticle; i += 3)
		sim.KillParticle(i);
	const int kinds[] = {0, 1};
	LifeSoup(sim, 10, 10, 600, 300, kinds, 2, 77);
}

// More burning particles than the survey lists.
void SceneManyFlames(Simulation& sim)
{
	Fill(sim, PT_FIRE, 10, 100, 160, 230);
}

// A pile-up that becomes a black hole in the first frame, next to cells.
void ScenePileUp(Simulation& sim)
{
	for (int k = 0; k < 1600; ++k)
		sim.CreateParticle(CREATE_ANYWHERE, 300, 200, PT_DUST);
	Fill(sim, PT_DUST, 20, 300, 100, 320);
	for (int i = 1600; i <= sim.lastActiveParticle; i += 5)
		sim.KillParticle(i);
	const int kinds[] = {0};
	LifeSoup(sim, 400, 100, 440, 140, kinds, 1, 3);
	sim.forcePileUpCheck = 1;
}

// LOVE redraws its heart every frame.
void SceneLove(Simulation& sim)
{
	sim.CreateParticle(CREATE_ANYWHERE, 200, 200, PT_LOVE);
	Fill(sim, PT_FIRE, 40, 40, 60, 60);
}

struct SurveyScene
{
	const char* name;
	void (*build)(Simulation&);
	int frames;
	// How many frames' recounts go by the survey.
	int fewestSurveyed, mostSurveyed;
};

void PrintTo(const SurveyScene& scene, std::ostream* out)
{
	*out << scene.name;
}

const SurveyScene SURVEY_SCENES[] = {
	{"EveryRecountCase", SceneEveryRecountCase, 25, 25, 25},
	{"EveryRecountCaseUncounted", SceneEveryRecountCaseUncounted, 25, 25, 25},
	{"LifeAlone", SceneLifeAlone, 20, 1, 19},
	{"WideLifeSoup", SceneWideLifeSoup, 8, 0, 7},
	{"ManyFlames", SceneManyFlames, 8, 0, 0},
	{"PileUp", ScenePileUp, 10, 1, 9},
	{"Love", SceneLove, 8, 0, 0},
};

// [SECTION] The comparison

std::unique_ptr<Simulation> Build(const SurveyScene& scene, bool surveyed)
{
	auto sim = std::make_unique<Simulation>();
	sim->surveyedPasses = surveyed;
	sim->rng.Seed(777);
	sim->SetEdgeMode(1);
	scene.build(*sim);
	return sim;
}

class MapSurvey : public testing::TestWithParam<SurveyScene>
{
};

TEST_P(MapSurvey, GivesTheWorldOfThePassesOwnWalks)
{
	const SurveyScene& scene = GetParam();
	auto surveyed = Build(scene, true);
	auto walked = Build(scene, false);
	int surveyedFrames = 0;
	for (int frame = 0; frame < scene.frames; ++frame)
	{
		surveyed->StepFrame();
		walked->StepFrame();
		surveyedFrames += surveyed->RecountTookSurvey();
		EXPECT_FALSE(walked->RecountTookSurvey());
		ASSERT_TRUE(Same(surveyed->rng.GetState(), walked->rng.GetState())) << "the draws part at frame " << frame;
		ASSERT_TRUE(Same(surveyed->particles, walked->particles)) << "particle array at frame " << frame;
		ASSERT_TRUE(Same(surveyed->elementCount, walked->elementCount)) << "element counts at frame " << frame;
		ASSERT_EQ(surveyed->firstFreeParticle, walked->firstFreeParticle) << "frame " << frame;
		ASSERT_EQ(surveyed->lightningBudget, walked->lightningBudget) << "frame " << frame;
	}
	EXPECT_TRUE(Same(surveyed->particleMap, walked->particleMap)) << "particle map";
	EXPECT_TRUE(Same(surveyed->photonMap, walked->photonMap)) << "photon map";
	EXPECT_TRUE(Same(surveyed->particleCountMap, walked->particleCountMap)) << "count map";
	EXPECT_EQ(surveyed->lastActiveParticle, walked->lastActiveParticle);
	EXPECT_EQ(surveyed->particleCount, walked->particleCount);
	EXPECT_GE(surveyedFrames, scene.fewestSurveyed);
	EXPECT_LE(surveyedFrames, scene.mostSurveyed);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MapSurvey, testing::ValuesIn(SURVEY_SCENES),
	[](const testing::TestParamInfo<SurveyScene>& info) { return std::string(info.param.name); });

} // namespace
