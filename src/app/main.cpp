// Quarzel's entry point. Until the window exists the program announces itself and exits.
#include "common/Version.h"

#include <cstdio>

int main()
{
	std::printf("%s %d.%d (build %d)\n", version::ProductName, version::Major, version::Minor, version::Build);
	return 0;
}
