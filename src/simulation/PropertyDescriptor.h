#pragma once
// Named access to the fields of the particle and element records, for scripts, the console,
// the property tool and particle programs.

#include <cstddef>
#include <string>

// How a field is read and written by name.
enum class PropertyType : int
{
	ParticleType = 0, // 32-bit integer holding an element number; text input may name the element
	Colour = 1,       // 32-bit 0xRRGGBB
	Integer = 2,      // 32-bit signed
	UInteger = 3,     // 32-bit unsigned; text input may be hexadecimal with "0x"
	Float = 4,        // 32-bit float
	String = 5,       // pointer to characters
	Char = 6,         // 8-bit signed
	UChar = 7,        // 8-bit unsigned
};

struct PropertyDescriptor
{
	std::string name;
	PropertyType type = PropertyType::Char;
	std::ptrdiff_t offset = 0; // byte position of the field within its record

	PropertyDescriptor() = default;
	PropertyDescriptor(std::string name, PropertyType type, std::ptrdiff_t offset)
		: name(std::move(name)), type(type), offset(offset)
	{
	}
};
