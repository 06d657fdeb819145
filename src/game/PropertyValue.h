#pragma once
// Reading the value a person types into the property window. Integer fields take decimal,
// hexadecimal after "0x" or "#", and (for element fields) an element's name; float fields take
// a decimal number. A read stops at the first character that does not fit, so "12abc" is 12,
// and a read that takes no character at all fails.

#include "simulation/PropertyDescriptor.h"

#include <string>

class Simulation;

// The 32 bits written into the particle field, read as the field's type says.
union PropertyValue
{
	int Integer;
	unsigned int UInteger;
	float Float;
};

enum class PropertyReadResult
{
	Okay,
	InvalidValue,   // the text does not start with a value of the field's type
	InvalidProperty // a field of a type the window cannot write
};

// Reads text as a value of the type; element names are looked up in the simulation.
PropertyReadResult ReadPropertyValue(const std::string& text, PropertyType type, Simulation& sim, PropertyValue& value);
