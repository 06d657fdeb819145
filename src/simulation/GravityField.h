#pragma once
// Newtonian gravity over the cells of the grid. During a frame the particles and the gravity
// tools add mass to `mass`; once per frame `Exchange` hands that map to a worker thread, which
// convolves it with a 1/r^2 kernel through single-precision FFTs, and publishes the worker's last
// result. GRAVITY WALL cells shield the regions they enclose through `mask`.
//
// The published maps and the mass map are swapped with the worker's buffers, so their addresses
// change at every hand-over: whoever keeps pointers to them re-reads them after `Exchange`.

#include "simulation/SimulationConstants.h"

#include <condition_variable>
#include <mutex>
#include <thread>

typedef struct fftwf_plan_s* fftwf_plan;
typedef float fftwf_complex[2];

class GravityField
{
public:
	using FloatMap = float[YCELLS][XCELLS];

	// The padded grid of the convolution: twice the cells in both directions, so that mass near
	// one edge does not act across to the other.
	static constexpr int PADDED_WIDTH = 2 * XCELLS;             // 306
	static constexpr int PADDED_HEIGHT = 2 * YCELLS;            // 192
	static constexpr int SPECTRUM_WIDTH = PADDED_WIDTH / 2 + 1; // 154, a real-to-complex row

	// Worker side: its input, its results and the input of its previous pass.
	float (*lastMass)[XCELLS];
	float (*workerMass)[XCELLS];
	float (*workerX)[XCELLS];
	float (*workerY)[XCELLS];
	float (*workerMagnitude)[XCELLS];
	int changed; // the worker's last pass computed a new field; read under the lock

	// FFT state, built by the worker on its first pass with mass and kept until destruction.
	bool fftReady;
	float* paddedMass;
	float* paddedX;
	float* paddedY;
	fftwf_complex* kernelXSpectrum;
	fftwf_complex* kernelYSpectrum;
	fftwf_complex* massSpectrum;
	fftwf_complex* productX;
	fftwf_complex* productY;
	fftwf_plan massPlan;
	fftwf_plan xPlan;
	fftwf_plan yPlan;

	// Main side, read and written by the frame without locking.
	int mask[YCELLS][XCELLS];               // -1 where the field applies, 0 where it is shielded
	float (*mass)[XCELLS];                  // mass added during the current frame
	float (*magnitude)[XCELLS];             // published field
	float (*fieldY)[XCELLS];                // positive = down
	float (*fieldX)[XCELLS];                // positive = right
	const unsigned char (*wallMap)[XCELLS]; // the Simulation's, not owned
	bool enabled;                           // the worker is running

	explicit GravityField(const unsigned char (*wallMap)[XCELLS]);
	~GravityField();
	GravityField(const GravityField&) = delete;
	GravityField& operator=(const GravityField&) = delete;

	// Zeroes the published maps and the mass, and lifts every shield.
	void Clear();
	// Starts a fresh worker (stopping a running one first); the published maps start at zero.
	void Start();
	// Ends the worker after its current pass, if one runs; the published maps end at zero.
	void Stop();
	// The per-frame hand-over: publishes the worker's last field if it is idle, gives it this
	// frame's mass, masks the published field and clears the mass for the next frame.
	void Exchange();
	// Rebuilds `mask` from the wall map: cells cut off from the grid's border by GRAVITY WALL,
	// and those walls themselves, feel no field.
	void UpdateMask();

	// The worker's own steps. They run on the worker thread, or on the caller's thread while no
	// worker runs (benchmarks, tests).
	void SetupFft();
	void TeardownFft();
	// One worker pass: a new field from `workerMass` when it differs from the previous pass's
	// input. Returns the new value of `changed`.
	int WorkerPass();

private:
	friend class GravityFieldProbe; // tests drive the worker's hand-shake directly

	std::thread thread;
	std::mutex mutex;                  // guards ready, stop, changed as the exchange reads it, the swaps
	std::condition_variable condition; // wakes the worker
	int ready;                         // the worker has finished a pass and waits for a hand-over
	int stop;                          // the worker must end

	FloatMap maps[9]; // the storage behind the nine map pointers

	void Work();
	// Tells the main thread that a pass is done and its buffers may be swapped.
	void ReportPass();
	// Sleeps until the main thread has handed over new mass (true) or asked the worker to end
	// (false), however early either happened.
	bool WaitForHandOver();
	void ZeroPublished();
	void Convolve();
};
