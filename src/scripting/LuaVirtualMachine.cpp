// virtualMachine.loadProgram and the element update that runs a loaded program. The host owns
// every machine it loaded (they live until the host goes) and keeps their set, so that only a
// machine of its own is ever installed as an element's update.
#include "scripting/LuaVirtualMachine.h"

#include "compiler/Parser.h"
#include "compiler/VirtualMachine.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <string>

namespace
{

// Compiles the text (a missing one counts as empty), loads it into a new machine for the
// game's Simulation and returns that machine as a light userdata. A compile or load failure
// is the script's error with the exception's text (through Guarded).
int LoadProgram(lua_State* L)
{
	LuaHostState& host = CurrentHost();
	std::istringstream input(scripting::OptString(L, 1, ""));
	qim::compiler::Parser parser(input);
	std::vector<unsigned char> image = parser.Compile();
	auto machine = std::make_shared<qim::VirtualMachine>(host.sim);
	machine->LoadProgram(std::move(image));
	host.LoadedPrograms.push_back(machine);
	lua_pushlightuserdata(L, machine.get());
	return 1;
}

const luaL_Reg FUNCTIONS[] = {
    {"loadProgram", scripting::Guarded<LoadProgram>},
    {nullptr, nullptr},
};

} // namespace

void FillVirtualMachineTable(lua_State* L)
{
	luaL_register(L, nullptr, FUNCTIONS);
}

qim::VirtualMachine* LoadedProgramAt(lua_State* L, int idx)
{
	if (!lua_islightuserdata(L, idx))
		return nullptr;
	const void* pointer = lua_touserdata(L, idx);
	const auto& programs = CurrentHost().LoadedPrograms;
	auto found = std::find_if(programs.begin(), programs.end(),
	                          [pointer](const std::shared_ptr<qim::VirtualMachine>& machine)
	                          { return machine.get() == pointer; });
	return found == programs.end() ? nullptr : found->get();
}

int LuaRunElementProgram(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	// The Simulation may outlive the host; without it there is no program to run.
	if (!sim->scriptHooks || !sim->scriptHooks->host)
		return 0;
	const LuaHostState& host = *static_cast<const LuaHostState*>(sim->scriptHooks->host);
	const int type = parts[i].type;
	if (type <= 0 || type >= PT_NUM || !host.LuaElementPrograms[type])
		return 0;
	qim::VirtualMachine& machine = *host.LuaElementPrograms[type];
	try
	{
		machine.UpdateParticle(i, x, y);
	}
	catch (const std::exception& e)
	{
		// A faulty program faults for every particle of every frame: one line per machine.
		if (machine.FaultCount() <= 1)
			HostLog(0, e.what());
	}
	return 0;
}
