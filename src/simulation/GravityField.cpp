// The gravity field: worker thread, FFT convolution, the per-frame exchange and the shield mask.
//
// [SECTION] Construction and life of the worker
// [SECTION] Exchange
// [SECTION] FFT set-up and the worker pass
// [SECTION] Shield mask

#include "simulation/GravityField.h"

#include "common/MathUtil.h"
#include "simulation/Walls.h"

#include <fftw3.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

// Only executing a plan is thread-safe in FFTW; planning, destroying plans and FFTW's
// allocator share global state. Two simulations may run their gravity workers at once.
std::mutex& FftwPlannerMutex()
{
	static std::mutex mutex;
	return mutex;
}

// The gravitational constant of the field, scaled for the cell grid.
constexpr float GRAVITY_CONSTANT = -1.1357911e-5f;
static_assert(std::bit_cast<unsigned int>(GRAVITY_CONSTANT) == 0xB73E8DDBu);

constexpr int PADDED_POINTS = GravityField::PADDED_WIDTH * GravityField::PADDED_HEIGHT;
constexpr int SPECTRUM_POINTS = GravityField::SPECTRUM_WIDTH * GravityField::PADDED_HEIGHT;

void ZeroMap(float (*map)[XCELLS])
{
	std::memset(map, 0, sizeof(float) * XCELLS * YCELLS);
}

} // namespace

// [SECTION] Construction and life of the worker

GravityField::GravityField(const unsigned char (*wallMap)[XCELLS])
    : changed(0), fftReady(false), paddedMass(nullptr), paddedX(nullptr), paddedY(nullptr), kernelXSpectrum(nullptr),
      kernelYSpectrum(nullptr), massSpectrum(nullptr), productX(nullptr), productY(nullptr), massPlan(nullptr),
      xPlan(nullptr), yPlan(nullptr), wallMap(wallMap), enabled(false), ready(0), stop(0)
{
	std::memset(maps, 0, sizeof(maps));
	std::memset(mask, 0, sizeof(mask));
	lastMass = maps[0];
	workerMass = maps[1];
	workerX = maps[2];
	workerY = maps[3];
	workerMagnitude = maps[4];
	mass = maps[5];
	magnitude = maps[6];
	fieldY = maps[7];
	fieldX = maps[8];
}

GravityField::~GravityField()
{
	Stop();
	TeardownFft();
}

void GravityField::ZeroPublished()
{
	ZeroMap(fieldX);
	ZeroMap(fieldY);
	ZeroMap(magnitude);
	ZeroMap(mass);
}

void GravityField::Clear()
{
	ZeroPublished();
	for (auto& row : mask)
		for (int& cell : row)
			cell = -1;
}

void GravityField::Start()
{
	if (enabled)
		Stop();
	// No worker runs here, so the flags need no lock yet; the thread's start publishes them.
	stop = 0;
	ready = 0;
	thread = std::thread(&GravityField::Work, this);
	enabled = true;
	ZeroPublished();
}

void GravityField::Stop()
{
	if (enabled)
	{
		{
			std::lock_guard<std::mutex> lock(mutex);
			stop = 1;
		}
		condition.notify_one();
		// A caller may switch the field on by hand, with no worker behind it (the tests feel
		// a fixed field that way).
		if (thread.joinable())
			thread.join();
		enabled = false;
	}
	ZeroPublished();
}

// The worker computes a pass, reports it with `ready` and sleeps until the main thread has taken
// the result and handed over new mass (`ready` back to 0) or asks it to end. The main thread may
// act at any moment, also between the report and the wait, so the wait tests both flags under
// the lock before it sleeps and again after every wake-up.
void GravityField::Work()
{
	ZeroMap(lastMass);
	ZeroMap(workerMass);
	ZeroMap(workerY);
	ZeroMap(workerX);
	ZeroMap(workerMagnitude);
	do
	{
		WorkerPass();
		ReportPass();
	} while (WaitForHandOver());
}

void GravityField::ReportPass()
{
	std::lock_guard<std::mutex> lock(mutex);
	ready = 1;
}

bool GravityField::WaitForHandOver()
{
	std::unique_lock<std::mutex> lock(mutex);
	condition.wait(lock, [this] { return stop || !ready; });
	return !stop;
}

// [SECTION] Exchange

void GravityField::Exchange()
{
	if (!enabled)
		return;
	bool handedOver = false;
	{
		std::lock_guard<std::mutex> lock(mutex);
		if (ready)
		{
			if (changed)
			{
				std::swap(fieldX, workerX);
				std::swap(fieldY, workerY);
				std::swap(magnitude, workerMagnitude);
			}
			std::swap(mass, workerMass);
			ready = 0;
			handedOver = true;
		}
	}
	if (handedOver)
		condition.notify_one();

	constexpr int mapBytes = sizeof(float) * XCELLS * YCELLS;
	static_assert(sizeof(mask) == mapBytes);
	auto maskBytes = reinterpret_cast<const unsigned char*>(mask);
	MaskedAnd(reinterpret_cast<unsigned char*>(fieldX), maskBytes, mapBytes, mapBytes);
	MaskedAnd(reinterpret_cast<unsigned char*>(fieldY), maskBytes, mapBytes, mapBytes);
	// A frame's mass reaches the worker only if it was idle at this hand-over; otherwise it is
	// dropped, so a well lasts only while mass keeps being added.
	ZeroMap(mass);
}

// [SECTION] FFT set-up and the worker pass

void GravityField::SetupFft()
{
	float* kernelX;
	float* kernelY;
	fftwf_plan kernelXPlan, kernelYPlan;
	{
		std::lock_guard<std::mutex> lock(FftwPlannerMutex());
		kernelX = fftwf_alloc_real(PADDED_POINTS);
		kernelY = fftwf_alloc_real(PADDED_POINTS);
		paddedMass = fftwf_alloc_real(PADDED_POINTS);
		paddedX = fftwf_alloc_real(PADDED_POINTS);
		paddedY = fftwf_alloc_real(PADDED_POINTS);
		kernelXSpectrum = fftwf_alloc_complex(SPECTRUM_POINTS);
		kernelYSpectrum = fftwf_alloc_complex(SPECTRUM_POINTS);
		massSpectrum = fftwf_alloc_complex(SPECTRUM_POINTS);
		productX = fftwf_alloc_complex(SPECTRUM_POINTS);
		productY = fftwf_alloc_complex(SPECTRUM_POINTS);
		// Planning may scribble over the arrays, so they are filled only afterwards.
		kernelXPlan = fftwf_plan_dft_r2c_2d(PADDED_HEIGHT, PADDED_WIDTH, kernelX, kernelXSpectrum, 0);
		kernelYPlan = fftwf_plan_dft_r2c_2d(PADDED_HEIGHT, PADDED_WIDTH, kernelY, kernelYSpectrum, 0);
		massPlan = fftwf_plan_dft_r2c_2d(PADDED_HEIGHT, PADDED_WIDTH, paddedMass, massSpectrum, 0);
		xPlan = fftwf_plan_dft_c2r_2d(PADDED_HEIGHT, PADDED_WIDTH, productX, paddedX, 0);
		yPlan = fftwf_plan_dft_c2r_2d(PADDED_HEIGHT, PADDED_WIDTH, productY, paddedY, 0);
	}

	for (int y = 0; y < PADDED_HEIGHT; ++y)
		for (int x = 0; x < PADDED_WIDTH; ++x)
		{
			float& kx = kernelX[y * PADDED_WIDTH + x];
			float& ky = kernelY[y * PADDED_WIDTH + x];
			if (x == XCELLS && y == YCELLS)
			{
				kx = 0.0f;
				ky = 0.0f;
				continue;
			}
			int dx = x - XCELLS;
			int dy = y - YCELLS;
			float distanceSquared = static_cast<float>(static_cast<double>(dx * dx) + static_cast<double>(dy * dy));
			float distance = std::sqrt(distanceSquared);
			float distanceCubed = static_cast<float>(static_cast<double>(distance) * distance * distance);
			float inverse = 1.0f / distanceCubed;
			kx = static_cast<float>(dx) * GRAVITY_CONSTANT * inverse;
			ky = static_cast<float>(dy) * GRAVITY_CONSTANT * inverse;
		}

	fftwf_execute(kernelXPlan);
	fftwf_execute(kernelYPlan);
	{
		std::lock_guard<std::mutex> lock(FftwPlannerMutex());
		fftwf_destroy_plan(kernelXPlan);
		fftwf_destroy_plan(kernelYPlan);
		fftwf_free(kernelX);
		fftwf_free(kernelY);
	}
	std::memset(paddedMass, 0, sizeof(float) * PADDED_POINTS);
	fftReady = true;
}

void GravityField::TeardownFft()
{
	if (!fftReady)
		return;
	std::lock_guard<std::mutex> lock(FftwPlannerMutex());
	fftwf_destroy_plan(massPlan);
	fftwf_destroy_plan(xPlan);
	fftwf_destroy_plan(yPlan);
	for (float* array : {paddedMass, paddedX, paddedY})
		fftwf_free(array);
	for (fftwf_complex* array : {kernelXSpectrum, kernelYSpectrum, massSpectrum, productX, productY})
		fftwf_free(array);
	paddedMass = paddedX = paddedY = nullptr;
	kernelXSpectrum = kernelYSpectrum = massSpectrum = productX = productY = nullptr;
	massPlan = xPlan = yPlan = nullptr;
	fftReady = false;
}

int GravityField::WorkerPass()
{
	// Exact comparison: any change, however small, gives a new field.
	changed = std::memcmp(workerMass, lastMass, sizeof(float) * XCELLS * YCELLS) != 0;
	if (changed)
	{
		if (!fftReady)
			SetupFft();
		Convolve();
	}
	std::memcpy(lastMass, workerMass, sizeof(float) * XCELLS * YCELLS);
	return changed;
}

void GravityField::Convolve()
{
	for (int y = 0; y < YCELLS; ++y)
		std::memcpy(&paddedMass[(YCELLS + y) * PADDED_WIDTH + XCELLS], workerMass[y], sizeof(float) * XCELLS);
	fftwf_execute(massPlan);
	for (int k = 0; k < SPECTRUM_POINTS; ++k)
	{
		float massRe = massSpectrum[k][0], massIm = massSpectrum[k][1];
		float kxRe = kernelXSpectrum[k][0], kxIm = kernelXSpectrum[k][1];
		float kyRe = kernelYSpectrum[k][0], kyIm = kernelYSpectrum[k][1];
		productX[k][0] = kxRe * massRe - kxIm * massIm;
		productX[k][1] = kxRe * massIm + kxIm * massRe;
		productY[k][0] = kyRe * massRe - kyIm * massIm;
		productY[k][1] = kyRe * massIm + kyIm * massRe;
	}
	// The inverse transforms are not normalised: the factor of the padded size is part of the
	// field's constant.
	fftwf_execute(xPlan);
	fftwf_execute(yPlan);
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			float gx = paddedX[y * PADDED_WIDTH + x];
			float gy = paddedY[y * PADDED_WIDTH + x];
			workerX[y][x] = gx;
			workerY[y][x] = gy;
			workerMagnitude[y][x] = std::sqrt(gx * gx + gy * gy);
		}
}

// [SECTION] Shield mask

// A cell feels the field when it can reach the grid's border through cells that are not
// GRAVITY WALL, moving across and down (not diagonally). The fill is a scanline fill over an
// explicit stack, so a large or winding open area costs heap, not call stack.
void GravityField::UpdateMask()
{
	struct Seed
	{
		short x, y;
	};
	static_assert(XCELLS < 32768 && YCELLS < 32768);

	std::vector<unsigned char> visited(XCELLS * YCELLS, 0);
	std::vector<int> region(XCELLS * YCELLS, -1); // region number of each open cell
	std::vector<unsigned char> regionTouchesEdge;
	std::vector<Seed> stack;
	stack.reserve(XCELLS * YCELLS);

	auto open = [&](int x, int y) { return wallMap[y][x] != WL_GRAV && !visited[y * XCELLS + x]; };

	for (int startX = 0; startX < XCELLS; ++startX)
		for (int startY = 0; startY < YCELLS; ++startY)
		{
			if (!open(startX, startY))
				continue;
			int regionNumber = static_cast<int>(regionTouchesEdge.size());
			regionTouchesEdge.push_back(0);
			stack.push_back({static_cast<short>(startX), static_cast<short>(startY)});
			while (!stack.empty())
			{
				Seed seed = stack.back();
				stack.pop_back();
				int y = seed.y;
				if (!open(seed.x, y))
					continue; // reached through another span since it was pushed
				int x1 = seed.x, x2 = seed.x;
				while (x1 > 0 && open(x1 - 1, y))
					--x1;
				while (x2 < XCELLS - 1 && open(x2 + 1, y))
					++x2;
				// The whole span is tested against the border, so a region open to any side of
				// the grid counts as open.
				if (x1 == 0 || x2 == XCELLS - 1 || y == 0 || y == YCELLS - 1)
					regionTouchesEdge[regionNumber] = 1;
				for (int x = x1; x <= x2; ++x)
				{
					visited[y * XCELLS + x] = 1;
					region[y * XCELLS + x] = regionNumber;
				}
				for (int ny : {y + 1, y - 1})
				{
					if (ny < 0 || ny >= YCELLS)
						continue;
					for (int x = x1; x <= x2; ++x)
						if (open(x, ny) && (x == x1 || !open(x - 1, ny)))
							stack.push_back({static_cast<short>(x), static_cast<short>(ny)});
				}
			}
		}

	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			int regionNumber = region[y * XCELLS + x];
			mask[y][x] = regionNumber >= 0 && regionTouchesEdge[regionNumber] ? -1 : 0;
		}
}
