/*
 * Checks the element record in three ways: the values a fresh one starts with, the descriptor
 * table that exposes its fields by name and byte offset, and the default look derived from
 * property bits. No simulation is needed, as each test works on a plain Element or on a static
 * function. The descriptor test writes raw bytes at the published offsets and reads them back
 * through the named members, so table and class must agree on both position and width.
 */
#include "simulation/Element.h"
#include "simulation/PixelModes.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

TEST(ElementRecord, DefaultsMakeEveryTransitionUnreachable)
{
	Element e;
	EXPECT_STREQ(e.Identifier, "DEFAULT_INVALID");
	EXPECT_STREQ(e.Name, "");
	EXPECT_STREQ(e.Description, "No description");
	EXPECT_EQ(e.Colour, 0xFF00FF);
	EXPECT_EQ(e.Enabled, 0);
	EXPECT_EQ(e.Hardness, 30);
	EXPECT_EQ(e.Weight, 50);
	EXPECT_EQ(e.HeatConduct, 128);
	EXPECT_EQ(e.State, ST_SOLID);
	EXPECT_EQ(e.Properties, TYPE_SOLID);
	EXPECT_FLOAT_EQ(e.Temperature, 273.15f);
	EXPECT_TRUE(e.Update == nullptr);
	EXPECT_TRUE(e.Graphics == &Element::DefaultGraphics);
	EXPECT_TRUE(e.IconGenerator == nullptr);
	EXPECT_EQ(e.HighPressure, 257.0f);
	EXPECT_EQ(e.LowPressure, -257.0f);
	EXPECT_EQ(e.HighTemperature, 10000.0f);
	EXPECT_EQ(e.LowTemperature, -1.0f);
	EXPECT_EQ(e.HighPressureTransition, NO_TRANSITION);
	EXPECT_EQ(e.LowTemperatureTransition, NO_TRANSITION);
	// AirDrag is stored as negative zero.
	EXPECT_EQ(e.AirDrag, 0.0f);
	// Negative zero compares equal to 0.0f, so the equality above passes for either sign; only the
	// sign bit tells them apart.
	EXPECT_TRUE(std::signbit(e.AirDrag));
}

TEST(ElementRecord, CopiesShareTheirTexts)
{
	Element e;
	e.Name = "DUST";
	Element copy(e);
	// EXPECT_EQ on two C strings compares addresses, not characters. A copy therefore points at
	// the same text, which has to outlive every record that refers to it.
	EXPECT_EQ(copy.Name, e.Name);
}

TEST(ElementRecord, ThirtyTwoNamedFieldsWithColourTwice)
{
	auto properties = Element::GetProperties();
	// ASSERT rather than EXPECT, because the fixed indices up to 31 below would read past the end
	// of a shorter table.
	ASSERT_EQ(properties.size(), 32u);
	EXPECT_EQ(properties[0].name, "Name");
	EXPECT_EQ(properties[1].name, "Colour");
	EXPECT_EQ(properties[2].name, "Color");
	EXPECT_EQ(properties[1].offset, properties[2].offset);
	EXPECT_EQ(properties[31].name, "HighTemperatureTransition");

	// Writing through a descriptor lands in the named field.
	Element e;
	auto find = [&](const char* name) {
		for (auto& property : properties)
			if (property.name == name)
				return property;
		ADD_FAILURE() << name;
		return PropertyDescriptor();
	};
	char* base = reinterpret_cast<char*>(&e);
	int colour = 0x123456;
	std::memcpy(base + find("Color").offset, &colour, sizeof(colour));
	EXPECT_EQ(e.Colour, 0x123456);
	unsigned char conduct = 251;
	// One byte only: a wider copy would spill into whatever follows the field. The value 251 would
	// read back as -5 from a signed byte.
	std::memcpy(base + find("HeatConduct").offset, &conduct, 1);
	EXPECT_EQ(e.HeatConduct, 251);
	EXPECT_EQ(find("HeatConduct").type, PropertyType::UChar);
	signed char state = ST_GAS;
	std::memcpy(base + find("State").offset, &state, 1);
	EXPECT_EQ(e.State, ST_GAS);
	float loss = 0.25f;
	std::memcpy(base + find("Loss").offset, &loss, sizeof(loss));
	EXPECT_EQ(e.Loss, 0.25f);
	EXPECT_EQ(*reinterpret_cast<const char**>(base + find("Description").offset), e.Description);
}

TEST(ElementRecord, DefaultAppearanceByPropertyBits)
{
	struct Case
	{
		int properties;
		int pixelModeIn, pixelModeOut;
		int glowA, glowR, glowG, glowB;
	};
	const Case cases[] = {
		{TYPE_SOLID, PMODE_FLAT, PMODE_FLAT, -1, -1, -1, -1},
		{TYPE_LIQUID | PROP_RADIOACTIVE, PMODE_FLAT, int(PMODE_FLAT | PMODE_GLOW | PMODE_BLUR), -1, -1, -1, -1},
		{TYPE_GAS, int(PMODE_FLAT | NO_DECO), int(NO_DECO | FIRE_BLEND | DECO_FIRE), 125, 100, 50, 25},
	};
	for (const Case& c : cases)
	{
		int pixelMode = c.pixelModeIn, r = 201, g = 100, b = 51;
		// Glow starts at -1 so that a row expecting -1 shows it was left alone. The gas row gets
		// half of each colour by integer division: 201 gives 100, 100 gives 50 and 51 gives 25.
		int glowA = -1, glowR = -1, glowG = -1, glowB = -1;
		Element::ApplyDefaultGraphics(c.properties, &pixelMode, &r, &g, &b, &glowA, &glowR, &glowG, &glowB);
		EXPECT_EQ(pixelMode, c.pixelModeOut) << c.properties;
		EXPECT_EQ(glowA, c.glowA);
		EXPECT_EQ(glowR, c.glowR);
		EXPECT_EQ(glowG, c.glowG);
		EXPECT_EQ(glowB, c.glowB);
		EXPECT_EQ(r, 201); // the particle's own colour is never changed
	}
}
