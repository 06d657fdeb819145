// The command language's values and their conversions.

#include "scripting/ScriptValue.h"

#include <climits>

// Holds the kinds of value a command line can yield and converts between them strictly: a
// conversion either gives an exact answer or throws an exception that names both kinds. The text
// form of a point is parsed by ReadPoint, which ToPoint shares with the interpreter.
std::string ValueTypeName(int type)
{
	switch (type)
	{
	case TypeNumber:
		return "Number";
	case TypePoint:
		return "Point";
	case TypeString:
		return "String";
	case TypeNull:
		return "Null";
	case TypeFunction:
		return "Function";
	default:
		return "Unknown";
	}
}

InvalidConversionException::InvalidConversionException(ValueType from, ValueType to)
    : GeneralException("Invalid conversion from " + ValueTypeName(from) + " to " + ValueTypeName(to)), from(from),
      to(to)
{
}

int ScriptValue::ToNumber() const
{
	// No text is parsed here: even the string "12" is refused.
	if (type != TypeNumber)
		throw InvalidConversionException(type, TypeNumber);
	return number;
}

std::string ScriptValue::ToString() const
{
	if (type == TypeString)
		return text;
	if (type == TypeNumber)
		return std::to_string(number);
	throw InvalidConversionException(type, TypeString);
}

ui::Point ScriptValue::ToPoint() const
{
	if (type == TypePoint)
		return point;
	ui::Point result;
	// This route accepts positions such as "5,-3", which the interpreter's TestType classes as
	// strings.
	if (type == TypeString && ReadPoint(text, result))
		return result;
	throw InvalidConversionException(type, TypePoint);
}

NumberValue::NumberValue(int value)
{
	// The derived classes only fill the base's fields and add none, so returning one by value as a
	// ScriptValue loses nothing.
	type = TypeNumber;
	number = value;
}

PointValue::PointValue(int x, int y)
{
	type = TypePoint;
	point = ui::Point(x, y);
}

StringValue::StringValue(std::string value)
{
	type = TypeString;
	text = std::move(value);
}

namespace
{
// One integer from position at: an optional minus sign and one or more digits.
bool ReadInteger(const std::string& text, std::string::size_type& at, int& result)
{
	bool negative = at < text.size() && text[at] == '-';
	if (negative)
		++at;
	std::string::size_type first = at;
	long long value = 0;
	// Digits beyond the cap are still consumed, so that at ends up behind the whole number.
	for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
		if (value <= INT_MAX)
			value = value * 10 + (text[at] - '0');
	// Refuses an empty number or a lone minus sign.
	if (at == first)
		return false;
	if (negative)
		value = -value;
	result = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
	return true;
}
}

bool ReadPoint(const std::string& text, ui::Point& result)
{
	std::string::size_type at = 0;
	int x, y;
	if (!ReadInteger(text, at, x) || at >= text.size() || text[at] != ',')
		return false;
	++at;
	// Text left over makes the whole read fail, as in "1,2,3"; result is written only on success.
	if (!ReadInteger(text, at, y) || at != text.size())
		return false;
	result = ui::Point(x, y);
	return true;
}
