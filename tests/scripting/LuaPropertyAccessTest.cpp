// Fields crossing between Lua and a record by their PropertyType, over a bare Lua state and a
// record with one field of every type.
#include "scripting/LuaPropertyAccess.h"

#include "simulation/Particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using scripting::PushProperty;
using scripting::WriteProperty;

namespace
{

// A plain struct, so that offsetof may be taken of its fields; the descriptors below reach them
// through these offsets and not by name. Three int fields stand side by side because three
// property types share that storage.
struct Record
{
	int type;
	int colour;
	int integer;
	unsigned int uinteger;
	float number;
	const char* text;
	signed char signedByte;
	unsigned char unsignedByte;
};

const PropertyDescriptor TYPE{"type", PropertyType::ParticleType, offsetof(Record, type)};
const PropertyDescriptor COLOUR{"colour", PropertyType::Colour, offsetof(Record, colour)};
const PropertyDescriptor INTEGER{"integer", PropertyType::Integer, offsetof(Record, integer)};
const PropertyDescriptor UINTEGER{"uinteger", PropertyType::UInteger, offsetof(Record, uinteger)};
const PropertyDescriptor NUMBER{"number", PropertyType::Float, offsetof(Record, number)};
const PropertyDescriptor TEXT{"text", PropertyType::String, offsetof(Record, text)};
const PropertyDescriptor SIGNED_BYTE{"signed", PropertyType::Char, offsetof(Record, signedByte)};
const PropertyDescriptor UNSIGNED_BYTE{"unsigned", PropertyType::UChar, offsetof(Record, unsignedByte)};

// Lua is opened without its libraries, so the expressions written here can use literals and
// operators but no functions. GoogleTest builds a new fixture for each test, so the record starts
// zeroed.
class LuaPropertyAccessTest : public testing::Test
{
protected:
	void SetUp() override { L = luaL_newstate(); }
	void TearDown() override { lua_close(L); }

	// Writes the value of the Lua expression into the field.
	void Write(const PropertyDescriptor& property, const std::string& expression)
	{
		// The value returned by the chunk is left on top of the stack, which is the -1 of the
		// write below. A chunk that fails leaves this method before the record is touched.
		ASSERT_EQ(luaL_dostring(L, ("return " + expression).c_str()), 0) << expression;
		WriteProperty(L, -1, &record, property);
		lua_settop(L, 0);
	}
	// The field as Lua sees it, as text.
	std::string Read(const PropertyDescriptor& property)
	{
		PushProperty(L, &record, property);
		// nil is sorted out first because lua_tostring gives a null pointer for it. The text is
		// copied into the string before the stack is emptied, as Lua owns the characters.
		std::string text = lua_isnil(L, -1) ? "nil" : lua_tostring(L, -1);
		lua_settop(L, 0);
		return text;
	}

	lua_State* L = nullptr;
	Record record{};
};

struct ConversionCase
{
	const PropertyDescriptor* property;
	const char* written;
	const char* read;
};

} // namespace

TEST_F(LuaPropertyAccessTest, ValuesCrossByTheFieldsType)
{
	// Whole numbers are cut toward zero and keep their low bits: 2^32 + 5 leaves 5, 200 in a
	// signed byte is 200 - 256 = -56, and 513 = 2 * 256 + 1 leaves 1.
	const ConversionCase cases[] = {
	    {&TYPE, "28", "28"},
	    {&TYPE, "28.9", "28"},
	    {&TYPE, "-28.9", "-28"},
	    {&TYPE, "'12'", "12"},
	    {&TYPE, "{}", "0"},
	    {&TYPE, "0/0", "0"},
	    {&TYPE, "1e300", "-1"}, // held to the largest 64-bit integer, whose low word is all ones
	    {&COLOUR, "0xFFFF0000", "-65536"},
	    {&INTEGER, "2^32 + 5", "5"},
	    {&UINTEGER, "0xFF000000", "-16777216"},
	    {&NUMBER, "1.5", "1.5"},
	    {&NUMBER, "'2.25'", "2.25"},
	    {&NUMBER, "nil", "0"},
	    {&NUMBER, "1e300", "inf"},
	    {&NUMBER, "-1e300", "-inf"},
	    {&NUMBER, "0/0", "0"},
	    {&TEXT, "'METL'", "METL"},
	    {&TEXT, "42", "42"},
	    {&TEXT, "{}", ""},
	    {&TEXT, "true", ""},
	    {&SIGNED_BYTE, "200", "-56"},
	    {&SIGNED_BYTE, "-1", "-1"},
	    {&UNSIGNED_BYTE, "-1", "255"},
	    {&UNSIGNED_BYTE, "513", "1"},
	};
	// The rows share one record, so their order counts: {} follows '12' and nil follows '2.25',
	// which shows that the 0 was written and not just left there.
	for (const ConversionCase& c : cases)
	{
		Write(*c.property, c.written);
		EXPECT_EQ(Read(*c.property), c.read) << c.property->name << " = " << c.written;
	}
}

TEST_F(LuaPropertyAccessTest, ByteWritesTouchOnlyTheirByteAndUnknownTypesNothing)
{
	// Four different bytes, so a write wider than one byte would show. The byte at the field's own
	// address is the low one on a little-endian machine.
	record.integer = 0x01020304;
	const PropertyDescriptor lowByte{"low", PropertyType::UChar, offsetof(Record, integer)};
	Write(lowByte, "0xFF");
	EXPECT_EQ(record.integer, 0x010203FF);

	const PropertyDescriptor unknown{"unknown", static_cast<PropertyType>(9), offsetof(Record, integer)};
	Write(unknown, "7");
	EXPECT_EQ(record.integer, 0x010203FF);
	EXPECT_EQ(Read(unknown), "nil");
}

TEST_F(LuaPropertyAccessTest, AMissingTextReadsAsEmpty)
{
	record.text = nullptr;
	EXPECT_EQ(Read(TEXT), "");
}

TEST(ParticlePropertiesTest, TheCopyIsTheParticleList)
{
	const std::vector<PropertyDescriptor>& copy = scripting::ParticleProperties();
	std::vector<PropertyDescriptor> list = Particle::GetProperties();
	// The loop indexes both lists by the size of one, so unequal sizes must end the test here.
	ASSERT_EQ(copy.size(), list.size());
	for (std::size_t i = 0; i < list.size(); ++i)
	{
		EXPECT_EQ(copy[i].name, list[i].name);
		EXPECT_EQ(copy[i].offset, list[i].offset);
	}
	EXPECT_EQ(&copy, &scripting::ParticleProperties()) << "one copy for the process";
}
