// The command interface's base behaviour: events go on, commands find no interpreter.
#include "game/CommandInterface.h"

#include "game/GameModel.h"
#include "simulation/Particle.h"
#include "simulation/Simulation.h"

#include <utility>

namespace
{

enum FieldFormat : int
{
	FORMAT_INTEGER = 0,
	FORMAT_FLOAT = 3,
};

// One name a script may use for a field. The offset counts bytes from the start of a Particle, so
// it needs the format beside it to say how the bytes there are to be read.
struct ParticleField
{
	const char* key;
	std::size_t offset;
	int format;
};

// "flags" has no key here: the interpreters never write it by name.
const ParticleField PARTICLE_FIELDS[] = {
    {"type", offsetof(Particle, type), FORMAT_INTEGER},
    {"life", offsetof(Particle, life), FORMAT_INTEGER},
    {"ctype", offsetof(Particle, ctype), FORMAT_INTEGER},
    {"temp", offsetof(Particle, temp), FORMAT_FLOAT},
    {"tmp2", offsetof(Particle, tmp2), FORMAT_INTEGER},
    {"tmp", offsetof(Particle, tmp), FORMAT_INTEGER},
    {"vy", offsetof(Particle, vy), FORMAT_FLOAT},
    {"vx", offsetof(Particle, vx), FORMAT_FLOAT},
    {"x", offsetof(Particle, x), FORMAT_FLOAT},
    {"y", offsetof(Particle, y), FORMAT_FLOAT},
    {"dcolour", offsetof(Particle, dcolour), FORMAT_INTEGER},
    {"dcolor", offsetof(Particle, dcolour), FORMAT_INTEGER},
};

} // namespace

// Only stores the pointers. The game controller passes itself here from its own constructor,
// before it is fully set up, so nothing may be called on it at this point.
CommandInterface::CommandInterface(GameController* controller, GameModel* model) : model(model), controller(controller)
{
}

bool CommandInterface::OnBrushChanged(int, int, int)
{
	return true;
}

bool CommandInterface::OnMouseMove(int, int, int, int)
{
	return true;
}

bool CommandInterface::OnMouseDown(int, int, unsigned)
{
	return true;
}

bool CommandInterface::OnMouseUp(int, int, unsigned)
{
	return true;
}

bool CommandInterface::OnMouseWheel(int, int, int)
{
	return true;
}

// The controller sets the figures' steering bits only after a true result, so an override that
// returns false also stops the steering keys.
bool CommandInterface::OnKeyPress(int, std::uint16_t, bool, bool, bool)
{
	return true;
}

bool CommandInterface::OnKeyRelease(int, std::uint16_t, bool, bool, bool)
{
	return true;
}

void CommandInterface::OnTick() {}

void CommandInterface::Init() {}

int CommandInterface::Command(std::string)
{
	lastError = "No interpreter";
	return -1;
}

std::string CommandInterface::FormatCommand(std::string command)
{
	return command;
}

// Without a model the message is dropped.
void CommandInterface::Log(int, std::string message)
{
	if (model)
		model->Log(std::move(message));
}

// A missing model or simulation gives the same -1 as an unknown name, so callers need only one
// test.
int CommandInterface::GetParticleType(std::string name)
{
	if (!model || !model->GetSimulation())
		return -1;
	return model->GetSimulation()->GetParticleType(name);
}

// Compares the key with each table entry in turn. "dcolour" and "dcolor" lead to the same member,
// and "temp" sets format to 3 and returns the offset of temp.
int CommandInterface::GetPropertyOffset(std::string key, int& format)
{
	for (const ParticleField& field : PARTICLE_FIELDS)
		if (key == field.key)
		{
			format = field.format;
			return int(field.offset);
		}
	return -1;
}
