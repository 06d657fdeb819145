#pragma once
// One line of the console's history: the text as typed, the interpreter's status and the
// result text it left.

#include <string>
#include <utility>

struct ConsoleCommand
{
	ConsoleCommand(std::string command, int returnStatus, std::string returnValue)
	    : Command(std::move(command)), ReturnStatus(returnStatus), ReturnValue(std::move(returnValue))
	{
	}

	std::string Command;
	int ReturnStatus;
	std::string ReturnValue;
};
