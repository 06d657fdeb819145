#pragma once
// One Simulation per test suite (it is tens of megabytes and costs a catalogue build), emptied
// and given back its element table before every test; a fresh black surface and Renderer per
// test.

#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

class RendererTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		shared = std::make_unique<Simulation>();
		std::copy(std::begin(shared->elements), std::end(shared->elements), defaultElements);
	}
	static void TearDownTestSuite() { shared.reset(); }

	void SetUp() override
	{
		sim = shared.get();
		std::copy(std::begin(defaultElements), std::end(defaultElements), sim->elements);
		sim->ambientHeat = 0;
		sim->Clear();
		sim->rng.Script({});
		sim->rng.Seed(1);
		graphics = std::make_unique<Graphics>();
		renderer = std::make_unique<Renderer>(graphics.get(), sim);
	}

	// A particle placed without a position test.
	int Place(int type, int x, int y)
	{
		int i = sim->CreateParticle(CREATE_ANYWHERE, x, y, type);
		EXPECT_GE(i, 0) << "could not place element " << type << " at (" << x << ", " << y << ")";
		return i;
	}

	pixel& At(int x, int y) { return renderer->frame[y * Graphics::WIDTH + x]; }

	void FillFrame(pixel colour) { std::fill(renderer->frame, renderer->frame + Graphics::WIDTH * Graphics::HEIGHT, colour); }

	static pixel ElementColour(int type) { return static_cast<pixel>(shared->elements[type].Colour) & 0xFFFFFF; }

	Simulation* sim = nullptr;
	std::unique_ptr<Graphics> graphics;
	std::unique_ptr<Renderer> renderer;

private:
	static inline std::unique_ptr<Simulation> shared;
	static inline Element defaultElements[PT_NUM];
};
