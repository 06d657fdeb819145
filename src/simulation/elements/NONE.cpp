/*
 * Defines the empty element, which the menu offers as an eraser, and draws its icon by hand. The
 * constructor hands iconGen to the element as a function pointer, and the icon is built only when
 * that pointer is called.
 */
#include "simulation/elements/ElementClasses.h"

#include "graphics/PixelBuffer.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_NONE::Element_NONE()
{
	Identifier = "DEFAULT_PT_NONE";
	Name = "";
	Colour = 0x000000;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Erases particles.";

	State = ST_NONE;
	Properties = 0;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
	IconGenerator = &Element_NONE::iconGen;
}

// The buffer comes from new and no pointer to it is kept here, so it passes to the caller.
PixelBuffer* Element_NONE::iconGen(int, int width, int height)
{
	auto* icon = new PixelBuffer(width, height);
	auto plot = [icon](int x, int y) {
		// The strokes use fixed columns that do not scale with the size: at width 16 and i = 3,
		// column 20 - i is 17, outside the row.
		if (x >= 0 && x < icon->width && y >= 0 && y < icon->height)
			icon->pixels[y * icon->width + x] = 0xFE0000;
	};
	// A red cross, two pixels thick, on black.
	for (int i = 3; i < (width - 4) / 2; ++i)
	{
		// At width 26, i runs from 3 to 10: one stroke goes from columns 9-10 to 16-17, the other
		// the opposite way.
		plot(i + 6, i);
		plot(i + 7, i);
		plot(19 - i, i);
		plot(20 - i, i);
	}
	return icon;
}
