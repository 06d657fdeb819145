#pragma once
// What the compiler throws. Every failure ends the compilation; the message is what a script
// sees, so each class builds its own fixed wording around the name or token involved.

#include <exception>
#include <string>

namespace qim::compiler
{

// The common base, also thrown as it is for limits of the language (nesting depth, name length).
class CompileException : public std::exception
{
public:
	explicit CompileException(std::string message) : message(std::move(message)) {}
	const char* what() const noexcept override { return message.c_str(); }

private:
	std::string message;
};

// "Expecting " + what was expected + " got " + the text found in its place.
class ParserExpectException : public CompileException
{
public:
	ParserExpectException(const std::string& expected, const std::string& found)
	    : CompileException("Expecting " + expected + " got " + found)
	{
	}
};

class VariableNotFoundException : public CompileException
{
public:
	explicit VariableNotFoundException(const std::string& name)
	    : CompileException("Could not find the variable \"" + name + "\" in the current scope")
	{
	}
};

class SymbolNotFoundException : public CompileException
{
public:
	explicit SymbolNotFoundException(const std::string& name)
	    : CompileException("Could not find the symbol \"" + name + "\".")
	{
	}
};

} // namespace qim::compiler
