// The fill of a progress bar: the share done, or the wrapping block of a job that cannot tell.
#include "interface/ProgressFill.h"

#include "common/Colour.h"
#include "graphics/Graphics.h"

#include <algorithm>

namespace ui
{

namespace
{

constexpr int BLOCK_WIDTH = 40;

} // namespace

void DrawProgressFill(Graphics& g, int left, int top, int width, int height, int progress, float position,
                      const Colour& colour)
{
	if (progress == -1)
	{
		float p = static_cast<float>(position * 0.01 * width);
		int blockWidth = BLOCK_WIDTH;
		int remainder = 0;
		if (p + BLOCK_WIDTH - 1 > width)
		{
			blockWidth = static_cast<int>(width - p + 1);
			remainder = BLOCK_WIDTH - blockWidth;
		}
		g.FillRect(static_cast<int>(left + p), top, blockWidth, height, colour.Red, colour.Green, colour.Blue,
		           colour.Alpha);
		if (remainder > 0)
			g.FillRect(left, top, remainder, height, colour.Red, colour.Green, colour.Blue, colour.Alpha);
	}
	else if (progress > 0)
	{
		double filled =
		    std::clamp(std::min(progress, 100) * 0.01 * width, 0.0, static_cast<double>(std::max(width, 0)));
		g.FillRect(left, top, static_cast<int>(filled), height, colour.Red, colour.Green, colour.Blue, colour.Alpha);
	}
}

} // namespace ui
