// Soap bubbles. Soap that feels the air pressure move becomes active, and active particles
// link into chains (the bubble's skin) through tmp (next) and tmp2 (previous), with ctype
// bit 1 marking a next link and bit 2 a previous one. The chains pull their particles to
// spacing, take in loose active soap, merge when they touch and break against matter.
//
// The links are particle indices that saves, tools and scripts can set to anything, and that
// a slot freed without a proper kill leaves behind; a link is followed only when it names a
// soap particle that links back, and a link that does not is dropped.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_SOAP::Element_SOAP()
{
	Identifier = "DEFAULT_PT_SOAP";
	Name = "SOAP";
	Colour = 0xF5F5DC;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 35;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Soap. Creates bubbles.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = -1.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_SOAP::update;
	Graphics = &Element_SOAP::graphics;
}

namespace
{
constexpr int SOAP_ACTIVE = 1;
constexpr int SOAP_NEXT = 2;     // tmp names the next particle
constexpr int SOAP_PREVIOUS = 4; // tmp2 names the previous particle

bool IsSoap(const Simulation* sim, int j)
{
	return j >= 0 && j < PARTICLE_CAPACITY && sim->particles[j].type == PT_SOAP;
}
} // namespace

int Element_SOAP::nextLink(const Simulation* sim, int i)
{
	const Particle& self = sim->particles[i];
	if (!(self.ctype & SOAP_NEXT) || !IsSoap(sim, self.tmp))
		return -1;
	const Particle& next = sim->particles[self.tmp];
	return (next.ctype & SOAP_PREVIOUS) && next.tmp2 == i ? self.tmp : -1;
}

int Element_SOAP::previousLink(const Simulation* sim, int i)
{
	const Particle& self = sim->particles[i];
	if (!(self.ctype & SOAP_PREVIOUS) || !IsSoap(sim, self.tmp2))
		return -1;
	const Particle& previous = sim->particles[self.tmp2];
	return (previous.ctype & SOAP_NEXT) && previous.tmp == i ? self.tmp2 : -1;
}

void Element_SOAP::attach(Particle* parts, int a, int b)
{
	Particle& first = parts[a];
	Particle& second = parts[b];
	if (!(second.ctype & SOAP_PREVIOUS))
	{
		first.ctype |= SOAP_NEXT;
		first.tmp = b;
		second.ctype |= SOAP_PREVIOUS;
		second.tmp2 = a;
	}
	else if (!(second.ctype & SOAP_NEXT))
	{
		first.ctype |= SOAP_PREVIOUS;
		first.tmp2 = b;
		second.ctype |= SOAP_NEXT;
		second.tmp = a;
	}
}

int Element_SOAP::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	if ((self.ctype & SOAP_NEXT) && nextLink(sim, i) < 0)
		self.ctype &= ~SOAP_NEXT;
	if ((self.ctype & SOAP_PREVIOUS) && previousLink(sim, i) < 0)
		self.ctype &= ~SOAP_PREVIOUS;

	if (!(self.ctype & SOAP_ACTIVE))
	{
		float pressure = sim->airPressure[y / CELL][x / CELL];
		if (pressure > 0.5f || pressure < -0.5f)
		{
			// Plain soap can still hold a link (a particle that fell back took a partner in the
			// same update): release its partners properly, so they do not keep a link to it.
			sim->DetachLinkedParticle(i);
			self.ctype = SOAP_ACTIVE;
			self.life = 10;
		}
		// Soap and oil move together.
		for (int rx = -2; rx <= 2; rx++)
		{
			for (int ry = -2; ry <= 2; ry++)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int r = pmap[ny][nx];
				if (!r || MapType(r) != PT_OIL)
					continue;
				Particle& oil = parts[MapIndex(r)];
				self.vx = self.vx * 0.5f;
				self.vy = (self.vy - 0.1f) * 0.5f;
				float vx = (oil.vx + self.vx) * 0.5f;
				float vy = (oil.vy + self.vy) * 0.5f;
				self.vx = oil.vx = vx;
				self.vy = oil.vy = vy;
			}
		}
	}
	else
	{
		updateActive(sim, i, x, y, parts, pmap);
	}

	// Soap washes the decoration off what it touches.
	for (int rx = -2; rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r || MapType(r) == PT_SOAP)
				continue;
			unsigned int& colour = parts[MapIndex(r)].dcolour;
			unsigned int washed = 0;
			for (int shift = 0; shift < 32; shift += 8)
				washed |= unsigned(float((colour >> shift) & 0xFF) * 0.85f) << shift;
			colour = washed;
		}
	}
	return 0;
}

void Element_SOAP::updateActive(Simulation* sim, int i, int x, int y, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	if (self.temp > 0.0f)
	{
		if (self.life <= 0)
		{
			int links = self.ctype & (SOAP_NEXT | SOAP_PREVIOUS);
			if (links == SOAP_NEXT)
				sim->DetachLinkedParticle(self.tmp);
			else if (links == SOAP_PREVIOUS)
				sim->DetachLinkedParticle(self.tmp2);
			if (links != (SOAP_NEXT | SOAP_PREVIOUS))
				self.ctype = 0;
			else
			{
				// A loop of two holds nothing: it opens.
				const Particle& next = parts[self.tmp];
				if ((next.ctype & (SOAP_NEXT | SOAP_PREVIOUS)) == (SOAP_NEXT | SOAP_PREVIOUS) && next.tmp == i)
					sim->DetachLinkedParticle(i);
			}
		}
		// Bubbles drift up and are damped.
		self.vy = (self.vy - 0.1f) * 0.5f;
		self.vx = self.vx * 0.5f;
	}

	if (!(self.ctype & SOAP_NEXT))
	{
		// A free end takes the first active soap around it that has no previous particle.
		for (int rx = -2; rx <= 2 && !(self.ctype & SOAP_NEXT); rx++)
		{
			for (int ry = -2; ry <= 2 && !(self.ctype & SOAP_NEXT); ry++)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int r = pmap[ny][nx];
				if (!r)
					continue;
				int n = MapIndex(r);
				const Particle& other = parts[n];
				if (other.type == PT_SOAP && (other.ctype & SOAP_ACTIVE) && !(other.ctype & SOAP_PREVIOUS))
					attach(parts, i, n);
			}
		}
	}
	else if (self.life <= 0)
	{
		// The skin breaks against walls and matter, takes in loose active soap, and joins the
		// skins it touches. Once it has broken here it has no next particle left to join.
		for (int rx = -2; rx <= 2 && (self.ctype & SOAP_NEXT); rx++)
		{
			for (int ry = -2; ry <= 2 && (self.ctype & SOAP_NEXT); ry++)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int r = pmap[ny][nx];
				bool wall = sim->wallMap[ny / CELL][nx / CELL] != 0;
				if (!r && !wall)
					continue;
				int n = r ? MapIndex(r) : -1;
				int otherType = r ? parts[n].type : 0;
				if ((self.temp > 0.0f && wall) ||
					(r && sim->elements[otherType].State != ST_GAS && otherType != PT_SOAP && otherType != PT_GLAS))
				{
					sim->DetachLinkedParticle(i);
					continue;
				}
				if (otherType != PT_SOAP)
					continue;
				Particle& other = parts[n];
				int oldNext = self.tmp;
				if (other.ctype == SOAP_ACTIVE)
				{
					// Splice the loose particle in after this one.
					other.tmp2 = i;
					other.tmp = oldNext;
					parts[oldNext].tmp2 = n;
					self.tmp = n;
					other.ctype = SOAP_ACTIVE | SOAP_NEXT | SOAP_PREVIOUS;
				}
				else if (other.ctype == (SOAP_ACTIVE | SOAP_NEXT | SOAP_PREVIOUS) && n != self.tmp &&
					n != previousLink(sim, i))
				{
					// Exchange the successors of this particle and of the other's predecessor:
					// two skins become one, and a skin that touches itself splits in two.
					int otherPrevious = previousLink(sim, n);
					if (otherPrevious < 0)
						continue;
					parts[otherPrevious].tmp = oldNext;
					parts[oldNext].tmp2 = otherPrevious;
					other.tmp2 = i;
					self.tmp = n;
				}
			}
		}
	}

	int next = nextLink(sim, i);
	if (next < 0)
		return;
	// Springs: neighbours in the chain keep 3 pixels apart, particles two links apart 9.
	Particle& n = parts[next];
	float dx = self.x - n.x;
	float dy = self.y - n.y;
	float pull = 9.0f / (dx * dx + dy * dy + 9.0f) - 0.5f;
	n.vx -= pull * dx;
	n.vy -= pull * dy;
	self.vx += pull * dx;
	self.vy += pull * dy;
	if (!(n.ctype & SOAP_ACTIVE))
		return;
	int afterNext = nextLink(sim, next);
	if (afterNext < 0 || !(parts[afterNext].ctype & SOAP_ACTIVE))
		return;
	int third = nextLink(sim, afterNext);
	if (third < 0)
		return;
	Particle& q = parts[third];
	dx = q.x - n.x;
	dy = q.y - n.y;
	pull = 81.0f / (dx * dx + dy * dy + 81.0f) - 0.5f;
	n.vx -= 0.5f * pull * dx;
	n.vy -= 0.5f * pull * dy;
	q.vx += 0.5f * pull * dx;
	q.vy += 0.5f * pull * dy;
}

// The renderer draws the links of the chain.
int Element_SOAP::graphics(
	RendererBase*, Particle*, int, int, int* pixelMode, int*, int*, int*, int*, int*, int*, int*, int*)
{
	*pixelMode |= EFFECT_LINES;
	return 1;
}
