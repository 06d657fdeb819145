// The property window's value reader: one stream read per form, which fails on text that does
// not start with a number and on numbers that do not fit the field.
#include "game/PropertyValue.h"

#include "simulation/Simulation.h"

#include <ios>
#include <sstream>

namespace
{

template <typename T> bool ReadNumber(const std::string& text, bool hexadecimal, T& number)
{
	std::istringstream in(text);
	if (hexadecimal)
		in >> std::hex;
	in >> number;
	return !in.fail();
}

// The digits after a "0x" (text longer than 2) or a "#" (text longer than 1), when the text
// has either prefix.
bool HexadecimalDigits(const std::string& text, std::string& digits)
{
	if (text.size() > 2 && text.compare(0, 2, "0x") == 0)
	{
		digits = text.substr(2);
		return true;
	}
	if (text.size() > 1 && text[0] == '#')
	{
		digits = text.substr(1);
		return true;
	}
	return false;
}

template <typename T> bool ReadInteger(const std::string& text, T& number)
{
	std::string digits;
	if (HexadecimalDigits(text, digits))
		return ReadNumber(digits, true, number);
	return ReadNumber(text, false, number);
}

} // namespace

PropertyReadResult ReadPropertyValue(const std::string& text, PropertyType type, Simulation& sim, PropertyValue& value)
{
	bool read = false;
	switch (type)
	{
	case PropertyType::ParticleType:
	{
		std::string digits;
		if (!HexadecimalDigits(text, digits))
		{
			int element = sim.GetParticleType(text);
			if (element != -1)
			{
				value.Integer = element;
				return PropertyReadResult::Okay;
			}
		}
		read = ReadInteger(text, value.Integer);
		break;
	}
	case PropertyType::Integer:
		read = ReadInteger(text, value.Integer);
		break;
	case PropertyType::UInteger:
		read = ReadInteger(text, value.UInteger);
		break;
	case PropertyType::Float:
		read = ReadNumber(text, false, value.Float);
		break;
	default:
		return PropertyReadResult::InvalidProperty;
	}
	return read ? PropertyReadResult::Okay : PropertyReadResult::InvalidValue;
}
