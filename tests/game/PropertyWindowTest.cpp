// The property window as a person uses it: a click of the property tool opens it, the arrow
// keys choose the field, the typed value goes in with Return over the connected particles of
// one element; what cannot be read or set is refused with a message and changes nothing.

#include "ToolWindowFixture.h"

#include "game/PropertyWindow.h"
#include "interface/Button.h"
#include "interface/DropDown.h"
#include "interface/Textbox.h"
#include "simulation/ElementNumbers.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

// The positions of the fields in the window's list.
enum Field
{
	// Each value is both the number of Down presses that SetField needs to reach the field and the
	// index into the offsets table further down. The numbers must follow the order of the window's
	// list.
	TYPE = 0,
	LIFE = 1,
	CTYPE = 2,
	X = 3,
	Y = 4,
	VX = 5,
	// Position 6 is vy, which has no name here because no case uses it.
	TEMP = 7,
	FLAGS = 8,
	TMP = 9,
	TMP2 = 10,
	DCOLOUR = 11,
};

// Gives each test a small world in which one fill can go right or wrong in two ways: over the
// border to another element, or across a gap to the same element. The helpers drive the window
// through keys and clicks, and the results are read straight from the particle array.
class PropertyWindowTest : public ToolWindowTest
{
protected:
	PropertyWindowTest()
	{
		// A row of three DUST particles with a WATR particle after them, and one DUST
		// particle apart.
		for (int x = 10; x <= 12; ++x)
			row.push_back(sim->CreateParticle(CREATE_ANYWHERE, x, 20, PT_DUST));
		// At x 13 the water touches the end of the row, so only its element keeps it out of a
		// fill.
		water = sim->CreateParticle(CREATE_ANYWHERE, 13, 20, PT_WATR);
		apart = sim->CreateParticle(CREATE_ANYWHERE, 40, 40, PT_DUST);
		// The particles have to be findable by position before the tool is clicked on one.
		sim->RebuildParticleMaps();
	}

	// Opens the window on the row's first particle.
	PropertyWindow* Open(ui::Point at = ui::Point(10, 20))
	{
		propertyTool.Click(sim.get(), nullptr, at);
		auto* window = dynamic_cast<PropertyWindow*>(Top());
		// This cannot be an ASSERT, since those need a function that returns void. On failure the
		// caller receives null.
		EXPECT_NE(window, nullptr) << "the tool opens the window on top";
		return window;
	}

	ui::DropDown* FieldList(PropertyWindow* window) { return Parts<ui::DropDown>(window).at(0); }

	// Opens the window, chooses the field with the Down key, types the text and presses
	// Return.
	void SetField(int field, const std::string& text)
	{
		// A new window starts at the first field, so the count of presses equals the position: TMP
		// takes nine. The text needs no click beforehand because the value box already has the
		// focus.
		Open();
		for (int i = 0; i < field; ++i)
			Key(ui::KEY_DOWN);
		Type(text);
		Key(ui::KEY_RETURN);
	}

	// Copies the whole particle array as bytes, unused slots included, so that comparing two
	// copies reveals a change to any field of any particle.
	std::vector<char> World() const
	{
		const char* begin = reinterpret_cast<const char*>(sim->particles);
		return std::vector<char>(begin, begin + sizeof(Particle) * PARTICLE_CAPACITY);
	}

	const Particle& P(int i) const { return sim->particles[i]; }

	// These are indices into the particle array, not positions; row holds its three from left to
	// right.
	std::vector<int> row;
	int water = -1;
	int apart = -1;
};

TEST_F(PropertyWindowTest, TheWindowsLayout)
{
	PropertyWindow* window = Open();
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(window->Size, ui::Point(200, 87));
	// The window is centred with whole-number division, which gives (214, 168).
	EXPECT_EQ(window->Position, ui::Point((629 - 200) / 2, (424 - 87) / 2));
	std::vector<ui::Label*> labels = Parts<ui::Label>(window);
	ASSERT_FALSE(labels.empty());
	EXPECT_EQ(labels[0]->GetText(), "Edit property");
	ASSERT_NE(window->okayButton, nullptr);
	// The button starts at 70 and is 17 high, so it ends exactly at the window's height of 87.
	EXPECT_EQ(window->okayButton->Position, ui::Point(0, 70));
	EXPECT_EQ(window->okayButton->Size, ui::Point(200, 17));

	ui::DropDown* list = FieldList(window);
	std::vector<std::string> names;
	for (const auto& option : list->GetOptions())
		names.push_back(option.first);
	EXPECT_EQ(names, (std::vector<std::string>{"type", "life", "ctype", "x", "y", "vx", "vy", "temp", "flags", "tmp",
	                                           "tmp2", "dcolour"}));
	EXPECT_EQ(list->GetOption().first, "type");
	std::vector<ui::Textbox*> boxes = Parts<ui::Textbox>(window);
	ASSERT_EQ(boxes.size(), 1u);
	EXPECT_TRUE(boxes[0]->IsFocused());
}

TEST_F(PropertyWindowTest, TheArrowKeysStepThroughTheFieldsAndStopAtTheEnds)
{
	PropertyWindow* window = Open();
	ui::DropDown* list = FieldList(window);
	// The first field is already chosen, so Up must leave it there and not wrap round to the last.
	Key(ui::KEY_UP);
	EXPECT_EQ(list->GetOption().first, "type");
	Key(ui::KEY_DOWN);
	EXPECT_EQ(list->GetOption().first, "life");
	// From life, ten presses reach dcolour. The other ten must have no effect.
	for (int i = 0; i < 20; ++i)
		Key(ui::KEY_DOWN);
	EXPECT_EQ(list->GetOption().first, "dcolour");
}

TEST_F(PropertyWindowTest, ValuesAreReadByTheFieldsType)
{
	struct Case
	{
		// Hexadecimal needs a prefix: "0x1F" gives 31, but "1F" is read up to the letter and gives
		// 1. Element names are accepted in any letter case, and for life as well as for type and
		// ctype. For flags and dcolour all 32 bits may be set, so 0xFFFFFFFF is stored and reads
		// back as -1.
		int field;
		const char* text;
		int expected; // the field's 32 bits as an int, or for floats the value times 10
	};
	const Case cases[] = {
	    {TMP, "0x1F", 31},      {TMP, "#1F", 31},          {TMP, "1F", 1},
	    {TMP, "12abc", 12},     {TMP, "-7", -7},           {TMP, "0x", 0},
	    {TMP2, "#ff", 255},     {TYPE, "DUST", PT_DUST},   {TYPE, "watr", PT_WATR},
	    {TYPE, "0x2", PT_WATR}, {TYPE, "2", PT_WATR},      {CTYPE, "dust", PT_DUST},
	    {CTYPE, "c5", 130},     {CTYPE, "300", 300},       {LIFE, "Dust", PT_DUST},
	    {LIFE, "25", 25},       {FLAGS, "0xFFFFFFFF", -1}, {DCOLOUR, "#FF00FF00", int(0xFF00FF00u)},
	    {DCOLOUR, "16", 16},    {TEMP, "300.5", 3005},     {VX, "-2.5", -25},
	    {X, "11", 110},
	};
	// The entries stand in the order of the window's list, vy included, because they are indexed
	// by the case's field number.
	const std::ptrdiff_t offsets[] = {offsetof(Particle, type), offsetof(Particle, life), offsetof(Particle, ctype),
	                                  offsetof(Particle, x),    offsetof(Particle, y),    offsetof(Particle, vx),
	                                  offsetof(Particle, vy),   offsetof(Particle, temp), offsetof(Particle, flags),
	                                  offsetof(Particle, tmp),  offsetof(Particle, tmp2), offsetof(Particle, dcolour)};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string("field ") + std::to_string(c.field) + " text " + c.text);
		SetField(c.field, c.text);
		// With the host on top, the property window has closed and no error window has opened.
		EXPECT_EQ(Top(), host.get()) << "no message";
		// Positions 3 to 7, from x to temp, are floats and the others are ints. A field added to
		// the list between or before these would shift the range.
		bool isFloat = c.field >= X && c.field <= TEMP;
		for (int i : row)
		{
			const char* field = reinterpret_cast<const char*>(&P(i)) + offsets[c.field];
			if (isFloat)
			{
				float value;
				std::memcpy(&value, field, sizeof value);
				// The factor of ten lets the table hold a decimal as an int: 300.5 is listed as
				// 3005.
				EXPECT_FLOAT_EQ(value * 10, float(c.expected));
			}
			else
			{
				int value;
				std::memcpy(&value, field, sizeof value);
				EXPECT_EQ(value, c.expected);
			}
		}
		// Put the row back together for the next case.
		for (std::size_t k = 0; k < row.size(); ++k)
		{
			// The type cases change the element and the x case moves all three particles to 11.
			// Both must be undone, or the next click at (10, 20) would not find a connected row of
			// dust.
			sim->particles[row[k]].type = PT_DUST;
			sim->particles[row[k]].x = float(10 + k);
		}
		// Type and position were written directly into the array, so the maps are stale until they
		// are rebuilt.
		sim->RebuildParticleMaps();
	}
}

TEST_F(PropertyWindowTest, TheValueFillsTheConnectedParticlesOfTheClickedElementOnly)
{
	SetField(TMP, "99");
	for (int i : row)
		EXPECT_EQ(P(i).tmp, 99);
	EXPECT_EQ(P(water).tmp, 0) << "another element";
	EXPECT_EQ(P(apart).tmp, 0) << "not connected";
}

TEST_F(PropertyWindowTest, WhatCannotBeSetIsRefusedWithAMessageAndChangesNothing)
{
	struct Case
	{
		// Two stages can refuse a value. "Unobtainium" cannot be read at all, whereas "NONE" is a
		// known name but not a type that can be set. 0xFFFFFFFF is too large for tmp although
		// flags takes it, and 1e99 exceeds the range of a float. The position -0.5 is refused even
		// though cutting off its fraction would give 0.
		int field;
		const char* text;
		const char* message;
	};
	const Case cases[] = {
	    {TEMP, "hot", "Invalid value provided"},
	    {TEMP, "1e99", "Invalid value provided"},
	    {TMP, "zz", "Invalid value provided"},
	    {TMP, "0xFFFFFFFF", "Invalid value provided"},
	    {TMP, "99999999999", "Invalid value provided"},
	    {FLAGS, "#", "Invalid value provided"},
	    {TYPE, "Unobtainium", "Invalid value provided"},
	    {TYPE, "NONE", "No enabled element has this number"},
	    {TYPE, "0", "No enabled element has this number"},
	    {TYPE, "300", "No enabled element has this number"},
	    {TYPE, "-1", "No enabled element has this number"},
	    {TYPE, "255", "No enabled element has this number"},
	    {X, "612", "Position outside the simulation"},
	    {X, "-0.5", "Position outside the simulation"},
	    {Y, "384", "Position outside the simulation"},
	    {Y, "-3", "Position outside the simulation"},
	};
	// One snapshot serves all cases, since a refused value must leave the world exactly as it was.
	const std::vector<char> before = World();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string("field ") + std::to_string(c.field) + " text " + c.text);
		SetField(c.field, c.text);
		EXPECT_EQ(ShownError(), std::make_pair(std::string("Could not set property"), std::string(c.message)));
		DismissError();
		// Once the message is dismissed the property window is gone too, so the next case can open
		// a fresh one.
		EXPECT_EQ(Top(), host.get());
		EXPECT_TRUE(World() == before);
	}
}

TEST_F(PropertyWindowTest, EmptyTextAndEscapeCloseTheWindowSettingNothing)
{
	const std::vector<char> before = World();
	Open();
	Key(ui::KEY_RETURN);
	EXPECT_EQ(Top(), host.get()) << "closed, and no message";

	Open();
	// A valid value is typed first, so that Escape has something to discard.
	Type("55");
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(Top(), host.get());
	EXPECT_TRUE(World() == before);
}

TEST_F(PropertyWindowTest, AClickOnEmptySpaceOrOffTheGridChangesNothing)
{
	const std::vector<char> before = World();
	// The three points are an empty spot inside the grid, one column to the left of it and the
	// first column past its right edge. The window opens for each of them, and Return then finds
	// nothing to fill.
	for (ui::Point at : {ui::Point(100, 100), ui::Point(-1, 20), ui::Point(XRES, 20)})
	{
		Open(at);
		Type("5");
		Key(ui::KEY_RETURN);
		EXPECT_EQ(Top(), host.get());
	}
	EXPECT_TRUE(World() == before);
}

TEST_F(PropertyWindowTest, ChoosingAFieldFromTheListGivesTheFocusBackToTheValue)
{
	PropertyWindow* window = Open();
	ui::DropDown* list = FieldList(window);
	// The second click is measured from this point. For tmp, at position 9, the offset is -3 + 1 +
	// 144 + 8 = 150, the middle of its 16-pixel button.
	ui::Point at = list->GetScreenPos();
	Click(at.X + 5, at.Y + 5);
	ASSERT_NE(Top(), window) << "the list is open";
	// The list's buttons are 16 pixels high, starting 3 pixels above the drop-down.
	Click(at.X + 5, at.Y - 3 + 1 + 16 * TMP + 8);
	ASSERT_EQ(Top(), window);
	EXPECT_EQ(list->GetOption().first, "tmp");
	// No click on the value box comes first, so the text arrives only if the focus has returned to
	// it.
	Type("42");
	Key(ui::KEY_RETURN);
	for (int i : row)
		EXPECT_EQ(P(i).tmp, 42);
}

} // namespace
