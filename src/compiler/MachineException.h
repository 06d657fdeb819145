#pragma once
// What the particle-program machine throws: a refused image when it loads one, and a fault that
// ends a run. The messages reach scripts and the game screen's log as they are.

#include <exception>
#include <string>

namespace qim
{

class InvalidProgramException : public std::exception
{
public:
	const char* what() const noexcept override { return "Invalid program"; }
};

// An element identifier or particle property name of the image that nothing answers to.
class UnresolvedValueException : public std::exception
{
public:
	explicit UnresolvedValueException(const std::string& name) : message("Unresolved value: " + name) {}
	const char* what() const noexcept override { return message.c_str(); }

private:
	std::string message;
};

// A run stopped by a fault of the program: a stack or particle access out of bounds, a division
// by zero, an entry outside the code or a run past the instruction budget.
class RuntimeException : public std::exception
{
public:
	explicit RuntimeException(std::string message) : message(std::move(message)) {}
	const char* what() const noexcept override { return message.c_str(); }

private:
	std::string message;
};

} // namespace qim
