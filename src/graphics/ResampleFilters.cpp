// The sixteen reconstruction filters of the image resampler. The windowed filters work in
// double precision and are built from a few shared pieces (sinc, the Blackman window, the
// Mitchell-Netravali cubics, a Kaiser window); their float constants are the float values of
// 1/3, 1/6 and so on, kept as floats so that every build gives the same kernels.

#include "graphics/ResampleFilters.h"

#include <cmath>
#include <cstring>

namespace
{

constexpr double PI = 3.141592653589793;

// Windowed results this small are noise from the window's tails and are dropped, so that a
// contributor list does not fill with negligible weights.
constexpr double CUT_BELOW = double(0.0000125f); // 1.249999968422344e-05

double Cut(double value)
{
	return std::fabs(value) < CUT_BELOW ? 0.0 : value;
}

double Sinc(double v)
{
	double a = v * PI;
	if (std::fabs(a) < 0.01)
		return 1.0 + a * a * (a * a * 0.008333333333333333 - 0.16666666666666666);
	return std::sin(a) / a;
}

double BlackmanWindow(double u)
{
	return 0.4265907108783722 + 0.49656063318252563 * std::cos(PI * u) + 0.07684867084026337 * std::cos(2.0 * PI * u);
}

double Lanczos(double t, double lobes, float inverseLobes)
{
	if (t >= lobes)
		return 0.0;
	return Cut(Sinc(t) * Sinc(t * double(inverseLobes)));
}

double MitchellNetravali(double t, double b, double c)
{
	constexpr double sixth = double(0.16666667f);
	if (t < 1.0)
		return ((12.0 - 9.0 * b - 6.0 * c) * t * t * t + (-18.0 + 12.0 * b + 6.0 * c) * t * t + (6.0 - 2.0 * b)) *
		       sixth;
	if (t < 2.0)
		return ((-b - 6.0 * c) * t * t * t + (6.0 * b + 30.0 * c) * t * t + (-12.0 * b - 48.0 * c) * t +
		        (8.0 * b + 24.0 * c)) *
		       sixth;
	return 0.0;
}

// The zeroth-order modified Bessel function, summed as 1 + sum ((z/2)^k / k!)^2. The two uses
// stop the series by slightly different tests, which is why there are two loops.
double BesselI0UntilSmall(double z)
{
	double sum = 1.0, term = 1.0, half = z * 0.5;
	double square;
	int k = 1;
	do
	{
		term *= half / k++;
		square = term * term;
		sum += square;
	} while (square > 1e-16 * sum);
	return sum;
}

double BesselI0WhileLarge(double z)
{
	double sum = 1.0, term = 1.0, half = z * 0.5;
	int k = 1;
	term *= half / k++;
	while (sum * 1e-16 < term * term)
	{
		sum += term * term;
		term *= half / k++;
	}
	return sum;
}

const double KAISER_ALPHA = double(float(std::pow(11.1225968, 0.4) + 1.5014944));

double Kaiser(double t)
{
	double ratio = t / 3.0;
	return BesselI0UntilSmall(KAISER_ALPHA * std::sqrt(1.0 - ratio * ratio)) / BesselI0WhileLarge(KAISER_ALPHA);
}

float Box(float x)
{
	return (x >= -0.5f && x < 0.5f) ? 1.0f : 0.0f;
}

float Tent(float x)
{
	float t = std::fabs(x);
	return t < 1.0f ? 1.0f - t : 0.0f;
}

float Bell(float x)
{
	float t = std::fabs(x);
	if (t < 0.5f)
		return 0.75f - t * t;
	if (t < 1.5f)
		return 0.5f * (t - 1.5f) * (t - 1.5f);
	return 0.0f;
}

float BSpline(float x)
{
	float t = std::fabs(x);
	if (t < 1.0f)
		return 0.5f * t * t * t - t * t + 0.6666667f;
	if (t < 2.0f)
	{
		float u = 2.0f - t;
		return u * u * u * 0.16666667f;
	}
	return 0.0f;
}

float Mitchell(float x)
{
	return float(MitchellNetravali(std::fabs(x), double(0.33333334f), double(0.33333334f)));
}

float Lanczos3(float x)
{
	return float(Lanczos(std::fabs(x), 3.0, 0.33333334f));
}

float Blackman(float x)
{
	double t = std::fabs(x);
	if (t >= 3.0)
		return 0.0f;
	return float(Cut(Sinc(t) * BlackmanWindow(t * double(0.33333334f))));
}

float Lanczos4(float x)
{
	return float(Lanczos(std::fabs(x), 4.0, 0.25f));
}

float Lanczos6(float x)
{
	return float(Lanczos(std::fabs(x), 6.0, 0.16666667f));
}

float Lanczos12(float x)
{
	return float(Lanczos(std::fabs(x), 12.0, 0.083333336f));
}

float KaiserSinc(float x)
{
	double t = std::fabs(x);
	if (t >= 3.0)
		return 0.0f;
	return float(Cut(Kaiser(t) * Sinc(t)));
}

float Gaussian(float x)
{
	double t = std::fabs(x);
	if (t >= 1.25)
		return 0.0f;
	return float(Cut(BlackmanWindow(0.8 * t) * std::exp(-2.0 * t * t) * 0.7978845608028654));
}

float CatmullRom(float x)
{
	return float(MitchellNetravali(std::fabs(x), 0.0, 0.5));
}

float QuadraticInterpolating(float x)
{
	float t = std::fabs(x);
	if (t <= 0.5f)
		return 1.0f - 2.0f * t * t;
	if (t < 1.5f)
		return t * t - 2.5f * t + 1.5f;
	return 0.0f;
}

float QuadraticApproximating(float x)
{
	float t = std::fabs(x);
	if (t <= 0.5f)
		return 0.75f - t * t;
	if (t < 1.5f)
		return 0.5f * t * t - 1.5f * t + 1.125f;
	return 0.0f;
}

float QuadraticMix(float x)
{
	float t = std::fabs(x);
	if (t <= 0.5f)
		return 0.9f - 1.6f * t * t;
	if (t < 1.5f)
		return 0.8f * t * t - 2.1f * t + 1.35f;
	return 0.0f;
}

} // namespace

const ResampleFilter ResampleFilterTable[RESAMPLE_FILTER_COUNT] = {
    {"box", Box, 0.5f},
    {"tent", Tent, 1.0f},
    {"bell", Bell, 1.5f},
    {"b-spline", BSpline, 2.0f},
    {"mitchell", Mitchell, 2.0f},
    {"lanczos3", Lanczos3, 3.0f},
    {"blackman", Blackman, 3.0f},
    {"lanczos4", Lanczos4, 4.0f},
    {"lanczos6", Lanczos6, 6.0f},
    {"lanczos12", Lanczos12, 12.0f},
    {"kaiser", KaiserSinc, 3.0f},
    {"gaussian", Gaussian, 1.25f},
    {"catmullrom", CatmullRom, 2.0f},
    {"quadratic_interp", QuadraticInterpolating, 1.5f},
    {"quadratic_approx", QuadraticApproximating, 1.5f},
    {"quadratic_mix", QuadraticMix, 1.5f},
};

const ResampleFilter* FindResampleFilter(const char* name)
{
	if (!name)
		return nullptr;
	for (const ResampleFilter& filter : ResampleFilterTable)
		if (std::strcmp(filter.name, name) == 0)
			return &filter;
	return nullptr;
}
