// Fuzz target for the particle-program machine: any bytes as a QVM1 image, loaded against the
// built-in elements and, when it loads, run as the update of a few particles of a small scene.
// The promises: the loader refuses or loads, a run ends or faults, and no particle is left with
// a type outside 0..255; anything else aborts (and AddressSanitizer watches every access).

#include "compiler/MachineException.h"
#include "compiler/VirtualMachine.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace
{

// Small enough to keep an endless loop cheap, large enough for nested neighbour loops.
constexpr std::uint64_t INSTRUCTION_BUDGET = 1 << 16;

struct Placed
{
	int type, x, y;
};

// The corners and an edge reach the grid bounds of getpart and the neighbour loops.
constexpr Placed SCENE[] = {{PT_DUST, 0, 0},    {PT_METL, 611, 383}, {PT_WATR, 100, 50},
                            {PT_DUST, 101, 50}, {PT_PHOT, 100, 51},  {PT_STNE, 300, 0}};

Simulation& World()
{
	static const std::unique_ptr<Simulation> world = std::make_unique<Simulation>();
	return *world;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	Simulation& sim = World();
	sim.Clear();
	std::vector<int> indexes;
	for (const Placed& placed : SCENE)
		indexes.push_back(sim.CreateParticle(CREATE_ANYWHERE, placed.x, placed.y, placed.type));

	std::ostream log(nullptr); // the loader's lines are thrown away
	qim::VirtualMachine machine(&sim, log);
	machine.SetInstructionBudget(INSTRUCTION_BUDGET);
	try
	{
		machine.LoadProgram(std::vector<unsigned char>(data, data + size));
	}
	catch (const qim::InvalidProgramException&)
	{
		return 0;
	}
	catch (const qim::UnresolvedValueException&)
	{
		return 0;
	}
	for (std::size_t n = 0; n < indexes.size(); n++)
	{
		try
		{
			machine.UpdateParticle(indexes[n], SCENE[n].x, SCENE[n].y);
		}
		catch (const qim::RuntimeException&)
		{
		}
	}
	for (int i = 0; i < PARTICLE_CAPACITY; i++)
		if (sim.particles[i].type < 0 || sim.particles[i].type >= PT_NUM)
			std::abort();
	return 0;
}
