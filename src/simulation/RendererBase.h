#pragma once
// What of a renderer an element's graphics callback may read and write. The Renderer of the
// graphics library derives from this class and fills it; keeping it here lets the element
// files draw without the simulation library depending on the renderer.

#include "simulation/SimulationConstants.h"

class Simulation;

// The outcome of one element's graphics callback, kept when the callback says it depends on
// the element alone.
struct GraphicsCacheEntry
{
	int ready;
	int pixelMode;
	int colourA, colourR, colourG, colourB;
	int fireA, fireR, fireG, fireB;
};

class RendererBase
{
public:
	// Colour ramps of FIRE and PLSM: 200 red, green, blue byte triples each.
	static constexpr int GradientSize = 200;
	unsigned char flameGradient[GradientSize * 3] = {};
	unsigned char plasmaGradient[GradientSize * 3] = {};
	int decorations = 1;       // decoration colours are drawn
	Simulation* sim = nullptr; // the simulation drawn, not owned
	GraphicsCacheEntry graphicsCache[PT_NUM] = {};

	RendererBase() = default;
	RendererBase(const RendererBase&) = delete;
	RendererBase& operator=(const RendererBase&) = delete;
	virtual ~RendererBase() = default;
};
