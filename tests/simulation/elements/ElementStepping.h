#pragma once
// The shared fixture with a renderer beside it, for tests that call one element callback at a
// time the way the frame and the renderer do (ElementCallbacks.h).

#include "../SimulationFixture.h"
#include "ElementCallbacks.h"

class ElementStepping : public SimulationTest
{
protected:
	using Look = GraphicsOutcome;

	// Particle i's update, with the neighbour counts of its pixel.
	int Update(int i)
	{
		EXPECT_NE(sim->elements[sim->particles[i].type].Update, nullptr);
		return CallUpdate(sim, i);
	}

	// Particle i's graphics callback, from the renderer's preset outputs.
	Look Draw(int i)
	{
		renderer.sim = sim;
		return CallGraphics(renderer, sim->particles[i]);
	}

	RendererBase renderer;
};
