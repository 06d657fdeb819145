// VirtualMachine::LoadProgram: the checks of a QVM1 image, the filling in of its element
// numbers and property offsets, and the decoding of its code. An image is outside data: every
// size is worked out in 64 bits, and every entry, patch and operand must lie inside its table,
// the code or the stack, or the image is refused.

#include "compiler/MachineException.h"
#include "compiler/VirtualMachine.h"

#include "simulation/Particle.h"
#include "simulation/Simulation.h"

#include <cstring>
#include <ostream>
#include <string>

namespace qim
{

namespace
{

constexpr std::size_t HEADER_SIZE = 16;

uint32_t ReadWord(const std::vector<unsigned char>& bytes, std::size_t position)
{
	return uint32_t(bytes[position]) | uint32_t(bytes[position + 1]) << 8 | uint32_t(bytes[position + 2]) << 16 |
	       uint32_t(bytes[position + 3]) << 24;
}

void PutWord(std::vector<unsigned char>& bytes, std::size_t position, uint32_t value)
{
	for (int n = 0; n < 4; n++)
		bytes[position + n] = static_cast<unsigned char>(value >> (8 * n));
}

// The number of the last enabled element slot with exactly this identifier.
int ResolveMacro(const Simulation& sim, const std::string& name)
{
	int found = -1;
	for (int t = 0; t < PT_NUM; t++)
	{
		const Element& element = sim.elements[t];
		if (element.Enabled && element.Identifier && name == element.Identifier)
			found = t;
	}
	if (found < 0)
		throw UnresolvedValueException(name);
	return found;
}

// The field offset of the first particle property of that name with a number type; every
// offset looked at is listed.
int ResolveProperty(std::ostream& log, const std::string& name)
{
	for (const PropertyDescriptor& property : Particle::GetProperties())
	{
		log << property.offset << '\n';
		int type = int(property.type);
		if (property.name == name && type >= 0 && type <= 4)
			return int(property.offset);
	}
	throw UnresolvedValueException(name);
}

// Fills in the code operands that the entries of image[begin, end) name.
template <typename Resolve>
void PatchEntries(std::ostream& log, const char* what, const std::vector<unsigned char>& image, uint64_t begin,
                  uint64_t end, std::vector<unsigned char>& code, Resolve resolve)
{
	uint64_t offset = begin;
	while (offset + 4 < end)
	{
		uint32_t position = ReadWord(image, offset);
		unsigned length = image[offset + 4];
		if (offset + 5 + length > end)
			throw InvalidProgramException();
		std::string name(image.begin() + std::ptrdiff_t(offset + 5),
		                 image.begin() + std::ptrdiff_t(offset + 5 + length));
		int value = resolve(name);
		if (uint64_t(position) + 3 >= code.size())
			throw InvalidProgramException();
		log << what << " insertion [" << name << "] at " << position << " with " << value << '\n';
		PutWord(code, position, uint32_t(value));
		offset += 5 + length;
	}
}

std::vector<Instruction> Decode(std::ostream& log, const std::vector<unsigned char>& code)
{
	std::vector<Instruction> decoded;
	decoded.reserve(code.size());
	std::size_t position = 0;
	while (position < code.size())
	{
		int opcode = code[position++];
		int operand = 0;
		if (HasOperand(opcode))
		{
			if (position + 4 > code.size())
				throw InvalidProgramException();
			operand = int(ReadWord(code, position));
			position += 4;
			log << "Got integer " << operand << '\n';
			const bool property = opcode == int(Opcode::LoadProperty) || opcode == int(Opcode::StoreProperty);
			const bool local = opcode == int(Opcode::Load) || opcode == int(Opcode::Store);
			if (property && uint32_t(operand) > uint32_t(VirtualMachine::MAX_PROPERTY_OFFSET))
				throw InvalidProgramException();
			if (local && (operand < 0 || operand > VirtualMachine::MAX_LOCAL_OFFSET))
				throw InvalidProgramException();
			if (IsJump(opcode) && operand < 0)
				throw InvalidProgramException();
		}
		decoded.push_back({opcode, operand});
	}
	return decoded;
}

} // namespace

void VirtualMachine::LoadProgram(std::vector<unsigned char> image)
{
	// Whatever happens below, the old program is gone.
	instructions.clear();
	instructionCount = 0;
	pc = 0;

	if (image.size() < HEADER_SIZE || std::memcmp(image.data(), "QVM1", 4) != 0)
		throw InvalidProgramException();
	const uint64_t macroSize = ReadWord(image, 4), propertySize = ReadWord(image, 8), codeSize = ReadWord(image, 12);
	if (HEADER_SIZE + macroSize + propertySize + codeSize > image.size() || codeSize > uint64_t(INT32_MAX))
		throw InvalidProgramException();
	const uint64_t macroEnd = HEADER_SIZE + macroSize, propertyEnd = macroEnd + propertySize;
	std::vector<unsigned char> code(image.begin() + std::ptrdiff_t(propertyEnd),
	                                image.begin() + std::ptrdiff_t(propertyEnd + codeSize));

	PatchEntries(log, "Macro", image, HEADER_SIZE, macroEnd, code,
	             [this](const std::string& name) { return ResolveMacro(*sim, name); });
	PatchEntries(log, "Property", image, macroEnd, propertyEnd, code,
	             [this](const std::string& name) { return ResolveProperty(log, name); });
	std::vector<Instruction> decoded = Decode(log, code);

	instructions = std::move(decoded);
	instructionCount = int(instructions.size());
	stack.assign(STACK_SIZE, 0);
	sp = STACK_TOP;
	ap = ARGUMENT_BASE;
	lb = LOCAL_BASE;
}

} // namespace qim
