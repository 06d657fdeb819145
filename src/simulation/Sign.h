#pragma once
// A text label placed on the simulation at a pixel position.

#include <string>

class Simulation;

class Sign
{
public:
	enum Justification : int
	{
		Left = 0,
		Centre = 1,
		Right = 2,
	};

	int x;
	int y;
	Justification justification;
	std::string text;

	Sign(std::string text, int x, int y, Justification justification)
		: x(x), y(y), justification(justification), text(std::move(text))
	{
	}
};
