/*
 * These tests draw with the sample tool at one point of a live simulation and check what the model
 * then holds. SetUp() runs Build() before it looks up the tool, and each test places its particles
 * before it draws. The result shows up as the model's left tool or, with the colour selector
 * shown, as the selector's colour.
 */
#include "GameModelFixture.h"

#include "game/SampleTool.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

class SampleToolTest : public GameModelTest
{
protected:
	void SetUp() override
	{
		GameModelTest::SetUp();
		Build();
		sample = ToolNamed("DEFAULT_UI_SAMPLE");
		sim = model->GetSimulation();
	}

	Tool* sample = nullptr;
	Simulation* sim = nullptr;
};

TEST_F(SampleToolTest, SamplingAParticleMakesItsElementTheLeftTool)
{
	sim->CreateParticle(CREATE_ANYWHERE, 20, 20, PT_WATR);
	sample->Draw(sim, model->GetBrush(), ui::Point(20, 20));
	EXPECT_EQ(model->GetActiveTool(0), model->GetElementTool(PT_WATR));
	// Empty space and points off the grid change nothing.
	for (ui::Point point : {ui::Point(40, 40), ui::Point(-1, 5), ui::Point(XRES, 5), ui::Point(5, YRES)})
		sample->Draw(sim, model->GetBrush(), point);
	EXPECT_EQ(model->GetActiveTool(0), model->GetElementTool(PT_WATR));
}

TEST_F(SampleToolTest, EnergyParticlesAreFoundFirst)
{
	sim->CreateParticle(CREATE_ANYWHERE, 30, 30, PT_GLAS);
	// Both particles share one cell, so the result shows which of them the tool prefers.
	sim->CreateParticle(CREATE_ANYWHERE, 30, 30, PT_PHOT);
	sample->Draw(sim, model->GetBrush(), ui::Point(30, 30));
	EXPECT_EQ(model->GetActiveTool(0), model->GetElementTool(PT_PHOT));
}

TEST_F(SampleToolTest, SamplingLifeChoosesTheToolOfItsKind)
{
	// The kind, here 1, sits above the low eight bits that carry the element.
	sim->CreateParticle(CREATE_ANYWHERE, 50, 50, PT_LIFE | (1 << 8));
	sample->Draw(sim, model->GetBrush(), ui::Point(50, 50));
	EXPECT_EQ(model->GetActiveTool(0), ToolNamed("DEFAULT_PT_LIFE_HLIF"));
}

TEST_F(SampleToolTest, WithTheColourSelectorShownItTakesTheRenderedColour)
{
	model->SetColourSelectorVisibility(true);
	Tool* before = model->GetActiveTool(0);
	// Planted by hand, so the expected colour owes nothing to the water.
	model->GetRenderer()->sampleColour = PixRGB(12, 34, 56);
	sim->CreateParticle(CREATE_ANYWHERE, 20, 20, PT_WATR);
	sample->Draw(sim, model->GetBrush(), ui::Point(20, 20));
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(12, 34, 56, 255));
	EXPECT_EQ(model->GetActiveTool(0), before);
}
