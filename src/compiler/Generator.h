#pragma once
// The code generator of the particle-program compiler. The parser calls one emitter per
// instruction; the generator appends its bytes, keeps the variable scopes, labels and
// placeholders, and writes a listing line for every call. Finish resolves the labels and frame
// sizes and builds the QVM1 image:
//
//   offset 0        "QVM1"
//   offset 4, 8, 12 M, P, C: the sizes in bytes of the macro table, property table and code
//   offset 16       M bytes of macro entries, then P bytes of property entries, then C of code
//
// An entry is the 4-byte code position of an operand to fill in, a length byte n and n bytes of
// name (an element identifier, or a particle property name); the loader fills those operands
// in. Label and frame-size operands are final in the image. All integers are little-endian.

#include "compiler/Opcode.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qim::compiler
{

// Macro and property names go into the image behind a length byte.
constexpr std::size_t MAX_NAME_LENGTH = 255;

class Generator
{
public:
	struct Variable
	{
		std::string name;
		int type;   // the token type of its declaration
		int offset; // the local's byte offset below the local base
	};

	// The variables visible in one function or block. Scopes live as long as the generator,
	// because an `enter` placeholder points at the frame size of a closed one.
	struct Scope
	{
		std::vector<Variable> variables;
		int nextOffset = 0;
		int frameSize = 0;
	};

	// The listing goes to listing; Finish writes a copy of the image to "test.qvm" in
	// copyFolder, or nowhere without one.
	Generator(std::ostream& listing, std::optional<std::filesystem::path> copyFolder);

	// The token type the parser recorded before a declaration.
	int currentVariableType = 0;

	void DeclareVariable(const std::string& name);
	// A new empty scope (offsets from 0) for a function, with its label.
	void PushFunction(const std::string& name);
	// A new scope for a block, whose variables follow those of the enclosing scope.
	void PushScope(const std::string& name);
	// `return` with the current scope's frame size; the enclosing scope becomes current.
	void Return();
	// `enter` with the current scope's frame size as it stands when Finish runs.
	void Enter();
	void DefineLabel(const std::string& name);
	// A label at the current instruction, without a listing line.
	void AddLabel(const std::string& name);
	// The first variable of that name in the current scope (inherited ones come first).
	const Variable& FindVariable(const std::string& name) const;
	// name + "_" + a counter + "_", a new base on every call.
	std::string UniqueLabel(const std::string& name);
	std::vector<unsigned char> Finish();

	// [SECTION] Emitters, one instruction each
	void LoadVariable(const std::string& name);
	void StoreVariable(const std::string& name);
	void Constant(const std::string& text);
	void Increment(const std::string& text);
	void RuntimeMacro(const std::string& name);
	void Discard();
	void Duplicate();
	void Add();
	void Subtract();
	void Multiply();
	void Divide();
	void Negate();
	void Create();
	void Transform();
	void GetPart();
	void GetPosition();
	void Kill();
	void LoadProperty(const std::string& name);
	void StoreProperty(const std::string& name);
	void JumpEqual(const std::string& label);
	void JumpNotEqual(const std::string& label);
	void JumpGreater(const std::string& label);
	void JumpGreaterEqual(const std::string& label);
	void JumpLess(const std::string& label);
	void JumpLessEqual(const std::string& label);
	void Jump(const std::string& label);

private:
	// A 4-byte operand in the code filled in later: by a label or an image entry of that name,
	// or by the value the pointer shows when Finish runs.
	struct NamedPlaceholder
	{
		int position;
		std::string name;
	};
	struct PendingValue
	{
		int position;
		const int* value;
	};
	struct Label
	{
		std::string name;
		int instruction;
	};

	std::vector<std::unique_ptr<Scope>> scopes; // every scope ever opened
	std::vector<Scope*> scopeStack;
	Scope* currentScope;
	std::ostream& listing;
	std::optional<std::filesystem::path> copyFolder;
	int labelCounter = 0;
	int instructionCount = 0;
	std::vector<NamedPlaceholder> labelPlaceholders;
	std::vector<PendingValue> valuePlaceholders;
	std::vector<NamedPlaceholder> propertyPlaceholders;
	std::vector<NamedPlaceholder> macroPlaceholders;
	std::vector<Label> labels;
	std::vector<unsigned char> code;

	void WriteOpcode(Opcode opcode);
	void WriteConstant(int value);
	void LabelPlaceholder(const std::string& name);
	void ValuePlaceholder(const int* value);
	void PropertyPlaceholder(const std::string& name);
	void MacroPlaceholder(const std::string& name);
	// One instruction without operand, with its listing line.
	void Simple(Opcode opcode, const char* mnemonic);
	void JumpTo(Opcode opcode, const char* mnemonic, const std::string& label);
	Scope* OpenScope(const std::string& name);
};

} // namespace qim::compiler
