// Every element holding the extreme values a save or the property tool can store: the ends of
// the int range in life, tmp, tmp2 and ctype, the largest stored temperatures and velocities and
// the largest floats the property tool reads. A few frames are stepped and drawn in every
// preset; under the sanitizer build an overflow or a conversion out of range anywhere on the
// way aborts.

#include "RendererFixture.h"

#include <climits>
#include <ostream>

namespace
{

struct FieldSet
{
	const char* name;
	int life, tmp, tmp2, ctype;
	float temp, vx, vy;
	unsigned dcolour; // a decoration makes the renderer mix every colour with it
};

void PrintTo(const FieldSet& set, std::ostream* out)
{
	*out << set.name;
}

constexpr float LARGEST_FLOAT = 3.4e38f;

const FieldSet fieldSets[] = {
	{"LargestInts", INT_MAX, INT_MAX, INT_MAX, INT_MAX, 9999.0f, 0.0f, 0.0f, 0xFFFFFFFF},
	{"SmallestInts", INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0.0f, 0.0f, 0.0f, 0x01000000},
	{"AlmostTheEnds", INT_MAX - 1, INT_MIN + 1, INT_MAX - 1, INT_MIN + 1, 300.0f, 1.0f, -1.0f, 0},
	// What the current format can hold: two bytes of life and tmp2, four of tmp and ctype.
	{"WhatASaveHolds", 65535, INT_MAX, 65535, INT_MIN, 65535.0f, -7.9375f, 8.0f, 0x80FF00FF},
	{"LargestFloats", -1, -1, -1, -1, LARGEST_FLOAT, LARGEST_FLOAT, -LARGEST_FLOAT, 0xFE102030},
	{"SmallestFloats", 1, INT_MAX, -1, 255, -LARGEST_FLOAT, -LARGEST_FLOAT, LARGEST_FLOAT, 0x10FFFFFF},
};

class ExtremeFields : public RendererTest, public testing::WithParamInterface<FieldSet>
{
protected:
	void Fill(int i)
	{
		const FieldSet& set = GetParam();
		Particle& part = sim->particles[i];
		part.life = set.life;
		part.tmp = set.tmp;
		part.tmp2 = set.tmp2;
		part.ctype = set.ctype;
		part.temp = set.temp;
		part.vx = set.vx;
		part.vy = set.vy;
		part.dcolour = set.dcolour;
	}
};

TEST_P(ExtremeFields, EveryElementStepsAndDrawsInEveryPreset)
{
	// Every element beside others (rows of 20 touching particles), and every element beside
	// its own kind (runs of three), so that both the reactions and the exchanges between
	// particles of one element meet the values.
	int placed = 0;
	for (int t = 1; t < PT_NUM; t++)
	{
		if (!sim->elements[t].Enabled)
			continue;
		int i = sim->CreateParticle(CREATE_ANYWHERE, 100 + placed % 20, 50 + placed / 20, t);
		if (i >= 0)
			Fill(i);
		for (int k = 0; k < 3; k++)
		{
			int j = sim->CreateParticle(CREATE_ANYWHERE, 300 + (placed % 12) * 4 + k, 50 + (placed / 12) * 3, t);
			if (j >= 0)
				Fill(j);
		}
		placed++;
	}
	ASSERT_GT(placed, 160);

	const int framesBefore = sim->frameCount;
	int preset = 0;
	for (int frame = 0; frame < 3; frame++)
	{
		sim->StepFrame();
		for (int k = 0; k < 4; k++, preset = (preset + 1) % Renderer::PRESET_COUNT)
		{
			renderer->SetRenderModes(renderer->presets[preset].renderModes);
			renderer->SetDisplayModes(renderer->presets[preset].displayModes);
			renderer->SetColourMode(renderer->presets[preset].colourMode);
			renderer->ClearFrame();
			renderer->Render();
		}
	}
	// What the frames made of it is the elements' business (a fighter whose tmp no longer names
	// its record keeps the record); what matters is that every step had a defined result.
	EXPECT_EQ(sim->frameCount, framesBefore + 3);
}

INSTANTIATE_TEST_SUITE_P(Sets, ExtremeFields, testing::ValuesIn(fieldSets),
	[](const testing::TestParamInfo<FieldSet>& info) { return std::string(info.param.name); });

} // namespace
