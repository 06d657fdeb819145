#pragma once
// The values of the console's command language: numbers, points, strings, the null of a
// missing argument and the command words, with their conversions and the errors a command
// reports. Every error is a GeneralException whose message becomes the console's result text.

#include "common/Point.h"

#include <string>
#include <utility>

enum ValueType
{
	TypeNumber = 0,
	TypePoint = 1,
	TypeString = 2,
	TypeNull = 3,
	TypeFunction = 4,
};

// The name error messages use ("Unknown" for a code that names no kind).
std::string ValueTypeName(int type);

class GeneralException
{
public:
	explicit GeneralException(std::string message) : message(std::move(message)) {}
	virtual ~GeneralException() = default;
	const std::string& GetMessage() const { return message; }

private:
	std::string message;
};

class InvalidConversionException : public GeneralException
{
public:
	InvalidConversionException(ValueType from, ValueType to);
	ValueType from;
	ValueType to;
};

class ScriptValue
{
public:
	ScriptValue() = default; // null
	ValueType GetType() const { return type; }

	// A number gives itself; anything else cannot be read as one.
	int ToNumber() const;
	// A string gives itself and a number its decimal text; a point has no text form.
	std::string ToString() const;
	// A point gives itself; a string "x,y" of two integers gives that point.
	ui::Point ToPoint() const;

protected:
	ValueType type = TypeNull;
	int number = 0;
	ui::Point point;
	std::string text;
};

class NumberValue : public ScriptValue
{
public:
	explicit NumberValue(int value);
	int Value() const { return number; }
};

class PointValue : public ScriptValue
{
public:
	PointValue(int x, int y);
	ui::Point Value() const { return point; }
};

class StringValue : public ScriptValue
{
public:
	explicit StringValue(std::string value);
	std::string Value() const { return text; }
};

// Reads "x,y", two integers each with an optional minus sign and at least one digit, and
// nothing else; false when the text is not of that form. An integer beyond the int range is
// held at the range's end (no position of the grid is that far out).
bool ReadPoint(const std::string& text, ui::Point& result);
