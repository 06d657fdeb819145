/*
 * Each class fixes its message at construction, and a handler for RuntimeException also receives
 * the stack underflow and the access violation, since both derive from it.
 */
#pragma once
// What the handlers of the vm instruction set throw.

#include <exception>
#include <string>

namespace vm
{

class RuntimeException : public std::exception
{
public:
	RuntimeException() : message("VirtualMachine runtime exception") {}
	explicit RuntimeException(std::string message) : message(std::move(message)) {}
	// The pointer refers to this object's own string, so it holds only while the exception object
	// lives.
	const char* what() const noexcept override { return message.c_str(); }

private:
	std::string message;
};

class StackUnderflowException : public RuntimeException
{
public:
	StackUnderflowException() : RuntimeException("VirtualMachine Stack underflow") {}
};

class AccessViolationException : public RuntimeException
{
public:
	AccessViolationException() : RuntimeException("VirtualMachine Access violation") {}
	explicit AccessViolationException(int address)
	    : RuntimeException("VirtualMachine Access violation at " + std::to_string(address))
	{
	}
};

} // namespace vm
