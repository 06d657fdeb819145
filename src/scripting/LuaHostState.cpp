// Where the scripting API finds the one Lua host.
#include "scripting/LuaHostState.h"

#include "scripting/LuaScriptInterface.h"

#include <cassert>

namespace
{
LuaHostState* current = nullptr;
}

LuaHostState& CurrentHost()
{
	assert(current);
	return *current;
}

void SetCurrentHost(LuaHostState* state)
{
	current = state;
}

void HostLog(int type, const std::string& message)
{
	// Unlike CurrentHost, this accepts a missing state or a missing host: the message is then
	// dropped, so code may log before a host is set.
	if (current && current->host)
		current->host->Log(type, message);
}

int HostParticleType(const std::string& name)
{
	return current && current->host ? current->host->GetParticleType(name) : -1;
}
