/*
 * Pins down the memory layout of Particle, the list of fields it offers by name, the packing of
 * map entries and the rounding of positions to pixels. No Simulation is needed: plain helpers are
 * compared with fixed numbers.
 */
#include "simulation/Particle.h"
#include "simulation/SimulationConstants.h"

#include <cstddef>
#include <gtest/gtest.h>

TEST(ParticleRecord, FieldsSitInTheirFixedOrder)
{
	// The last field checked, dcolour, starts at 52 and takes 4 bytes, so nothing follows it.
	EXPECT_EQ(sizeof(Particle), 56u);
	EXPECT_EQ(offsetof(Particle, type), 0u);
	EXPECT_EQ(offsetof(Particle, temp), 28u);
	EXPECT_EQ(offsetof(Particle, aux1), 32u);
	EXPECT_EQ(offsetof(Particle, flags), 40u);
	EXPECT_EQ(offsetof(Particle, dcolour), 52u);
}

TEST(ParticleRecord, TwelveNamedFieldsWithoutTheAuxValues)
{
	auto properties = Particle::GetProperties();
	ASSERT_EQ(properties.size(), 12u);
	const char* names[] = {"type", "life", "ctype", "x", "y", "vx", "vy", "temp", "flags", "tmp", "tmp2", "dcolour"};
	const PropertyType types[] = {PropertyType::ParticleType, PropertyType::ParticleType, PropertyType::ParticleType,
		PropertyType::Float, PropertyType::Float, PropertyType::Float, PropertyType::Float, PropertyType::Float,
		PropertyType::UInteger, PropertyType::Integer, PropertyType::Integer, PropertyType::UInteger};
	for (size_t i = 0; i < properties.size(); ++i)
	{
		EXPECT_EQ(properties[i].name, names[i]);
		EXPECT_EQ(properties[i].type, types[i]) << names[i];
		EXPECT_NE(properties[i].offset, std::ptrdiff_t(offsetof(Particle, aux1)));
		EXPECT_NE(properties[i].offset, std::ptrdiff_t(offsetof(Particle, aux2)));
	}
	EXPECT_EQ(properties[11].offset, std::ptrdiff_t(offsetof(Particle, dcolour)));
	PropertyDescriptor empty;
	EXPECT_EQ(empty.name, "");
	EXPECT_EQ(empty.type, PropertyType::Char);
	EXPECT_EQ(empty.offset, 0);
}

TEST(ParticleMaps, EntriesEncodeTypeAndIndex)
{
	// The largest type and the largest index must fit one int together and come back unmixed; with
	// index 0 the entry equals the bare type.
	int entry = MapEntry(255, PARTICLE_CAPACITY - 1);
	EXPECT_EQ(MapType(entry), 255);
	EXPECT_EQ(MapIndex(entry), 235007);
	EXPECT_EQ(MapEntry(1, 0), 1);
}

TEST(ParticleMaps, PositionsRoundByAddingAHalfAndTruncating)
{
	EXPECT_EQ(PixelOf(607.49f), 607);
	EXPECT_EQ(PixelOf(607.5f), 608);
	EXPECT_EQ(PixelOf(-0.4f), 0);
	EXPECT_EQ(PixelOf(-0.6f), 0); // truncation toward zero, not floor
	// -1.6 + 0.5 = -1.1 truncates to -1, so pixel 0 takes in everything between -1.5 and 0.5.
	EXPECT_EQ(PixelOf(-1.6f), -1);
}
