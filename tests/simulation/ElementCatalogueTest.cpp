// The catalogue of built-in elements: the facts its tables promise as a whole (counts, unique
// names, shared callbacks, the odd cells), a table of whole records, and the constructors that
// do more than store values.

#include "common/ColourSpace.h"
#include "graphics/PixelBuffer.h"
#include "simulation/ElementNumbers.h"
#include "simulation/ElementRegistry.h"
#include "simulation/GameOfLife.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/FireColours.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <gtest/gtest.h>

namespace
{
// Built at the first call and kept, so the tests share one copy that later GetElements calls do
// not replace. The index is the element number, which is why Catalogue()[PT_GRAV] finds the record
// of that element.
const std::vector<Element>& Catalogue()
{
	static const std::vector<Element> elements = GetElements();
	return elements;
}

// The element numbers whose record satisfies the predicate.
std::set<int> Where(const std::function<bool(const Element&)>& predicate)
{
	// A set keeps the numbers sorted and free of repeats, so a comparison with an expected set
	// finds missing and extra elements alike, and the order in which the expected ones are written
	// does not matter.
	std::set<int> numbers;
	for (int n = 0; n < int(Catalogue().size()); n++)
		if (predicate(Catalogue()[n]))
			numbers.insert(n);
	return numbers;
}

int CountWhere(const std::function<bool(const Element&)>& predicate)
{
	return int(Where(predicate).size());
}

// Equality of floats treats 0.0 and -0.0 as the same. The bit pattern tells them apart and also
// rejects a value that is off by one step of single precision.
uint32_t Bits(float value)
{
	return std::bit_cast<uint32_t>(value);
}

// Field by field, through the named fields and the few without a name; padding is not compared.
bool SameRecord(const Element& a, const Element& b)
{
	for (const PropertyDescriptor& property : Element::GetProperties())
	{
		// Four bytes fit the property types that are not named below. A string is compared as a
		// pointer, not as text, so two records match only if both hold the same address.
		size_t size = 4;
		if (property.type == PropertyType::String)
			size = sizeof(const char*);
		else if (property.type == PropertyType::Char || property.type == PropertyType::UChar)
			size = 1;
		if (std::memcmp(reinterpret_cast<const char*>(&a) + property.offset,
				reinterpret_cast<const char*>(&b) + property.offset, size) != 0)
			return false;
	}
	// These fields are compared here in addition to the listed properties. Identifier, too, is
	// compared by address, and the callbacks match only if they are the same function.
	return a.Identifier == b.Identifier && a.Enabled == b.Enabled && a.Update == b.Update &&
		a.Graphics == b.Graphics && a.IconGenerator == b.IconGenerator;
}

// Masking Properties with this leaves just the type bits, so a result equal to one bit means that
// none of the other four is set.
constexpr int TYPE_BITS = TYPE_PART | TYPE_LIQUID | TYPE_SOLID | TYPE_GAS | TYPE_ENERGY;
} // namespace

// [SECTION] Identity and menu

TEST(ElementCatalogue, IdentifiersFollowTheShortNamesInNumberOrder)
{
	// The position in the list is the element number: "116" and "146" stand at indices 116 and
	// 146, and "ERAY" comes last at 170. An entry moved here would shift the expected identifiers
	// of its neighbours.
	const char* shortNames[] = {"NONE", "DUST", "WATR", "OIL", "FIRE", "STNE", "LAVA", "GUNP", "NITR", "CLNE", "GAS",
		"PLEX", "GOO", "ICEI", "METL", "SPRK", "SNOW", "WOOD", "NEUT", "PLUT", "PLNT", "ACID", "VOID", "WTRV", "CNCT",
		"DSTW", "SALT", "SLTW", "DMND", "BMTL", "BRMT", "PHOT", "URAN", "WAX", "MWAX", "PSCN", "NSCN", "LNTG", "INSL",
		"BHOL", "WHOL", "RBDM", "LRBD", "NTCT", "SAND", "GLAS", "PTCT", "BGLA", "THDR", "PLSM", "ETRD", "NICE", "NBLE",
		"BTRY", "LCRY", "STKM", "SWCH", "SMKE", "DESL", "COAL", "LO2", "O2", "INWR", "YEST", "DYST", "THRM", "GLOW",
		"BRCK", "HFLM", "FIRW", "FUSE", "FSEP", "AMTR", "BCOL", "PCLN", "HSWC", "IRON", "MORT", "LIFE", "DLAY", "CO2",
		"DRIC", "CBNW", "STOR", "PVOD", "CONV", "CAUS", "LIGH", "TESC", "DEST", "SPNG", "RIME", "FOG", "BCLN", "LOVE",
		"DEUT", "WARP", "PUMP", "FWRK", "PIPE", "FRZZ", "FRZW", "GRAV", "BIZR", "BIZRG", "BIZRS", "INST", "ISOZ", "ISZS",
		"PRTI", "PRTO", "PSTE", "PSTS", "ANAR", "VINE", "INVIS", "116", "SPAWN2", "SPAWN", "SHLD1", "SHLD2", "SHLD3",
		"SHLD4", "LOLZ", "WIFI", "FILT", "ARAY", "BRAY", "STKM2", "BOMB", "C5", "SING", "QRTZ", "PQRT", "EMP", "BREC",
		"ELEC", "ACEL", "DCEL", "BANG", "IGNT", "BOYL", "GEL", "TRON", "TTAN", "EXOT", "146", "EMBR", "H2", "SOAP",
		"NBHL", "NWHL", "MERC", "PBCN", "GPMP", "CLST", "WIRE", "GBMB", "FIGH", "FRAY", "REPL", "PPIP", "DTEC", "DMG",
		"TSNS", "VIBR", "BVBR", "CRAY", "PSTN", "FRME", "ERAY"};
	// A name added to or missing from the list stops the build, so the loop below can index the
	// list and the catalogue with the same number.
	static_assert(std::size(shortNames) == BUILTIN_ELEMENT_COUNT);
	ASSERT_EQ(Catalogue().size(), size_t(BUILTIN_ELEMENT_COUNT));
	for (int n = 0; n < BUILTIN_ELEMENT_COUNT; n++)
		EXPECT_EQ(Catalogue()[n].Identifier, std::string("DEFAULT_PT_") + shortNames[n]) << "element " << n;
	EXPECT_STREQ(Catalogue().front().Identifier, "DEFAULT_PT_NONE");
	EXPECT_STREQ(Catalogue().back().Identifier, "DEFAULT_PT_ERAY");
}

TEST(ElementCatalogue, NamesAreUniqueButNotTheShortNames)
{
	std::set<std::string> names;
	for (const Element& element : Catalogue())
		EXPECT_TRUE(names.insert(element.Name).second) << "repeated name " << element.Name;
	// A constant and the name shown for it can point to different elements: "BHOL" is the name of
	// PT_NBHL, while PT_BHOL is called "VACU". A lookup by name must therefore not assume that it
	// gives the constant of the same spelling.
	EXPECT_STREQ(Catalogue()[PT_NBHL].Name, "BHOL");
	EXPECT_STREQ(Catalogue()[PT_NWHL].Name, "WHOL");
	EXPECT_STREQ(Catalogue()[PT_BHOL].Name, "VACU");
	EXPECT_STREQ(Catalogue()[PT_WHOL].Name, "VENT");
	EXPECT_STREQ(Catalogue()[PT_NONE].Name, "");
}

TEST(ElementCatalogue, DescriptionsAreUniqueButForTheTwoPlayers)
{
	// Groups the element numbers by text, so a repeated description shows up as a group with more
	// than one number.
	std::map<std::string, std::set<int>> holders;
	for (int n = 0; n < BUILTIN_ELEMENT_COUNT; n++)
		holders[Catalogue()[n].Description].insert(n);
	for (const auto& [description, numbers] : holders)
	{
		if (numbers.size() > 1)
		{
			EXPECT_EQ(numbers, (std::set<int>{PT_STKM, PT_STKM2})) << description;
		}
	}
	// 171 elements with one text shared by two leave 170 groups. The loop above would also pass if
	// the two players had different texts; this count would not.
	EXPECT_EQ(holders.size(), size_t(BUILTIN_ELEMENT_COUNT - 1));
	EXPECT_STREQ(Catalogue()[PT_STKM].Description, "Stickman. Don't kill him!");

	// The double spaces are part of the texts.
	EXPECT_EQ(Where([](const Element& e) { return std::strstr(e.Description, "  ") != nullptr; }),
		(std::set<int>{PT_PRTI, PT_PRTO, PT_TRON}));
	EXPECT_STREQ(Catalogue()[PT_PRTI].Description, "Portal IN.  Things go in here, now with channels (same as WIFI)");
}

TEST(ElementCatalogue, ColoursRepeat)
{
	EXPECT_EQ(Where([](const Element& e) { return e.Colour == 0xFFE0A0; }),
		(std::set<int>{PT_DUST, PT_STKM, PT_GRAV, PT_116, PT_FIGH}));
	EXPECT_EQ(Where([](const Element& e) { return e.Colour == 0xAAAAAA; }),
		(std::set<int>{PT_LRBD, PT_FOG, PT_SPAWN2, PT_SPAWN, PT_SHLD1}));
}

TEST(ElementCatalogue, MenuPlacement)
{
	std::map<int, int> perSection;
	for (const Element& element : Catalogue())
		perSection[element.MenuSection]++;
	// The counts add up to 171, so each element falls in one of these sections. Comparing whole
	// maps also fails when an element has a section number that is not listed. A new element needs
	// its section raised by one here.
	const std::map<int, int> expected = {{SC_ELEC, 21}, {SC_POWERED, 10}, {SC_SENSOR, 2}, {SC_FORCE, 6},
		{SC_EXPLOSIVE, 18}, {SC_GAS, 10}, {SC_LIQUID, 16}, {SC_POWDERS, 19}, {SC_SOLIDS, 25}, {SC_NUCLEAR, 13},
		{SC_SPECIAL, 16}, {SC_LIFE, 2}, {15, 1}, {16, 12}};
	EXPECT_EQ(perSection, expected);

	// Sections past the last one are raw numbers that no menu lists.
	EXPECT_EQ(Where([](const Element& e) { return e.MenuSection == 15; }), (std::set<int>{PT_PSTS}));
	EXPECT_EQ(Where([](const Element& e) { return e.MenuSection == 16; }),
		(std::set<int>{PT_MORT, PT_RIME, PT_FOG, PT_LOVE, PT_FRZW, PT_BIZRG, PT_BIZRS, PT_116, PT_SHLD2, PT_SHLD3,
			PT_SHLD4, PT_LOLZ}));
	// Visibility is stored apart from the section. PT_MORT has section 16 and is not in this set,
	// so it still holds 1, while PT_SPAWN and PT_BRAY are hidden whatever section they have.
	EXPECT_EQ(Where([](const Element& e) { return e.MenuVisible == 0; }),
		(std::set<int>{PT_DYST, PT_LIFE, PT_PSTS, PT_116, PT_SPAWN2, PT_SPAWN, PT_SHLD2, PT_SHLD3, PT_SHLD4, PT_BRAY,
			PT_146, PT_EMBR}));
	// With the 12 hidden elements above, the 159 counted here complete the 171, so MenuVisible
	// holds no value other than 0 and 1.
	EXPECT_EQ(CountWhere([](const Element& e) { return e.MenuVisible == 1; }), BUILTIN_ELEMENT_COUNT - 12);
	EXPECT_EQ(Where([](const Element& e) { return e.Enabled != 1; }), (std::set<int>{PT_146}));
	EXPECT_EQ(Catalogue()[PT_146].MenuSection, SC_LIFE);
	EXPECT_EQ(Catalogue()[PT_NONE].MenuSection, SC_SPECIAL);
	EXPECT_EQ(Catalogue()[PT_NONE].MenuVisible, 1);
}

// [SECTION] Callbacks

TEST(ElementCatalogue, CallbackCounts)
{
	// PT_GRAV is not among these 48: it holds Element::EmptyUpdate, which does nothing but is
	// still a function.
	EXPECT_EQ(CountWhere([](const Element& e) { return e.Update == nullptr; }), 48);
	EXPECT_EQ(CountWhere([](const Element& e) { return e.Graphics == &Element::DefaultGraphics; }), 101);
	// A null Graphics is a different case from DefaultGraphics, and code that calls through this
	// field has to allow for it. Together with the 101 defaults this leaves 69 elements with
	// another graphics function.
	EXPECT_EQ(Where([](const Element& e) { return e.Graphics == nullptr; }), (std::set<int>{PT_DUST}));
	EXPECT_EQ(Where([](const Element& e) { return e.IconGenerator != nullptr; }), (std::set<int>{PT_NONE}));
	EXPECT_TRUE(Catalogue()[PT_NONE].IconGenerator == &Element_NONE::iconGen);
	// Of the 48 elements without an update function, 39 also use the default graphics, which
	// leaves 9 whose Graphics field holds something else.
	EXPECT_EQ(CountWhere([](const Element& e) { return e.Update == nullptr && e.Graphics == &Element::DefaultGraphics; }),
		39);
	// LOVE and LOLZ get all their behaviour from the whole-grid pattern pass.
	for (int n : {PT_LOVE, PT_LOLZ})
	{
		EXPECT_TRUE(Catalogue()[n].Update == nullptr);
		EXPECT_TRUE(Catalogue()[n].Graphics == &Element::DefaultGraphics);
	}
}

TEST(ElementCatalogue, SharedCallbacksAreHeldByExactlyTheirElements)
{
	struct UpdateCase
	{
		UpdateFunction update;
		std::set<int> holders;
	};
	// The holders must match as a whole, so an element that gains or loses one of these functions
	// fails its row. Rows with one holder say that the function is not shared: PT_STKM2 and
	// PT_DCEL have their own updates although they share graphics with PT_STKM and PT_ACEL in the
	// table below.
	const UpdateCase updates[] = {
		{&Element_FIRE::update, {PT_FIRE, PT_LAVA, PT_PLSM}},
		{&Element_NTCT::update, {PT_NTCT, PT_PTCT}},
		{&Element_BIZR::update, {PT_BIZR, PT_BIZRG, PT_BIZRS}},
		{&Element_ISOZ::update, {PT_ISOZ, PT_ISZS}},
		{&Element_QRTZ::update, {PT_QRTZ, PT_PQRT}},
		{&Element_PIPE::update, {PT_PIPE, PT_PPIP}},
		{&Element_VIBR::update, {PT_VIBR, PT_BVBR}},
		{&Element::EmptyUpdate, {PT_GRAV}},
		{&Element_STKM2::update, {PT_STKM2}},
		{&Element_DCEL::update, {PT_DCEL}},
	};
	for (const UpdateCase& c : updates)
		EXPECT_EQ(Where([&](const Element& e) { return e.Update == c.update; }), c.holders)
			<< "first holder " << *c.holders.begin();

	struct GraphicsCase
	{
		GraphicsFunction graphics;
		std::set<int> holders;
	};
	// Sharing an update does not imply sharing graphics, nor the reverse. PT_FIRE and PT_LAVA run
	// the same update but have separate graphics, and PT_CLST uses Element_QRTZ::graphics without
	// being a holder of Element_QRTZ::update.
	const GraphicsCase graphics[] = {
		{&Element_BIZR::graphics, {PT_BIZR, PT_BIZRG, PT_BIZRS}},
		{&Element_QRTZ::graphics, {PT_QRTZ, PT_PQRT, PT_CLST}},
		{&Element_PIPE::graphics, {PT_PIPE, PT_PPIP}},
		{&Element_VIBR::graphics, {PT_VIBR, PT_BVBR}},
		{&Element_COAL::graphics, {PT_COAL, PT_BCOL}},
		{&Element_ACEL::graphics, {PT_ACEL, PT_DCEL}},
		{&Element_STKM::graphics, {PT_STKM, PT_STKM2, PT_FIGH}},
		{&Element_PSTN::graphics, {PT_PSTN, PT_FRME}},
		{&Element_BOMB::graphics, {PT_BOMB, PT_DMG}},
		{&Element_FIRE::graphics, {PT_FIRE}},
		{&Element_LAVA::graphics, {PT_LAVA}},
	};
	for (const GraphicsCase& c : graphics)
		EXPECT_EQ(Where([&](const Element& e) { return e.Graphics == c.graphics; }), c.holders)
			<< "first holder " << *c.holders.begin();
}

TEST(ElementCatalogue, GravUpdateChangesNothing)
{
	Particle parts[2] = {};
	parts[1].type = PT_GRAV;
	parts[1].x = 10.0f;
	parts[1].vx = 0.5f;
	Particle before[2];
	// memcpy copies the padding bytes too, so the later memcmp of both whole arrays is not upset
	// by bytes that no field owns. Entry 0 is included to show that the neighbour is left alone as
	// well.
	std::memcpy(before, parts, sizeof(parts));
	UpdateFunction update = Catalogue()[PT_GRAV].Update;
	ASSERT_NE(update, nullptr);
	// The first and last arguments are null, which works here because the function touches
	// neither. The 1 is the index of the PT_GRAV particle in parts.
	EXPECT_EQ(update(nullptr, 1, 10, 0, 8, 8, parts, nullptr), 0);
	EXPECT_EQ(std::memcmp(before, parts, sizeof(parts)), 0);
}

// [SECTION] Motion and material

TEST(ElementCatalogue, TypeBits)
{
	struct Case
	{
		int bit;
		int count;
	};
	// The masked value must equal the bit, so an element with two type bits would be counted in no
	// row. The rows add up to 167, and the four elements without a type bit complete the 171: no
	// element has two.
	for (Case c : {Case{TYPE_PART, 36}, Case{TYPE_LIQUID, 22}, Case{TYPE_SOLID, 91}, Case{TYPE_GAS, 15},
			 Case{TYPE_ENERGY, 3}})
		EXPECT_EQ(CountWhere([&](const Element& e) { return (e.Properties & TYPE_BITS) == c.bit; }), c.count)
			<< "bit " << c.bit;
	EXPECT_EQ(Where([](const Element& e) { return (e.Properties & TYPE_BITS) == 0; }),
		(std::set<int>{PT_NONE, PT_STKM, PT_STKM2, PT_FIGH}));
	EXPECT_EQ(Where([](const Element& e) { return e.Properties & TYPE_ENERGY; }),
		(std::set<int>{PT_NEUT, PT_PHOT, PT_ELEC}));
}

TEST(ElementCatalogue, RarePropertyBits)
{
	struct Case
	{
		int bit;
		std::set<int> holders;
	};
	// A holder may have other bits as well and may appear in several rows, as PT_BOMB does under
	// PROP_SPARKSETTLE and PROP_LIFE_KILL_DEC. The empty set for PROP_BLACK says that no built-in
	// element has that bit.
	const Case cases[] = {
		{PROP_BLACK, {}},
		{PROP_NEUTABSORB, {PT_MERC}},
		{PROP_NEUTPASS, {PT_GLAS, PT_INVIS}},
		{PROP_DEADLY, {PT_ACID, PT_CAUS}},
		{PROP_LIFE, {PT_LIFE, PT_146}},
		{PROP_RADIOACTIVE, {PT_PLUT, PT_URAN}},
		{PROP_NOAMBHEAT, {PT_FILT}},
		{PROP_SPARKSETTLE, {PT_GLAS, PT_BOMB, PT_IGNT, PT_EMBR, PT_DMG}},
		{PROP_LIFE_KILL, {PT_FIRE, PT_PLSM, PT_HFLM, PT_WARP, PT_BRAY, PT_IGNT, PT_TRON, PT_EMBR}},
		{PROP_LIFE_KILL_DEC,
			{PT_DUST, PT_GOO, PT_NEUT, PT_PHOT, PT_SMKE, PT_DEST, PT_BCLN, PT_BOMB, PT_ELEC, PT_GBMB, PT_DMG}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Where([&](const Element& e) { return e.Properties & c.bit; }), c.holders) << "bit " << c.bit;
}

TEST(ElementCatalogue, StatesAndTheirTypeBits)
{
	std::map<int, int> perState;
	for (const Element& element : Catalogue())
		perState[element.State]++;
	EXPECT_EQ(perState, (std::map<int, int>{{ST_NONE, 29}, {ST_SOLID, 102}, {ST_LIQUID, 23}, {ST_GAS, 17}}));
	// 25 of the 29 elements in ST_NONE have a type bit. The other 4 must be PT_NONE and the three
	// figures, since the type bit test finds no more than those four without one.
	EXPECT_EQ(CountWhere([](const Element& e) { return e.State == ST_NONE && (e.Properties & TYPE_BITS); }), 25);

	// Where the state does not name the phase of the type bit.
	struct Case
	{
		int element;
		signed char state;
		int typeBit;
	};
	for (Case c : {Case{PT_LNTG, ST_SOLID, TYPE_LIQUID}, Case{PT_SMKE, ST_SOLID, TYPE_GAS},
			 Case{PT_HFLM, ST_LIQUID, TYPE_GAS}, Case{PT_LOVE, ST_GAS, TYPE_SOLID}, Case{PT_FRZW, ST_LIQUID, TYPE_PART},
			 Case{PT_LOLZ, ST_GAS, TYPE_SOLID}})
	{
		// State and type bit are separate fields, so changing one does not change the other.
		// PT_LNTG is a liquid by its type bit but is stored as ST_SOLID, and code that asks for
		// the phase gets a different answer from each field.
		EXPECT_EQ(Catalogue()[c.element].State, c.state) << c.element;
		EXPECT_EQ(Catalogue()[c.element].Properties & TYPE_BITS, c.typeBit) << c.element;
	}
}

TEST(ElementCatalogue, MaterialOutliers)
{
	// The weight of -1 does not follow from the energy type: PT_NEUT, PT_PHOT and PT_ELEC have
	// TYPE_ENERGY, but PT_MORT does not.
	EXPECT_EQ(Where([](const Element& e) { return e.Weight == -1; }),
		(std::set<int>{PT_NEUT, PT_PHOT, PT_ELEC, PT_MORT}));
	// One more than the 100 that records such as PT_BMTL and PT_ERAY hold.
	EXPECT_EQ(Catalogue()[PT_DEST].Weight, 101);
	EXPECT_EQ(Where([](const Element& e) { return e.AirLoss == 0.0f; }),
		(std::set<int>{PT_SPNG, PT_RIME, PT_LOVE, PT_PSTS, PT_LOLZ, PT_WIRE}));
	EXPECT_EQ(Where([](const Element& e) { return e.Explosive != 0; }),
		(std::set<int>{PT_GUNP, PT_RBDM, PT_LRBD, PT_NITR, PT_PLEX}));
	EXPECT_EQ(Where([](const Element& e) { return e.Meltable == 50; }), (std::set<int>{PT_PLEX, PT_RBDM}));
	EXPECT_EQ(Where([](const Element& e) { return e.Flammable >= 5000; }), (std::set<int>{PT_LO2}));

	// A zero AirDrag of the catalogue is a positive zero, unlike the record's default.
	for (int n = 0; n < BUILTIN_ELEMENT_COUNT; n++)
	{
		if (Catalogue()[n].AirDrag == 0.0f)
		{
			// The comparison above is also true for -0.0, so the sign has to be read separately.
			EXPECT_FALSE(std::signbit(Catalogue()[n].AirDrag)) << n;
		}
	}
}

TEST(ElementCatalogue, DmgIsBombButForAdvection)
{
	const Element& dmg = Catalogue()[PT_DMG];
	const Element& bomb = Catalogue()[PT_BOMB];
	EXPECT_EQ(Bits(dmg.Advection), Bits(0.0f));
	EXPECT_EQ(Bits(bomb.Advection), Bits(0.6f));
	// A braced list of member pointers needs a single type. The float fields, compared by their
	// bits, therefore stand apart from the next list, and State is compared on its own.
	for (auto field : {&Element::AirDrag, &Element::AirLoss, &Element::Loss, &Element::Collision, &Element::Gravity,
			 &Element::Diffusion, &Element::HotAir})
		EXPECT_EQ(Bits(dmg.*field), Bits(bomb.*field));
	for (auto field : {&Element::Falldown, &Element::Flammable, &Element::Explosive, &Element::Meltable,
			 &Element::Hardness, &Element::Weight, &Element::Properties})
		EXPECT_EQ(dmg.*field, bomb.*field);
	EXPECT_EQ(dmg.State, bomb.State);
}

// [SECTION] Heat and transitions

TEST(ElementCatalogue, TransitionCounts)
{
	// The tests use >= 0 because target 0 is PT_NONE, which is a real transition: PT_SHLD4 turns
	// into it at pressure 40 and PT_LNTG at temperature 77. A test for > 0 would lose those.
	EXPECT_EQ(Where([](const Element& e) { return e.LowPressureTransition >= 0; }), (std::set<int>{PT_PSTS}));
	EXPECT_EQ(CountWhere([](const Element& e) { return e.HighPressureTransition >= 0; }), 13);
	EXPECT_EQ(CountWhere([](const Element& e) { return e.LowTemperatureTransition >= 0; }), 15);
	EXPECT_EQ(CountWhere([](const Element& e) { return e.HighTemperatureTransition >= 0; }), 62);

	// Rules worked out in code.
	auto special = [](const Element& e) {
		return e.LowPressureTransition == PT_NUM || e.HighPressureTransition == PT_NUM ||
			e.LowTemperatureTransition == PT_NUM || e.HighTemperatureTransition == PT_NUM;
	};
	// An element is listed if at least one of its four targets is PT_NUM. PT_BMTL is here for its
	// high pressure rule at 1.0, although its high temperature rule names PT_LAVA directly.
	EXPECT_EQ(Where(special), (std::set<int>{PT_LAVA, PT_ICEI, PT_SNOW, PT_WTRV, PT_SLTW, PT_BMTL}));

	// Without a transition the threshold stays out of reach; SOAP alone holds -1 as its high
	// temperature, still without a target.
	for (int n = 0; n < BUILTIN_ELEMENT_COUNT; n++)
	{
		const Element& e = Catalogue()[n];
		if (e.LowPressureTransition < 0)
		{
			// Plain equality is enough for these four thresholds, since whole numbers of this size
			// are stored exactly in single precision.
			EXPECT_EQ(e.LowPressure, -257.0f) << n;
		}
		if (e.HighPressureTransition < 0)
		{
			EXPECT_EQ(e.HighPressure, 257.0f) << n;
		}
		if (e.LowTemperatureTransition < 0)
		{
			EXPECT_EQ(e.LowTemperature, -1.0f) << n;
		}
		if (e.HighTemperatureTransition < 0 && n != PT_SOAP)
		{
			EXPECT_EQ(e.HighTemperature, 10000.0f) << n;
		}
	}
	// Temperatures from 0 up are already past -1, so for PT_SOAP it is the missing target, not the
	// threshold, that says there is no transition. The loop leaves it out for that reason.
	EXPECT_EQ(Catalogue()[PT_SOAP].HighTemperature, -1.0f);
	EXPECT_EQ(Catalogue()[PT_SOAP].HighTemperatureTransition, NO_TRANSITION);
}

TEST(ElementCatalogue, HeatConduction)
{
	EXPECT_EQ(CountWhere([](const Element& e) { return e.HeatConduct == 0; }), 29);
	EXPECT_EQ(Where([](const Element& e) { return e.HeatConduct == 255; }), (std::set<int>{PT_BHOL, PT_WHOL}));
	// These 19 are part of the 29 counted above. A change in one of the other 10 shows in the
	// count alone.
	for (int n : {PT_INSL, PT_STKM, PT_STKM2, PT_FIGH, PT_PIPE, PT_PPIP, PT_PRTI, PT_PRTO, PT_WIFI, PT_ARAY, PT_CRAY,
			 PT_ERAY, PT_FRAY, PT_SHLD1, PT_SHLD2, PT_SHLD3, PT_SHLD4, PT_PSTN, PT_FRME})
		EXPECT_EQ(Catalogue()[n].HeatConduct, 0) << n;
}

// Whole records of elements with the odd cells: raw section numbers, PT_NUM and removal targets,
// stored single-precision values, the disabled element and the last one.
TEST(ElementCatalogue, RecordsOfChosenElements)
{
	struct Transition
	{
		float threshold;
		int target;
	};
	// The rows below are filled by position, so the order of the members here decides which number
	// goes to which field. A member added or moved needs the same change in each row.
	struct Case
	{
		int number;
		const char* name;
		int colour;
		int menuSection;
		float advection, airDrag, airLoss, loss, collision, gravity, diffusion, hotAir;
		int falldown, flammable, explosive, meltable, hardness, weight;
		float temperature;
		int heatConduct;
		signed char state;
		int properties;
		Transition lowPressure, highPressure, lowTemperature, highTemperature;
	};
	// The values of a rule that is not set, the same ones TransitionCounts expects. PT_SOAP writes
	// its high temperature pair out because its threshold differs.
	const Transition none_LP{-257.0f, -1}, none_HP{257.0f, -1}, none_LT{-1.0f, -1}, none_HT{10000.0f, -1};
	const Case cases[] = {
		{PT_NONE, "", 0x000000, SC_SPECIAL, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15f, 251, ST_NONE, 0,
			none_LP, none_HP, none_LT, none_HT},
		{PT_WATR, "WATR", 0x2030D0, SC_LIQUID, 0.6f, 0.01f, 0.98f, 0.95f, 0, 0.1f, 0, 0, 2, 0, 0, 0, 20, 30, 293.15f,
			29, ST_LIQUID, TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC, none_LP, none_HP,
			{273.15f, PT_ICEI}, {373.0f, PT_WTRV}},
		{PT_LAVA, "LAVA", 0xE05010, SC_LIQUID, 0.3f, 0.02f, 0.95f, 0.8f, 0, 0.15f, 0, 0.0003f, 2, 0, 0, 0, 2, 45,
			1795.15f, 60, ST_LIQUID, TYPE_LIQUID | PROP_LIFE_DEC, none_LP, none_HP, {2573.15f, PT_NUM}, none_HT},
		{PT_ICEI, "ICE", 0xA0C0FF, SC_SOLIDS, 0, 0, 0.9f, 0, 0, 0, 0, -0.0003f, 0, 0, 0, 0, 20, 100, 245.15f, 46,
			ST_SOLID, TYPE_SOLID | PROP_LIFE_DEC, none_LP, {0.8f, PT_SNOW}, none_LT, {252.05f, PT_NUM}},
		{PT_BMTL, "BMTL", 0x505070, SC_SOLIDS, 0, 0, 0.9f, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 100, 295.15f, 251, ST_SOLID,
			TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC, none_LP, {1.0f, PT_NUM}, none_LT,
			{1273.0f, PT_LAVA}},
		{PT_LNTG, "LN2", 0x80A0DF, SC_LIQUID, 0.6f, 0.01f, 0.98f, 0.95f, 0, 0.1f, 0, 0, 2, 0, 0, 0, 0, 30, 70.15f,
			70, ST_SOLID, TYPE_LIQUID, none_LP, none_HP, {63.0f, PT_NICE}, {77.0f, PT_NONE}},
		{PT_PLSM, "PLSM", 0xBB99FF, SC_GAS, 0.9f, 0.04f, 0.97f, 0.2f, 0, -0.1f, 0.3f, 0.001f, 0, 0, 0, 0, 0, 1,
			10273.15f, 5, ST_NONE, TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL, none_LP, none_HP, none_LT, none_HT},
		{PT_DEST, "DEST", 0xFF3311, SC_EXPLOSIVE, -0.05f, 0, 0.95f, 0.95f, -0.1f, 0.4f, 0, 0, 1, 0, 0, 0, 0, 101,
			295.15f, 150, ST_SOLID, TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC, none_LP, none_HP, none_LT,
			none_HT},
		{PT_FRZZ, "FRZZ", 0xC0E0FF, SC_POWDERS, 0.7f, 0.01f, 0.96f, 0.9f, -0.1f, 0.05f, 0.01f, -0.00005f, 1, 0, 0, 0,
			20, 50, 253.15f, 46, ST_SOLID, TYPE_PART, none_LP, {1.8f, PT_SNOW}, {50.0f, PT_ICEI}, {273.15f, PT_WATR}},
		{PT_BIZRG, "BIZG", 0x00FFBB, 16, 1, 0.01f, 0.99f, 0.3f, -0.1f, 0, 2.75f, 0, 0, 0, 0, 0, 1, 1, 95.149994f,
			42, ST_GAS, TYPE_GAS, none_LP, none_HP, none_LT, {100.0f, PT_BIZR}},
		{PT_PSTS, "PSTS", 0x776677, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 100, 293.15f, 29, ST_SOLID,
			TYPE_SOLID, {0.5f, PT_PSTE}, none_HP, none_LT, none_HT},
		{PT_ANAR, "ANAR", 0xFFFFEE, SC_POWDERS, -0.7f, -0.02f, 0.96f, 0.8f, 0.1f, -0.1f, 0, 0, 1, 0, 0, 0, 30, 85,
			295.15f, 70, ST_SOLID, TYPE_PART, none_LP, none_HP, none_LT, none_HT},
		{PT_SHLD4, "SHD4", 0x212121, 16, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15f, 0, ST_SOLID,
			TYPE_SOLID | PROP_LIFE_DEC, none_LP, {40.0f, PT_NONE}, none_LT, none_HT},
		{PT_SOAP, "SOAP", 0xF5F5DC, SC_LIQUID, 0.6f, 0.01f, 0.98f, 0.95f, 0, 0.1f, 0, 0, 2, 0, 0, 0, 20, 35, 293.15f,
			29, ST_LIQUID, TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC, none_LP, none_HP, none_LT, {-1.0f, -1}},
		{PT_146, "BRAN", 0xCCCC00, SC_LIFE, 0, 0, 0.9f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 9000.0f, 40, ST_NONE,
			TYPE_SOLID | PROP_LIFE, none_LP, none_HP, none_LT, none_HT},
		{PT_ERAY, "ERAY", 0xFFF400, SC_ELEC, 0, 0, 0.9f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15f, 0, ST_SOLID,
			TYPE_SOLID, none_LP, none_HP, none_LT, none_HT},
	};
	// The checks are EXPECT, not ASSERT, so one run reports each field of a record that differs,
	// with the name of the element from the trace.
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const Element& e = Catalogue()[c.number];
		EXPECT_STREQ(e.Name, c.name);
		EXPECT_EQ(e.Colour, c.colour);
		EXPECT_EQ(e.MenuSection, c.menuSection);
		// The table has no column for Enabled: PT_146 is the one record that is off.
		EXPECT_EQ(e.Enabled, c.number == PT_146 ? 0 : 1);
		// Floats bit for bit: the stored single-precision value, signs of zero included.
		EXPECT_EQ(Bits(e.Advection), Bits(c.advection));
		EXPECT_EQ(Bits(e.AirDrag), Bits(c.airDrag));
		EXPECT_EQ(Bits(e.AirLoss), Bits(c.airLoss));
		EXPECT_EQ(Bits(e.Loss), Bits(c.loss));
		EXPECT_EQ(Bits(e.Collision), Bits(c.collision));
		EXPECT_EQ(Bits(e.Gravity), Bits(c.gravity));
		EXPECT_EQ(Bits(e.Diffusion), Bits(c.diffusion));
		EXPECT_EQ(Bits(e.HotAir), Bits(c.hotAir));
		EXPECT_EQ(e.Falldown, c.falldown);
		EXPECT_EQ(e.Flammable, c.flammable);
		EXPECT_EQ(e.Explosive, c.explosive);
		EXPECT_EQ(e.Meltable, c.meltable);
		EXPECT_EQ(e.Hardness, c.hardness);
		EXPECT_EQ(e.Weight, c.weight);
		// PT_BIZRG needs the exact comparison: 95.149994f is one step of single precision below
		// 95.15f, and a check with a tolerance would accept either. The literal in its row has to
		// keep all its digits.
		EXPECT_EQ(Bits(e.Temperature), Bits(c.temperature));
		EXPECT_EQ(e.HeatConduct, c.heatConduct);
		EXPECT_EQ(e.State, c.state);
		EXPECT_EQ(e.Properties, c.properties);
		EXPECT_EQ(Bits(e.LowPressure), Bits(c.lowPressure.threshold));
		EXPECT_EQ(e.LowPressureTransition, c.lowPressure.target);
		EXPECT_EQ(Bits(e.HighPressure), Bits(c.highPressure.threshold));
		EXPECT_EQ(e.HighPressureTransition, c.highPressure.target);
		EXPECT_EQ(Bits(e.LowTemperature), Bits(c.lowTemperature.threshold));
		EXPECT_EQ(e.LowTemperatureTransition, c.lowTemperature.target);
		EXPECT_EQ(Bits(e.HighTemperature), Bits(c.highTemperature.threshold));
		EXPECT_EQ(e.HighTemperatureTransition, c.highTemperature.target);
	}
	// The stored value, not the nearest single-precision number to 95.15.
	EXPECT_NE(Bits(Catalogue()[PT_BIZRG].Temperature), Bits(95.15f));
}

// [SECTION] Constructors with side effects

TEST(ElementCatalogue, LifeColourTableIsFilledOnceFromTheKinds)
{
	// Called for its side effect: the colour table must be filled before it is read, and this test
	// may run before any other has built the catalogue.
	GetElements();
	std::vector<GolType> kinds = GetGolTypes();
	ASSERT_EQ(kinds.size(), size_t(GOL_KIND_COUNT));
	for (int k = 0; k < GOL_KIND_COUNT; k++)
		EXPECT_EQ(Element_LIFE::colourTable[k], kinds[k].colour) << k;

	// A later build leaves the table alone, whatever it holds.
	const int kept = Element_LIFE::colourTable[3];
	Element_LIFE::colourTable[3] = 0x123456;
	GetElements();
	EXPECT_EQ(Element_LIFE::colourTable[3], 0x123456);
	// The table belongs to the whole process and a later build does not repair it, so the entry is
	// put back by hand. Otherwise 0x123456 would remain for whatever reads the table next.
	Element_LIFE::colourTable[3] = kept;
}

TEST(ElementCatalogue, TronColourTableIsRefilledFromTheHueWheel)
{
	// Unlike the LIFE table, this one is written again at each build, so the false colour has to
	// be gone after GetElements and nothing needs restoring.
	Element_TRON::colourTable[5] = 0x123456;
	GetElements();
	// Entries are 16 degrees of hue apart. Entry 22 has hue 352, the last one below 360, so 23
	// entries are computed from the wheel.
	for (int i = 0; i < 23; i++)
	{
		// Starting from -1 makes a channel that HsvToRgb leaves unwritten spoil the expected
		// colour instead of passing as 0.
		int r = -1, g = -1, b = -1;
		HsvToRgb(i * 16, 255, 255, &r, &g, &b);
		EXPECT_EQ(Element_TRON::colourTable[i], r << 16 | g << 8 | b) << i;
	}
	EXPECT_EQ(Element_TRON::colourTable[0], 0xFF0000);
	EXPECT_EQ(Element_TRON::colourTable[15], 0x0000FF); // hue 240
	// Hues from 368 on are off the wheel: those entries repeat the last colour on it.
	for (int i = 23; i < Element_TRON::ColourCount; i++)
		EXPECT_EQ(Element_TRON::colourTable[i], Element_TRON::colourTable[22]) << i;
}

TEST(ElementCatalogue, TwoThreadsBuildTheSameCatalogue)
{
	// Each thread writes its own vector, and both are read only after the joins, so the test
	// itself needs no lock. What the two builds share is the static colour tables.
	std::vector<Element> first, second;
	std::thread a([&] { first = GetElements(); });
	std::thread b([&] { second = GetElements(); });
	a.join();
	b.join();
	ASSERT_EQ(first.size(), second.size());
	for (size_t n = 0; n < first.size(); n++)
		EXPECT_TRUE(SameRecord(first[n], second[n])) << n;
	EXPECT_EQ(Element_LIFE::colourTable[GOL_KIND_COUNT - 1], GetGolTypes().back().colour);
}

TEST(ElementCatalogue, LegsRestAroundTheBodyPixel)
{
	auto sim = std::make_unique<Simulation>();
	struct Case
	{
		// For x 2.5 the sum is 3.0 and the pixel 3; for y 7.49 it is 7.99 and the pixel 7. The
		// first case goes down in x, 100.9 to 100, and up in y, 51.1 to 51.
		float x, y;
		int pixelX, pixelY;
	};
	// The pixel is found by adding 0.5 and truncating toward zero.
	for (Case c : {Case{100.4f, 50.6f, 100, 51}, Case{2.5f, 7.49f, 3, 7}, Case{0.0f, 0.0f, 0, 0}})
	{
		SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
		sim->particles[7].x = c.x;
		sim->particles[7].y = c.y;
		Stickman figure;
		// Fills the figure with a non-zero pattern, so the zeros expected below can come only from
		// initLegs. The two fields set next get known values to show that the call leaves them as
		// they were.
		std::memset(&figure, 0x5A, sizeof(figure));
		figure.emitElement = PT_WATR;
		figure.spawned = 1;
		Element_STKM::initLegs(sim.get(), &figure, 7);

		const float px = float(c.pixelX), py = float(c.pixelY);
		// Eight x, y pairs: two points on the side of smaller x, each stored twice, then their
		// mirror images. For pixel (100, 51) legs[0] to legs[3] are 99, 57, 99, 57, legs[4] and
		// legs[5] are 97, 63, and legs[8] is 101.
		const float expected[16] = {px - 1, py + 6, px - 1, py + 6, px - 3, py + 12, px - 3, py + 12, px + 1, py + 6,
			px + 1, py + 6, px + 3, py + 12, px + 3, py + 12};
		for (int k = 0; k < 16; k++)
			EXPECT_EQ(figure.legs[k], expected[k]) << "legs[" << k << "]";
		for (float acceleration : figure.accelerations)
			EXPECT_EQ(acceleration, 0.0f);
		EXPECT_EQ(figure.command, 0);
		EXPECT_EQ(figure.previousCommand, 0);
		EXPECT_EQ(figure.shotTimer, 0);
		// Left to the caller.
		EXPECT_EQ(figure.emitElement, PT_WATR);
		EXPECT_EQ(figure.spawned, 1);
	}
}

// [SECTION] Flame and firework colours

TEST(FireColours, RampsPassThroughTheirFixedPoints)
{
	struct Point
	{
		int entry;
		int red, green, blue;
	};
	struct Case
	{
		const FireColourRamp* ramp;
		std::vector<Point> points;
	};
	// Cold flame entry 10 is half way from entry 0 to entry 20: green 4.5 becomes 5 and blue 12.5
	// becomes 13. Firework entry 190 is 10 of the 19 steps from 180 to 199, so green is 121 - 121
	// * 10 / 19 = 57.3, stored as 57.
	const Case cases[] = {
		{&coldFlameColours,
			{{0, 0, 0, 0}, {20, 10, 9, 25}, {40, 25, 23, 61}, {60, 40, 40, 94}, {80, 53, 62, 118}, {100, 64, 89, 138},
				{120, 73, 116, 153}, {140, 81, 139, 167}, {160, 87, 161, 179}, {180, 91, 180, 190},
				{199, 94, 193, 196},
				// Between fixed points: halves round up.
				{10, 5, 5, 13}}},
		{&fireworkColours,
			{{0, 255, 0, 255}, {20, 135, 0, 255}, {40, 1, 0, 255}, {60, 0, 124, 255}, {80, 0, 254, 255},
				{100, 0, 255, 128}, {120, 0, 255, 0}, {140, 130, 255, 0}, {160, 255, 253, 0}, {180, 255, 121, 0},
				{199, 255, 0, 0}, {190, 255, 57, 0}, {50, 1, 62, 255}}},
	};
	for (const Case& c : cases)
		for (const Point& p : c.points)
		{
			SCOPED_TRACE(testing::Message() << (c.ramp == &coldFlameColours ? "cold flame " : "firework ") << p.entry);
			// A ramp is one flat array with three values per entry, red first, so entry 190 starts
			// at index 570.
			EXPECT_EQ((*c.ramp)[3 * p.entry + 0], p.red);
			EXPECT_EQ((*c.ramp)[3 * p.entry + 1], p.green);
			EXPECT_EQ((*c.ramp)[3 * p.entry + 2], p.blue);
		}
}

TEST(FireColours, EachChannelRunsStraightBetweenFixedPoints)
{
	// Between consecutive fixed points a channel never turns back.
	for (const FireColourRamp* ramp : {&coldFlameColours, &fireworkColours})
		for (int start = 0; start < 199; start += 20)
		{
			// The fixed points are 20 entries apart except the last two, because the ramp ends at
			// entry 199. The last stretch therefore has 19 steps.
			int end = start == 180 ? 199 : start + 20;
			for (int channel = 0; channel < 3; channel++)
			{
				int direction = (*ramp)[3 * end + channel] - (*ramp)[3 * start + channel];
				for (int k = start; k < end; k++)
				{
					int step = (*ramp)[3 * (k + 1) + channel] - (*ramp)[3 * k + channel];
					// The product is negative only when a step goes against the overall change.
					// Firework red falls from 255 to 135 over entries 0 to 20, so each of those
					// steps must be zero or negative.
					EXPECT_GE(step * direction, 0) << "entry " << k << " channel " << channel;
				}
			}
		}
}

TEST(ElementCatalogue, NoneIconIsARedCrossOnBlack)
{
	// The pointer returned by iconGen is owned by the caller; the unique_ptr deletes it.
	std::unique_ptr<PixelBuffer> icon(Element_NONE::iconGen(0, 26, 14));
	ASSERT_TRUE(icon);
	ASSERT_EQ(icon->width, 26);
	ASSERT_EQ(icon->height, 14);
	for (int y = 0; y < 14; ++y)
	{
		for (int x = 0; x < 26; ++x)
		{
			// Two diagonals, each two pixels wide, over rows 3 to 10. Row 3 has x 9, 10, 16 and
			// 17, and the diagonals cross between rows 6 and 7, where both cover x 13.
			bool cross = y >= 3 && y <= 10 && (x == y + 6 || x == y + 7 || x == 19 - y || x == 20 - y);
			EXPECT_EQ(icon->pixels[y * 26 + x], cross ? 0xFE0000u : 0u) << x << "," << y;
		}
	}
	// A narrow icon has no room for the cross; a short one keeps the rows that fit.
	std::unique_ptr<PixelBuffer> narrow(Element_NONE::iconGen(0, 10, 14));
	ASSERT_TRUE(narrow);
	// Column 9 of row 3 would still fit in a width of 10, but it is expected to be black: on a
	// narrow icon the cross is left out as a whole, not cut.
	for (int i = 0; i < 10 * 14; ++i)
		EXPECT_EQ(narrow->pixels[i], 0u);
	std::unique_ptr<PixelBuffer> shortIcon(Element_NONE::iconGen(0, 26, 4));
	ASSERT_TRUE(shortIcon);
	// Four rows leave just row 3 of the cross, and its two outermost pixels, x 9 and x 17, are
	// checked.
	EXPECT_EQ(shortIcon->pixels[3 * 26 + 9], 0xFE0000u);
	EXPECT_EQ(shortIcon->pixels[3 * 26 + 17], 0xFE0000u);
}
