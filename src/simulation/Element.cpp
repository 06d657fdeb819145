/*
 * Supplies the neutral starting record that element constructors build on, a table describing its
 * fields for access by name, and the stock callbacks. A new record draws itself through
 * DefaultGraphics, which looks up the property bits of the particle's type and passes them to
 * ApplyDefaultGraphics. EmptyUpdate has to be assigned explicitly, since the default update
 * pointer is null. The functions keep no state between calls apart from one constant probe record
 * used for measuring offsets.
 */
#include "simulation/Element.h"

#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
#include "simulation/Simulation.h"


// Enabled starts at 0, so a record left as built is refused as a new type by FloodProperty. Every
// transition starts with the target NO_TRANSITION, and its threshold is a separate field: setting
// a target alone leaves, for example, the high temperature limit at 10000.
Element::Element()
	: Identifier("DEFAULT_INVALID"), Name(""), Colour(0xFF00FF), Advection(0.0f), AirDrag(-0.0f), AirLoss(1.0f),
	  Loss(1.0f), Collision(0.0f), Gravity(0.0f), Diffusion(0.0f), HotAir(0.0f), Falldown(0), Flammable(0),
	  Explosive(0), Meltable(0), Hardness(30), MenuVisible(0), Enabled(0), Weight(50), MenuSection(0),
	  Temperature(273.15f), HeatConduct(128), Description("No description"), State(ST_SOLID),
	  Properties(TYPE_SOLID), Update(nullptr), Graphics(&Element::DefaultGraphics), IconGenerator(nullptr),
	  HighPressure(257.0f), HighPressureTransition(NO_TRANSITION), LowPressure(-257.0f),
	  LowPressureTransition(NO_TRANSITION), HighTemperature(10000.0f), HighTemperatureTransition(NO_TRANSITION),
	  LowTemperature(-1.0f), LowTemperatureTransition(NO_TRANSITION)
{
}

// Offsets count from the start of the Element part, so they must be added to an Element pointer.
// Identifier, Enabled and the three callbacks are left out of the table.
std::vector<PropertyDescriptor> Element::GetProperties()
{
	// Element has a virtual destructor, so offsetof is not available: measure the offsets on
	// a real record instead.
	static const Element probe;
	auto at = [](const auto& field) {
		return reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&probe);
	};
	using T = PropertyType;
	// The tag has to match the declared type of the field, because an offset says nothing about
	// width: HeatConduct and State are single bytes, while their neighbours in the list are wider.
	return {
		{"Name", T::String, at(probe.Name)},
		{"Colour", T::Colour, at(probe.Colour)},
		{"Color", T::Colour, at(probe.Colour)},
		{"MenuVisible", T::Integer, at(probe.MenuVisible)},
		{"MenuSection", T::Integer, at(probe.MenuSection)},
		{"Advection", T::Float, at(probe.Advection)},
		{"AirDrag", T::Float, at(probe.AirDrag)},
		{"AirLoss", T::Float, at(probe.AirLoss)},
		{"Loss", T::Float, at(probe.Loss)},
		{"Collision", T::Float, at(probe.Collision)},
		{"Gravity", T::Float, at(probe.Gravity)},
		{"Diffusion", T::Float, at(probe.Diffusion)},
		{"HotAir", T::Float, at(probe.HotAir)},
		{"Falldown", T::Integer, at(probe.Falldown)},
		{"Flammable", T::Integer, at(probe.Flammable)},
		{"Explosive", T::Integer, at(probe.Explosive)},
		{"Meltable", T::Integer, at(probe.Meltable)},
		{"Hardness", T::Integer, at(probe.Hardness)},
		{"Weight", T::Integer, at(probe.Weight)},
		{"Temperature", T::Float, at(probe.Temperature)},
		{"HeatConduct", T::UChar, at(probe.HeatConduct)},
		{"Description", T::String, at(probe.Description)},
		{"State", T::Char, at(probe.State)},
		{"Properties", T::Integer, at(probe.Properties)},
		{"LowPressure", T::Float, at(probe.LowPressure)},
		{"LowPressureTransition", T::Integer, at(probe.LowPressureTransition)},
		{"HighPressure", T::Float, at(probe.HighPressure)},
		{"HighPressureTransition", T::Integer, at(probe.HighPressureTransition)},
		{"LowTemperature", T::Float, at(probe.LowTemperature)},
		{"LowTemperatureTransition", T::Integer, at(probe.LowTemperatureTransition)},
		{"HighTemperature", T::Float, at(probe.HighTemperature)},
		{"HighTemperatureTransition", T::Integer, at(probe.HighTemperatureTransition)},
	};
}

// Mode bits are added to what the caller preset, and the glow outputs are written for gases alone,
// so the caller must initialise them all.
void Element::ApplyDefaultGraphics(int properties, int* pixelMode, int* colourR, int* colourG, int* colourB,
	int* glowA, int* glowR, int* glowG, int* glowB)
{
	if (properties & PROP_RADIOACTIVE)
		*pixelMode |= PMODE_GLOW;
	if (properties & TYPE_LIQUID)
		*pixelMode |= PMODE_BLUR;
	// Tested last, so that clearing PMODE also covers bits under that mask set by the tests above.
	// Halving is integer division: a red of 255 gives a glow of 127.
	if (properties & TYPE_GAS)
	{
		// Gases have no pixel of their own: they only tint the fire layer.
		*pixelMode &= ~PMODE;
		*pixelMode |= FIRE_BLEND | DECO_FIRE;
		*glowR = *colourR / 2;
		*glowG = *colourG / 2;
		*glowB = *colourB / 2;
		*glowA = 125;
	}
}

int Element::DefaultGraphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA,
	int* colourR, int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	(void)x, (void)y, (void)colourA;
	int properties = ren->sim->elements[MapType(p->type)].Properties;
	ApplyDefaultGraphics(properties, pixelMode, colourR, colourG, colourB, glowA, glowR, glowG, glowB);
	// The result may be reused because it depends on the type's properties and the preset colours,
	// not on this particle's life, temperature or position.
	return 1;
}

int Element::EmptyUpdate(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	return 0;
}
