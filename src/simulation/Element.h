#pragma once
// The record that describes one material: identity and menu placement, motion, heat
// conduction, the four transitions, property bits, and three optional callbacks. Behaviour is
// data: the simulation reads the fields and calls the function pointers. The built-in elements
// are classes derived from Element whose constructors fill the fields; they add no fields, so
// the Simulation keeps its 256 records by value.

#include "simulation/PropertyDescriptor.h"
#include "simulation/SimulationConstants.h"

#include <vector>

class Simulation;
class RendererBase;
class PixelBuffer;
struct Particle;

// State of matter (Element::State).
constexpr signed char ST_NONE = 0;
constexpr signed char ST_SOLID = 1;
constexpr signed char ST_LIQUID = 2;
constexpr signed char ST_GAS = 3;

// Bits of Element::Properties; the names are also the scripting constants.
constexpr int TYPE_PART = 0x1;
constexpr int TYPE_LIQUID = 0x2;
constexpr int TYPE_SOLID = 0x4;
constexpr int TYPE_GAS = 0x8;
constexpr int TYPE_ENERGY = 0x10;
constexpr int PROP_CONDUCTS = 0x20;
constexpr int PROP_BLACK = 0x40;
constexpr int PROP_NEUTPENETRATE = 0x80;
constexpr int PROP_NEUTABSORB = 0x100;
constexpr int PROP_NEUTPASS = 0x200;
constexpr int PROP_DEADLY = 0x400;
constexpr int PROP_HOT_GLOW = 0x800;
constexpr int PROP_LIFE = 0x1000;
constexpr int PROP_RADIOACTIVE = 0x2000;
constexpr int PROP_LIFE_DEC = 0x4000;
constexpr int PROP_LIFE_KILL = 0x8000;
constexpr int PROP_LIFE_KILL_DEC = 0x10000;
constexpr int PROP_SPARKSETTLE = 0x20000;
constexpr int PROP_NOAMBHEAT = 0x40000;

// Transition targets: negative means none, 0 removes the particle, 1..255 is an element, and
// PT_NUM is a rule worked out in code for a few elements.
constexpr int NO_TRANSITION = -1;

// Behaviour per frame. A nonzero result means the particle was removed or changed and the
// rest of its step this frame is skipped.
using UpdateFunction = int (*)(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES]);
// Appearance. The outputs arrive preset by the renderer; a nonzero result lets the renderer
// reuse the outcome for every particle of the element.
using GraphicsFunction = int (*)(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA,
	int* colourR, int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
// Menu icon maker: a new image owned by the caller.
using IconFunction = PixelBuffer* (*)(int, int width, int height);

class Element
{
public:
	const char* Identifier;
	const char* Name;
	int Colour;
	float Advection;
	float AirDrag;
	float AirLoss;
	float Loss;
	float Collision;
	float Gravity;
	float Diffusion;
	float HotAir;
	int Falldown; // 0 moves freely, 1 powder, 2 liquid
	int Flammable;
	int Explosive;
	int Meltable;
	int Hardness;
	int MenuVisible;
	int Enabled;
	int Weight;
	int MenuSection;
	float Temperature;
	unsigned char HeatConduct;
	const char* Description;
	signed char State;
	int Properties;
	UpdateFunction Update;
	GraphicsFunction Graphics;
	IconFunction IconGenerator;
	float HighPressure;
	int HighPressureTransition;
	float LowPressure;
	int LowPressureTransition;
	float HighTemperature;
	int HighTemperatureTransition;
	float LowTemperature;
	int LowTemperatureTransition;

	Element();
	Element(const Element&) = default; // text pointers are shared, not duplicated
	Element& operator=(const Element&) = default;
	virtual ~Element() = default;

	// The 32 named fields in their fixed order ("Color" is a second name of "Colour").
	static std::vector<PropertyDescriptor> GetProperties();

	// The appearance of elements without a graphics callback of their own: it reads the
	// element's property bits through the renderer's simulation.
	static int DefaultGraphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA,
		int* colourR, int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The update of elements whose particles must run the update step but do nothing in it:
	// returns 0 and changes nothing, so the particle still moves as if it had no update.
	static int EmptyUpdate(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
		Particle* parts, int pmap[YRES][XRES]);
	// The default appearance for the given property bits; always cacheable.
	static void ApplyDefaultGraphics(int properties, int* pixelMode, int* colourR, int* colourG, int* colourB,
		int* glowA, int* glowR, int* glowG, int* glowB);

	// The reactions run for every particle instead of heat exchange while heat simulation is
	// off (boiling, freezing and condensing by contact, and a few pressure changes). Always 0.
	static int LegacyUpdate(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
		Particle* parts, int pmap[YRES][XRES]);
};
