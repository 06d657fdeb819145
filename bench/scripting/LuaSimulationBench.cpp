// What the `simulation` table costs: a Lua step function that reads and writes one field of
// every particle of the full grid through sim.partProperty (a read of each of the 235,008
// slots, a write of each live one), by field number and by name, run by the host's tick before
// each frame. Set beside BM_FrameUnscripted, the difference divided by the 235,008 particles
// is the cost of one read and one write per particle.

#include "ScriptedGrid.h"

namespace
{

void BM_FrameWithPartPropertyStep(benchmark::State& state)
{
	ScriptedGrid& grid = Grid();
	grid.Script("qzl.element_func(nil, elem_brck)");
	// The step skips free slots: particles at the grid's edge leave it in the first frames.
	grid.Script(state.range(0)
			? "partPropertyStep = function() local partProperty = sim.partProperty"
			  " for i = 0, sim.XRES * sim.YRES - 1 do"
			  " local v = partProperty(i, 'tmp') if v then partProperty(i, 'tmp', v + 1) end end end"
			: "partPropertyStep = function() local partProperty, field = sim.partProperty, sim.FIELD_TMP"
			  " for i = 0, sim.XRES * sim.YRES - 1 do"
			  " local v = partProperty(i, field) if v then partProperty(i, field, v + 1) end end end");
	grid.Script("qzl.register_step(partPropertyStep)");
	Simulation& sim = *grid.model->GetSimulation();
	// The grid was filled row by row, so this is the particle in the middle, far from the edges
	// where particles leave the grid.
	const int middle = (YRES / 2) * XRES + XRES / 2;
	const int before = sim.particles[middle].tmp;
	for (auto _ : state)
	{
		grid.Tick();
		grid.host->OnTick();
		sim.StepFrame();
	}
	if (sim.particles[middle].tmp - before != int(state.iterations()))
		state.SkipWithError("the step function did not reach every particle");
	grid.Script("qzl.unregister_step(partPropertyStep)");
	SetCounters(state);
}
// Argument 0 names the field by its FIELD_ number, 1 by its name.
BENCHMARK(BM_FrameWithPartPropertyStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
