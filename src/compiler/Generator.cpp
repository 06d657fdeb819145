/*
 * Builds the bytecode image of a script as the emitter calls arrive: each appends an opcode and
 * any operand to the code, and a readable line to the listing. Operands not known yet are written
 * as zero and remembered by position. Finish, which comes last, patches labels and frame sizes
 * into the code, while macros and properties go by name into tables ahead of it. Scopes open with
 * PushFunction or PushScope and end with Return.
 */
#include "compiler/Generator.h"

#include "common/Format.h"
#include "compiler/CompileException.h"

#include <fstream>

namespace qim::compiler
{

namespace
{

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void AppendWord(std::vector<unsigned char>& bytes, uint32_t value)
{
	for (int shift = 0; shift < 32; shift += 8)
		bytes.push_back(static_cast<unsigned char>(value >> shift));
}

void PutWord(std::vector<unsigned char>& bytes, std::size_t position, uint32_t value)
{
	for (int n = 0; n < 4; n++)
		bytes[position + n] = static_cast<unsigned char>(value >> (8 * n));
}

void AppendEntries(std::vector<unsigned char>& image, const auto& placeholders)
{
	for (const auto& placeholder : placeholders)
	{
		AppendWord(image, uint32_t(placeholder.position));
		image.push_back(static_cast<unsigned char>(placeholder.name.size()));
		image.insert(image.end(), placeholder.name.begin(), placeholder.name.end());
	}
}

std::size_t TableSize(const auto& placeholders)
{
	// The 5 is the four-byte position plus the length byte that AppendEntries writes; the two must
	// agree, or the sizes in the image header would be wrong. A four-letter name takes 9 bytes.
	std::size_t size = 0;
	for (const auto& placeholder : placeholders)
		size += 5 + placeholder.name.size();
	return size;
}

// An image entry keeps the name's length in one byte, so a longer name could not be read back.
void CheckEntryName(const std::string& name)
{
	if (name.size() > MAX_NAME_LENGTH)
		throw CompileException("The name \"" + name.substr(0, 32) + "...\" is longer than " +
		                       std::to_string(MAX_NAME_LENGTH) + " bytes");
}

} // namespace

Generator::Generator(std::ostream& listing, std::optional<std::filesystem::path> copyFolder)
    : listing(listing), copyFolder(std::move(copyFolder))
{
	scopes.push_back(std::make_unique<Scope>());
	currentScope = scopes.back().get();
}

// [SECTION] Writers

void Generator::WriteOpcode(Opcode opcode)
{
	code.push_back(static_cast<unsigned char>(opcode));
	instructionCount++;
}

void Generator::WriteConstant(int value)
{
	AppendWord(code, uint32_t(value));
}

void Generator::LabelPlaceholder(const std::string& name)
{
	labelPlaceholders.push_back({int(code.size()), name});
	WriteConstant(0);
}

void Generator::ValuePlaceholder(const int* value)
{
	// Keeps the address, not the value, so the int must stay in place until Finish reads it;
	// scopes are held by pointer and do not move when their list grows.
	valuePlaceholders.push_back({int(code.size()), value});
	WriteConstant(0);
}

void Generator::PropertyPlaceholder(const std::string& name)
{
	CheckEntryName(name);
	propertyPlaceholders.push_back({int(code.size()), name});
	WriteConstant(0);
}

void Generator::MacroPlaceholder(const std::string& name)
{
	CheckEntryName(name);
	macroPlaceholders.push_back({int(code.size()), name});
	WriteConstant(0);
}

// [SECTION] Scopes, variables and labels

void Generator::DeclareVariable(const std::string& name)
{
	int offset = currentScope->nextOffset;
	currentScope->variables.push_back({name, currentVariableType, offset});
	currentScope->nextOffset += 4;
	currentScope->frameSize += 4;
	listing << "#declare " << name << " " << offset << '\n';
}

Generator::Scope* Generator::OpenScope(const std::string& name)
{
	scopeStack.push_back(currentScope);
	scopes.push_back(std::make_unique<Scope>());
	Scope* parent = currentScope;
	currentScope = scopes.back().get();
	AddLabel(name);
	listing << "." << name << '\n';
	return parent;
}

// The parent's variables are not copied, so a lookup inside the function does not find them.
void Generator::PushFunction(const std::string& name)
{
	OpenScope(name);
}

void Generator::PushScope(const std::string& name)
{
	Scope* parent = OpenScope(name);
	// The inner scope sees the variables declared so far and places its own after them: with the
	// parent's nextOffset at 8, the first one here gets 8. frameSize is not copied, so Enter and
	// Return leave the parent's variables out.
	currentScope->variables = parent->variables;
	currentScope->nextOffset = parent->nextOffset;
}

void Generator::Return()
{
	// The frame size is written at once, so the scope's declarations must come before this call.
	// The parent then becomes current again; with no open scope left, the current one stays.
	WriteOpcode(Opcode::Return);
	WriteConstant(currentScope->frameSize);
	listing << "return " << currentScope->frameSize << '\n';
	if (!scopeStack.empty())
	{
		currentScope = scopeStack.back();
		scopeStack.pop_back();
	}
}

void Generator::Enter()
{
	// Variables may still be declared after this point, so the frame size is a placeholder that
	// Finish fills in.
	WriteOpcode(Opcode::Enter);
	ValuePlaceholder(&currentScope->frameSize);
	listing << "enter #" << '\n';
}

void Generator::DefineLabel(const std::string& name)
{
	AddLabel(name);
	listing << "." << name << '\n';
}

void Generator::AddLabel(const std::string& name)
{
	// A label holds the index of the next instruction, counted in opcodes and not in bytes: after
	// one load and one add it is 2, though the code is 6 bytes long.
	labels.push_back({name, instructionCount});
}

const Generator::Variable& Generator::FindVariable(const std::string& name) const
{
	// Looks in one scope without walking up; outer variables are found because PushScope copied
	// them.
	for (const Variable& variable : currentScope->variables)
		if (variable.name == name)
			return variable;
	throw VariableNotFoundException(name);
}

std::string Generator::UniqueLabel(const std::string& name)
{
	// The counter is shared by all names and goes up with each call: "loop" at 3 gives "loop_3_",
	// and the next name gets 4.
	return name + "_" + std::to_string(labelCounter++) + "_";
}

// [SECTION] Emitters

void Generator::Simple(Opcode opcode, const char* mnemonic)
{
	WriteOpcode(opcode);
	listing << mnemonic << '\n';
}

void Generator::JumpTo(Opcode opcode, const char* mnemonic, const std::string& label)
{
	WriteOpcode(opcode);
	LabelPlaceholder(label);
	listing << mnemonic << " " << label << '\n';
}

void Generator::LoadVariable(const std::string& name)
{
	// Looked up before anything is written, so an unknown name throws with the code unchanged.
	int offset = FindVariable(name).offset;
	WriteOpcode(Opcode::Load);
	WriteConstant(offset);
	listing << "load " << name << '\n';
}

void Generator::StoreVariable(const std::string& name)
{
	int offset = FindVariable(name).offset;
	WriteOpcode(Opcode::Store);
	WriteConstant(offset);
	listing << "store " << name << '\n';
}

void Generator::Constant(const std::string& text)
{
	WriteOpcode(Opcode::Constant);
	WriteConstant(format::ParseNumber(text));
	listing << "const " << text << '\n';
}

void Generator::Increment(const std::string& text)
{
	WriteOpcode(Opcode::Increment);
	WriteConstant(format::ParseNumber(text));
	listing << "inc " << text << '\n';
}

void Generator::RuntimeMacro(const std::string& name)
{
	// An ordinary constant instruction whose operand stays 0 in the image; its macro table entry
	// says which position the value belongs to.
	WriteOpcode(Opcode::Constant);
	MacroPlaceholder(name);
	listing << "const " << name << '\n';
}

void Generator::LoadProperty(const std::string& name)
{
	WriteOpcode(Opcode::LoadProperty);
	PropertyPlaceholder(name);
	listing << "loadprop " << name << '\n';
}

void Generator::StoreProperty(const std::string& name)
{
	WriteOpcode(Opcode::StoreProperty);
	PropertyPlaceholder(name);
	listing << "storeprop " << name << '\n';
}

void Generator::Discard()
{
	Simple(Opcode::Discard, "discard");
}
void Generator::Duplicate()
{
	Simple(Opcode::Duplicate, "duplicate");
}
void Generator::Add()
{
	Simple(Opcode::Add, "add");
}
void Generator::Subtract()
{
	Simple(Opcode::Subtract, "sub");
}
void Generator::Multiply()
{
	Simple(Opcode::Multiply, "mul");
}
void Generator::Divide()
{
	Simple(Opcode::Divide, "div");
}
void Generator::Negate()
{
	Simple(Opcode::Negate, "neg");
}
void Generator::Create()
{
	Simple(Opcode::Create, "create");
}
void Generator::Transform()
{
	Simple(Opcode::Transform, "transform");
}
void Generator::GetPart()
{
	Simple(Opcode::GetPart, "getpart");
}
void Generator::GetPosition()
{
	Simple(Opcode::GetPosition, "getpos");
}
void Generator::Kill()
{
	Simple(Opcode::Kill, "kill");
}

void Generator::JumpEqual(const std::string& label)
{
	JumpTo(Opcode::JumpEqual, "jumpe", label);
}
void Generator::JumpNotEqual(const std::string& label)
{
	JumpTo(Opcode::JumpNotEqual, "jumpne", label);
}
void Generator::JumpGreater(const std::string& label)
{
	JumpTo(Opcode::JumpGreater, "jumpg", label);
}
void Generator::JumpGreaterEqual(const std::string& label)
{
	JumpTo(Opcode::JumpGreaterEqual, "jumpge", label);
}
void Generator::JumpLess(const std::string& label)
{
	JumpTo(Opcode::JumpLess, "jumpl", label);
}
void Generator::JumpLessEqual(const std::string& label)
{
	JumpTo(Opcode::JumpLessEqual, "jumple", label);
}
void Generator::Jump(const std::string& label)
{
	JumpTo(Opcode::Jump, "jump", label);
}

// [SECTION] Finish

std::vector<unsigned char> Generator::Finish()
{
	// Labels are matched by name only now, so a jump may point forward; of two labels with the
	// same name the first is used.
	for (const NamedPlaceholder& placeholder : labelPlaceholders)
	{
		const Label* found = nullptr;
		for (const Label& label : labels)
			if (label.name == placeholder.name)
			{
				found = &label;
				break;
			}
		if (!found)
			throw SymbolNotFoundException(placeholder.name);
		listing << "Setting placeholder at " << placeholder.position << " with " << found->instruction << " for"
		        << placeholder.name << '\n';
		PutWord(code, placeholder.position, uint32_t(found->instruction));
	}
	for (const PendingValue& placeholder : valuePlaceholders)
	{
		listing << "Setting value placeholder at " << placeholder.position << " with " << *placeholder.value << '\n';
		PutWord(code, placeholder.position, uint32_t(*placeholder.value));
	}

	// The header is 16 bytes: the mark, then the sizes of the macro table, property table and
	// code. Positions in the entries count from the start of the code, not of the image: with
	// tables of 9 and 0 bytes the code begins at offset 25, so position 1 is offset 26.
	std::vector<unsigned char> image = {'Q', 'V', 'M', '1'};
	AppendWord(image, uint32_t(TableSize(macroPlaceholders)));
	AppendWord(image, uint32_t(TableSize(propertyPlaceholders)));
	AppendWord(image, uint32_t(code.size()));
	AppendEntries(image, macroPlaceholders);
	AppendEntries(image, propertyPlaceholders);
	image.insert(image.end(), code.begin(), code.end());

	// A copy for inspection only: nothing reads it, so a failed write changes nothing.
	if (copyFolder)
	{
		std::ofstream copy(*copyFolder / "test.qvm", std::ios::binary | std::ios::trunc);
		copy.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
	}
	return image;
}

} // namespace qim::compiler
