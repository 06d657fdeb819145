#pragma once
// Latent heat per element number; the Simulation keeps a copy that nothing reads.

#include <vector>

std::vector<int> GetLatentHeats();
