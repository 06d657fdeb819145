#include "simulation/LatentHeat.h"

#include "simulation/SimulationConstants.h"

std::vector<int> GetLatentHeats()
{
	std::vector<int> heats(PT_NUM, 0);
	heats[2] = 7500;  // WATR
	heats[13] = 1095; // ICEI
	heats[14] = 919;  // METL
	heats[16] = 1095; // SNOW
	heats[25] = 7500; // DSTW
	heats[27] = 7500; // SLTW
	heats[82] = 7500; // CBNW
	return heats;
}
