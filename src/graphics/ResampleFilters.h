#pragma once
// The reconstruction filters of the image resampler, looked up by name. Each is a function of
// the signed distance from the sample centre, zero outside its support.

struct ResampleFilter
{
	char name[32];
	float (*function)(float x);
	float support; // the filter is 0 for |x| at or beyond this
};

constexpr int RESAMPLE_FILTER_COUNT = 16;
extern const ResampleFilter ResampleFilterTable[RESAMPLE_FILTER_COUNT];

// The row of the table with exactly this name, or null.
const ResampleFilter* FindResampleFilter(const char* name);
