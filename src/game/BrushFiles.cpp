#include "game/BrushFiles.h"

#include "game/BitmapBrush.h"

#include <cmath>
#include <iostream>

namespace
{

void ReportSkipped(const std::string& path, const char* reason)
{
	std::cout << "Brushes: Skipping " << path << ". " << reason << std::endl;
}

} // namespace

std::unique_ptr<Brush> BrushFromFileData(const std::string& path, const std::vector<unsigned char>& data)
{
	if (data.empty())
	{
		ReportSkipped(path, "Could not open");
		return nullptr;
	}
	std::size_t count = data.size();
	// A single-precision root, as the file format has always been measured; the square test
	// below catches any count it gets wrong.
	std::size_t side = std::size_t(std::sqrt(float(count)));
	if (side > BRUSH_FILE_MAX_SIDE || side * side != count)
	{
		ReportSkipped(path, "Invalid bitmap size");
		return nullptr;
	}
	return std::make_unique<BitmapBrush>(data, ui::Point(int(side), int(side)));
}
