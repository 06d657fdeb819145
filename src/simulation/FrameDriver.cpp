// The frame driver: air and gravity fields, the map rebuild (ParticleMaps.cpp) that keeps the
// maps, the counts and the free list true to the particle array (also while paused, so that
// the screen and the tools always see matching maps), the electricity decay and the
// air-blocking maps, then the particle update.

#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

#include <cmath>

void Simulation::StepFrame()
{
	const bool running = paused == 0 || framesToStep != 0;
	if (running)
	{
		air->Update();
		if (ambientHeat)
			air->UpdateHeat();
		if (gravity->enabled)
		{
			gravity->Exchange();
			// The exchange swaps the buffers behind the published field.
			gravityX = gravity->fieldX;
			gravityY = gravity->fieldY;
			gravityMagnitude = gravity->magnitude;
			gravityMass = gravity->mass;
		}
		if (gravityWallChanged)
		{
			gravity->UpdateMask();
			gravityWallChanged = false;
		}
		if (empFlash > 0)
			empFlash = empFlash - empFlash / 25 - 2;
		if (empFlash < 0)
			empFlash = 0;
	}

	sandColour = static_cast<int>(std::sin(sandColourPhase * 0.017453292) * 20);
	sandColourPhase = sandColourPhase % 360 + 1;
	if (!running)
	{
		RebuildParticleMaps();
		return;
	}
	// Nothing from here to the particle passes changes a particle, so they may use what the
	// rebuild saw.
	if (surveyedPasses)
		RebuildParticleMapsAndSurvey();
	else
		RebuildParticleMaps();
	for (auto& row : electricityMap)
		for (unsigned char& electricity : row)
			if (electricity > 0)
				--electricity;
	air->UpdateBlockMaps();
	UpdateParticles(surveyedPasses ? &mapSurvey : nullptr);
	if (framesToStep != 0)
		--framesToStep;
}
