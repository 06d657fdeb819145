// Particle programs: a compiled neighbour count run as the update of every particle of a full
// grid (how many instructions a second the machine gets through, and the cost per particle),
// and the compilation of a 1,000-line source, which a script waits for.
#include "compiler/Parser.h"
#include "compiler/VirtualMachine.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const char* const NEIGHBOUR_COUNT = "function update(particle i, integer x, integer y)\n"
                                    "\tinteger n\n"
                                    "\tn = 0\n"
                                    "\tneighbour p of i do\n"
                                    "\t\tif p != -1 then n = n + 1 end\n"
                                    "\tend\n"
                                    "\ti.tmp = n\n"
                                    "end\n";

std::vector<unsigned char> Compile(const std::string& source)
{
	std::istringstream input(source);
	std::ostream listing(nullptr);
	qim::compiler::Parser parser(input, listing, std::nullopt);
	return parser.Compile();
}

// Every pixel holds a diamond, which never moves: the grid stays full.
Simulation& FullGrid()
{
	static std::unique_ptr<Simulation> sim = []
	{
		auto grid = std::make_unique<Simulation>();
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
				grid->CreateParticle(CREATE_ANYWHERE, x, y, PT_DMND);
		return grid;
	}();
	return *sim;
}

void BM_NeighbourCountFullGrid(benchmark::State& state)
{
	Simulation& sim = FullGrid();
	std::ostream log(nullptr);
	qim::VirtualMachine machine(&sim, log);
	machine.LoadProgram(Compile(NEIGHBOUR_COUNT));
	const std::uint64_t before = machine.InstructionsExecuted();
	for (auto _ : state)
		for (int i = 0; i <= sim.lastActiveParticle; i++)
		{
			const Particle& part = sim.particles[i];
			machine.UpdateParticle(i, int(part.x), int(part.y));
		}
	if (sim.particles[XRES + 1].tmp != 9)
		state.SkipWithError("the count of a particle inside the grid is not 9");
	const double particles = double(state.iterations()) * PARTICLE_CAPACITY;
	state.SetItemsProcessed(int64_t(particles));
	state.counters["instructions"] =
	    benchmark::Counter(double(machine.InstructionsExecuted() - before), benchmark::Counter::kIsRate);
	state.counters["per_particle"] =
	    benchmark::Counter(particles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NeighbourCountFullGrid)->Unit(benchmark::kMillisecond);

// Assignments, arithmetic, branches, property access and a neighbour loop every fifty lines.
std::string ThousandLineSource()
{
	std::string source = "function update(particle i, integer x, integer y)\n\tinteger a, b, c\n";
	int lines = 2;
	for (int n = 0; lines < 999; n++)
	{
		switch (n % 5)
		{
		case 0:
			source += "\ta = (x + " + std::to_string(n) + ") * b - c / 2\n";
			lines += 1;
			break;
		case 1:
			source +=
			    "\tif a < b then\n\t\tb = b + 1\n\telseif a == c then\n\t\tc = -a\n\telse\n\t\ti.tmp = a\n\tend\n";
			lines += 7;
			break;
		case 2:
			source += "\ti.temp = i.temp + [default_pt_dust]\n";
			lines += 1;
			break;
		case 3:
			if (n % 50 == 3)
			{
				source += "\tneighbour p of i do\n\t\tif p != -1 then a = a + p.life end\n\tend\n";
				lines += 3;
			}
			break;
		default:
			source += "\tc = kill(create(-1, x, y - 1, 5)) // a comment\n";
			lines += 1;
			break;
		}
	}
	return source + "end\n";
}

void BM_Compile1000Lines(benchmark::State& state)
{
	const std::string source = ThousandLineSource();
	for (auto _ : state)
		benchmark::DoNotOptimize(Compile(source));
	state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Compile1000Lines)->Unit(benchmark::kMicrosecond);

} // namespace
