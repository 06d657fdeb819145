#pragma once
// Tools that act on the world at one pixel with a strength instead of painting matter:
// heating, cooling, removing and adding air pressure, and adding positive or negative gravity
// mass. The Simulation owns the list; the tool number is the position in it.

#include <string>
#include <vector>

class Simulation;
struct Particle;

class SimTool
{
public:
	std::string Identifier;
	std::string Name;
	int Colour; // 0xRRGGBB
	std::string Description;

	SimTool();
	virtual ~SimTool() = default;

	// Acts on the particle at (x, y), null when there is none, or on its cell.
	virtual int Perform(Simulation* sim, Particle* particle, int x, int y, float strength);
};

class Tool_Heat : public SimTool
{
public:
	Tool_Heat();
	int Perform(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};

class Tool_Cool : public SimTool
{
public:
	Tool_Cool();
	int Perform(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};

class Tool_Vac : public SimTool
{
public:
	Tool_Vac();
	int Perform(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};

class Tool_Air : public SimTool
{
public:
	Tool_Air();
	int Perform(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};

class Tool_Grav : public SimTool
{
public:
	Tool_Grav();
	int Perform(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};

class Tool_NGrv : public SimTool
{
public:
	Tool_NGrv();
	int Perform(Simulation* sim, Particle* particle, int x, int y, float strength) override;
};

// The six tools, newly allocated, in tool-number order; the caller owns them.
std::vector<SimTool*> GetTools();
