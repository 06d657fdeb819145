/*
 * Describes the particle record as data, pairing field names with a value type and a byte offset
 * into the struct.
 */
#include "simulation/Particle.h"

#include <cstddef>

std::vector<PropertyDescriptor> Particle::GetProperties()
{
	// Take offsets from the entry, not its index: aux1 and aux2 are left out, so flags is entry 8
	// but starts at byte 40.
	return {
		{"type", PropertyType::ParticleType, offsetof(Particle, type)},
		{"life", PropertyType::ParticleType, offsetof(Particle, life)},
		{"ctype", PropertyType::ParticleType, offsetof(Particle, ctype)},
		{"x", PropertyType::Float, offsetof(Particle, x)},
		{"y", PropertyType::Float, offsetof(Particle, y)},
		{"vx", PropertyType::Float, offsetof(Particle, vx)},
		{"vy", PropertyType::Float, offsetof(Particle, vy)},
		{"temp", PropertyType::Float, offsetof(Particle, temp)},
		{"flags", PropertyType::UInteger, offsetof(Particle, flags)},
		{"tmp", PropertyType::Integer, offsetof(Particle, tmp)},
		{"tmp2", PropertyType::Integer, offsetof(Particle, tmp2)},
		{"dcolour", PropertyType::UInteger, offsetof(Particle, dcolour)},
	};
}
