// The console command language: splitting, the kinds of words, evaluation, the commands and
// the colouring of a line as it is typed.

#include "scripting/QZLScriptInterface.h"

#include "game/GameController.h"
#include "game/GameModel.h"
#include "interface/WindowManager.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationConstants.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// The upper bounds are exclusive. Commands call this before they index the particle maps, which
// are laid out as [Y][X].
bool InGrid(ui::Point p)
{
	return p.X >= 0 && p.X < XRES && p.Y >= 0 && p.Y < YRES;
}

// The leading integer of a number word, as atoi reads it, held at the int range's ends.
int LeadingInteger(const std::string& word)
{
	// Reading stops at the first character that is no digit: "12.7" gives 12, while "-", "." and
	// the empty word give 0.
	std::string::size_type at = 0;
	bool negative = !word.empty() && word[0] == '-';
	if (negative)
		++at;
	long long value = 0;
	// Once past INT_MAX the value stops growing, so a long run of digits cannot overflow the long
	// long; the excess is enough for the clamp below to see. "-99999999999" stops at 9999999999
	// and ends as INT_MIN.
	for (; at < word.size() && word[at] >= '0' && word[at] <= '9'; ++at)
		if (value <= INT_MAX)
			value = value * 10 + (word[at] - '0');
	if (negative)
		value = -value;
	return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

// TestType takes exactly these lower-case words as commands. A word added here also needs its
// branch in RunFunction, where whatever is left over runs as "bf".
const char* const FUNCTIONS[] = {"set", "create", "delete", "kill", "load", "reset", "bubble", "quit", "bf"};
}

QZLScriptInterface::QZLScriptInterface(GameController* controller, GameModel* model)
    : CommandInterface(controller, model)
{
}

// Asks the model on each call instead of keeping a pointer, so a command works on the simulation
// the model holds at that moment.
Simulation& QZLScriptInterface::Sim()
{
	return *model->GetSimulation();
}

// Two spaces in a row give an empty word between them, and an empty text gives one empty word, so
// the result has at least one entry. "a  b" becomes "a", "", "b".
QZLScriptInterface::Words QZLScriptInterface::Split(const std::string& text)
{
	Words words;
	std::string::size_type start = 0;
	for (;;)
	{
		std::string::size_type space = text.find(' ', start);
		if (space == std::string::npos)
		{
			words.push_back(text.substr(start));
			return words;
		}
		words.push_back(text.substr(start, space - start));
		start = space + 1;
	}
}

ValueType QZLScriptInterface::TestType(const std::string& word)
{
	for (const char* function : FUNCTIONS)
		if (word == function)
			return TypeFunction;
	for (std::string::size_type i = 0; i < word.size(); ++i)
	{
		char c = word[i];
		// A minus sign counts only at the front, but dots may repeat: "1.2.3" is still a number
		// word, and LeadingInteger reads it as 1.
		if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && i == 0))
			continue;
		// At the first comma the rest decides: one or more digits and nothing else make a point.
		// "5,-3" is therefore a string here, though ToPoint still reads it as a position.
		if (c != ',' || i + 1 >= word.size())
			return TypeString;
		for (std::string::size_type j = i + 1; j < word.size(); ++j)
			if (word[j] < '0' || word[j] > '9')
				return TypeString;
		return TypePoint;
	}
	// The empty word also ends up here and evaluates to 0, so a doubled space in a command counts
	// as an argument.
	return TypeNumber;
}

// Takes one value off the front of the queue. A command word takes its arguments by calling back
// into Eval, so commands nest: in "set life create dust 10,10 5" the selector is the index that
// create returns.
ScriptValue QZLScriptInterface::Eval(Words& words)
{
	// A missing argument becomes null, which the conversions refuse, so the command ends in an
	// error message.
	if (words.empty())
		return ScriptValue();
	std::string word = std::move(words.front());
	// The word must be gone before RunFunction is called, which expects its first argument at the
	// front.
	words.pop_front();
	switch (TestType(word))
	{
	case TypeNumber:
		return NumberValue(LeadingInteger(word));
	case TypePoint:
	{
		// A word such as ",5" or "1.5,2" looks like a point but has no x to read.
		ui::Point p;
		if (!ReadPoint(word, p))
			throw GeneralException("Invalid position");
		return PointValue(p.X, p.Y);
	}
	case TypeFunction:
		return RunFunction(word, words);
	default:
		return StringValue(word);
	}
}

int QZLScriptInterface::Command(std::string command)
{
	lastError.clear();
	Words words = Split(command);
	ScriptValue last;
	bool made = false;
	try
	{
		// Each Eval removes at least one word, so the loop ends. An exception drops the rest of
		// the line, but what earlier commands changed stays changed.
		while (!words.empty())
		{
			last = Eval(words);
			made = true;
		}
		if (made)
			lastError = last.ToString();
	}
	catch (const GeneralException& error)
	{
		// Also a line that ends in a point, which has no text form.
		lastError = error.GetMessage();
	}
	return 0;
}

// Colours by TestType alone, without running anything. Each word gains three characters, the two
// of the escape and a space after it, the last word included: "set" becomes the escape with 't',
// then "set ".
std::string QZLScriptInterface::FormatCommand(std::string command)
{
	std::string formatted;
	formatted.reserve(command.size() + command.size() / 2 + 4);
	for (const std::string& word : Split(command))
	{
		formatted += '\b';
		switch (TestType(word))
		{
		case TypeNumber:
		case TypePoint:
			formatted += 'o';
			break;
		case TypeString:
			formatted += 'g';
			break;
		case TypeFunction:
			formatted += 't';
			break;
		default:
			formatted += 'w';
			break;
		}
		formatted += word;
		formatted += ' ';
	}
	return formatted;
}

ScriptValue QZLScriptInterface::RunFunction(const std::string& name, Words& words)
{
	if (name == "set")
		return Set(words);
	if (name == "create")
		return Create(words);
	if (name == "delete" || name == "kill")
		return Delete(words);
	if (name == "load")
		return Load(words);
	if (name == "reset")
		return Reset(words);
	if (name == "bubble")
		return Bubble(words);
	if (name == "quit")
	{
		// Only asks for the end: the words after "quit" on the same line are still evaluated.
		Quit();
		return NumberValue(0);
	}
	return Brainfuck(words);
}

// All three arguments are evaluated and checked before the first write, except the selector's own
// checks, which come in the switch. The result is the number of particles written.
ScriptValue QZLScriptInterface::Set(Words& words)
{
	std::string property = Eval(words).ToString();
	ScriptValue selector = Eval(words);
	ScriptValue value = Eval(words);

	int format = 0;
	int offset = GetPropertyOffset(property, format);
	if (offset < 0)
		throw GeneralException("Invalid property");

	int newValue;
	if (value.GetType() == TypeNumber)
		newValue = value.ToNumber();
	else if (value.GetType() == TypeString)
	{
		std::string name = value.ToString();
		// A string value is looked up as an element name whatever the property, so an element's
		// number can be stored in other fields too.
		newValue = GetParticleType(name);
		if (newValue == -1)
			throw GeneralException(name == "GOLD" || name == "gold" ? "No, GOLD will not be an element" : "Invalid element");
	}
	else
		throw GeneralException("Invalid value for assignment");
	// A particle's type is used as an index into sim.elements, as in Reset, so it must stay below
	// PT_NUM. Other properties take any int.
	if (property == "type" && (newValue < 0 || newValue >= PT_NUM))
		throw GeneralException("Invalid element");

	Simulation& sim = Sim();
	auto write = [&](int i) {
		char* field = reinterpret_cast<char*>(&sim.particles[i]) + offset;
		// Format 3 marks a float field: 300 must be stored as 300.0f, since the int's raw bytes
		// would read as a quite different float. Other formats receive the int's bytes as they
		// are.
		if (format == 3)
		{
			float f = float(newValue);
			std::memcpy(field, &f, sizeof f);
		}
		else
			std::memcpy(field, &newValue, sizeof newValue);
	};

	int count = 0;
	switch (selector.GetType())
	{
	case TypeNumber:
	{
		// A number selects one particle by its slot, not by its element; a free slot is refused.
		int i = selector.ToNumber();
		if (i < 0 || i >= PARTICLE_CAPACITY || !sim.particles[i].type)
			throw GeneralException("Invalid particle");
		write(i);
		count = 1;
		break;
	}
	case TypeString:
	{
		std::string name = selector.ToString();
		// -1 stays in place for "all" and matches any particle in the loop below.
		int type = -1;
		if (name != "all")
		{
			type = GetParticleType(name);
			if (type < 0 || type >= PT_NUM)
				throw GeneralException("Invalid particle type");
		}
		// Free slots (type 0) are no particles: "none" selects nothing.
		for (int i = 0; i < PARTICLE_CAPACITY; ++i)
			if (sim.particles[i].type && (type == -1 || sim.particles[i].type == type))
			{
				write(i);
				++count;
			}
		break;
	}
	case TypePoint:
	{
		ui::Point p = selector.ToPoint();
		if (!InGrid(p))
			throw GeneralException("Invalid position");
		// The photon map goes first, so where both maps have an entry only the photon map's
		// particle is written. An empty position is no error and gives a count of 0.
		int entry = sim.photonMap[p.Y][p.X] ? sim.photonMap[p.Y][p.X] : sim.particleMap[p.Y][p.X];
		if (entry)
		{
			write(MapIndex(entry));
			count = 1;
		}
		break;
	}
	default:
		throw GeneralException("Invalid selector");
	}
	return NumberValue(count);
}

ScriptValue QZLScriptInterface::Create(Words& words)
{
	ScriptValue element = Eval(words);
	// The position is converted before the element is looked at, so a bad position is the error
	// reported when both are wrong.
	ui::Point position = Eval(words).ToPoint();
	int type;
	if (element.GetType() == TypeNumber)
		type = element.ToNumber();
	else if (element.GetType() == TypeString)
		type = GetParticleType(element.ToString());
	else
		throw GeneralException("Invalid type");
	if (type == -1)
		throw GeneralException("Invalid particle type");
	if (!InGrid(position))
		throw GeneralException("Invalid position");
	// Returns what CreateParticle gives, the new particle's index or, as Bubble relies on, a
	// negative number when none was made.
	return NumberValue(Sim().CreateParticle(-1, position.X, position.Y, type));
}

ScriptValue QZLScriptInterface::Delete(Words& words)
{
	// A point deletes at that position, a number kills that slot. Strings are refused, so an
	// element name does not work here, and the result is 0 rather than a count.
	ScriptValue target = Eval(words);
	if (target.GetType() == TypePoint)
	{
		ui::Point p = target.ToPoint();
		if (!InGrid(p))
			throw GeneralException("Invalid position");
		Sim().DeleteParticleAt(p.X, p.Y, 0);
	}
	else if (target.GetType() == TypeNumber)
	{
		int i = target.ToNumber();
		if (i < 0 || i >= PARTICLE_CAPACITY)
			throw GeneralException("Invalid particle index");
		Sim().KillParticle(i);
	}
	else
		throw GeneralException("Invalid particle reference");
	return NumberValue(0);
}

ScriptValue QZLScriptInterface::Load(Words& words)
{
	// Only a number word will do; a string or a missing id throws before OpenSave is reached.
	OpenSave(Eval(words).ToNumber());
	return NumberValue(0);
}

void QZLScriptInterface::OpenSave(int id)
{
	if (controller)
		controller->OpenSavePreview(id, 0);
}

void QZLScriptInterface::Quit()
{
	ui::WindowManager::Instance().Exit();
}

ScriptValue QZLScriptInterface::Reset(Words& words)
{
	std::string what = Eval(words).ToString();
	Simulation& sim = Sim();
	if (what == "pressure")
	{
		// The air maps are counted in cells (YCELLS by XCELLS), not in the particle grid's
		// positions.
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
				sim.airPressure[y][x] = 0;
	}
	else if (what == "velocity")
	{
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
			{
				sim.airVelocityX[y][x] = 0;
				sim.airVelocityY[y][x] = 0;
			}
	}
	else if (what == "sparks")
	{
		for (int i = 0; i < PARTICLE_CAPACITY; ++i)
		{
			Particle& part = sim.particles[i];
			if (part.type != PT_SPRK)
				continue;
			// A spark over no conductor or an impossible one would become a free slot that is
			// still in the maps, or no element at all: it goes.
			if (part.ctype <= 0 || part.ctype >= PT_NUM)
				sim.KillParticle(i);
			else
			{
				// The spark turns back into the conductor kept in its ctype.
				part.type = part.ctype;
				part.life = 4;
			}
		}
	}
	else if (what == "temp")
	{
		for (int i = 0; i < PARTICLE_CAPACITY; ++i)
			if (sim.particles[i].type)
				sim.particles[i].temp = sim.elements[sim.particles[i].type].Temperature;
	}
	else
		throw GeneralException("Unknown reset command");
	return NumberValue(0);
}

// Builds a closed, doubly linked ring of soap: tmp holds the next particle's index and tmp2 the
// previous one's. With particles 10, 11 and 12 made, add links 10 to 11 and 11 to 12, and the end
// of the method links 12 back to 10.
ScriptValue QZLScriptInterface::Bubble(Words& words)
{
	ui::Point centre = Eval(words).ToPoint();
	if (!InGrid(centre))
		throw GeneralException("Invalid position");
	Simulation& sim = Sim();
	// Only the particles that could be made are joined into the ring.
	std::vector<int> ring;
	auto add = [&](int x, int y) {
		int made = sim.CreateParticle(-1, x, y, PT_SOAP);
		// A failed spot is left out, and the next success is linked to the last particle that was
		// made, which closes the gap.
		if (made < 0)
			return;
		if (!ring.empty())
		{
			sim.particles[ring.back()].ctype = 7;
			sim.particles[ring.back()].tmp = made;
			sim.particles[made].tmp2 = ring.back();
		}
		ring.push_back(made);
	};
	add(centre.X + 18, centre.Y);
	// Steps of 0.2 radians up to 6.0 stop just short of a full turn (about 6.28), so the last
	// point does not fall on the first. For a centre at (100, 100), k = 1 gives (117, 103), cut
	// toward zero.
	for (int k = 1; k <= 30; ++k)
	{
		float angle = float(k) * 0.2f;
		add(int(float(centre.X) + std::cos(angle) * 18.0f), int(float(centre.Y) + std::sin(angle) * 18.0f));
	}
	if (!ring.empty())
	{
		// Joins the two ends. A ring of one particle is linked to itself.
		sim.particles[ring.back()].ctype = 7;
		sim.particles[ring.back()].tmp = ring.front();
		sim.particles[ring.front()].tmp2 = ring.back();
		sim.particles[ring.front()].ctype = 7;
	}
	return NumberValue(0);
}

// The tape is the particles' type fields, starting at slot 0, so the program changes elements
// directly. After it returns 1, Command evaluates the program word too: "bf +++" shows "+++" as
// its result.
ScriptValue QZLScriptInterface::Brainfuck(Words& words)
{
	if (words.empty())
		return NumberValue(0);
	// The program stays in the queue: the line goes on to read it as its own value.
	const std::string program = words.front();
	Simulation& sim = Sim();
	std::vector<std::string::size_type> loops;
	int head = 0;
	long steps = 0;
	for (std::string::size_type pc = 0; pc < program.size(); ++pc)
	{
		// Each character read counts as a step, also one that does nothing. Stopping by exception
		// leaves the types already changed as they are.
		if (++steps > BF_STEP_LIMIT)
			throw GeneralException("Program stopped after " + std::to_string(BF_STEP_LIMIT) + " steps");
		int& type = sim.particles[head].type;
		switch (program[pc])
		{
		case '+':
			// Values are held at 0 and 255 instead of wrapping round.
			if (type < 255)
				++type;
			break;
		case '-':
			if (type > 0)
				--type;
			break;
		case '>':
			// The head stops at both ends of the tape; with no or one particle counted it stays at
			// slot 0.
			if (head < sim.particleCount - 1)
				++head;
			break;
		case '<':
			if (head > 0)
				--head;
			break;
		case '[':
			// The loop is entered without a test, so its body runs once even when the current type
			// is 0.
			loops.push_back(pc);
			break;
		case ']':
			// A "]" without its "[" is ignored.
			if (loops.empty())
				break;
			// The jump lands on the "[" and the loop's ++pc then steps past it, so it is not
			// pushed twice. In "++[-]" the first "]" sees 1 and goes back to the "-"; the second
			// sees 0 and drops the loop.
			if (type)
				pc = loops.back();
			else
				loops.pop_back();
			break;
		default:
			break;
		}
	}
	return NumberValue(1);
}
