/*
 * Turns the brush files of a folder into bitmap brushes. The folder listing gives the paths; each
 * file is measured on disk, then read, and its byte count is checked before a brush is made. A
 * refusal prints one line and the load goes on with the next file.
 */
#include "game/BrushFiles.h"

#include "client/online/Client.h"
#include "game/BitmapBrush.h"

#include <cmath>
#include <filesystem>
#include <iostream>

namespace
{

constexpr const char* COULD_NOT_OPEN = "Could not open";
constexpr const char* INVALID_SIZE = "Invalid bitmap size";

void ReportSkipped(const std::string& path, const char* reason)
{
	std::cout << "Brushes: Skipping " << path << ". " << reason << std::endl;
}

} // namespace

std::unique_ptr<Brush> BrushFromFileData(const std::string& path, const std::vector<unsigned char>& data)
{
	if (data.empty())
	{
		ReportSkipped(path, COULD_NOT_OPEN);
		return nullptr;
	}
	std::size_t count = data.size();
	// The side is the integer part of the single-precision root; the square test below catches
	// a count it gets wrong.
	std::size_t side = std::size_t(std::sqrt(float(count)));
	// With the cap tested first, the largest count accepted is 1024 * 1024. Ten bytes give side 3,
	// and 3 * 3 is not 10, so they are refused.
	if (side > BRUSH_FILE_MAX_SIDE || side * side != count)
	{
		ReportSkipped(path, INVALID_SIZE);
		return nullptr;
	}
	return std::make_unique<BitmapBrush>(data, ui::Point(int(side), int(side)));
}

std::vector<std::unique_ptr<Brush>> LoadBrushFiles(const std::string& folder)
{
	std::vector<std::unique_ptr<Brush>> brushes;
	for (const std::string& path : Client::DirectorySearch(folder, "", BRUSH_EXTENSION))
	{
		// With an error_code a failed size query does not throw; the file then goes on to the
		// read, where the byte count decides.
		std::error_code error;
		std::uintmax_t bytes = std::filesystem::file_size(path, error);
		if (!error && bytes > BRUSH_FILE_MAX_SIDE * BRUSH_FILE_MAX_SIDE)
		{
			ReportSkipped(path, INVALID_SIZE);
			continue;
		}
		if (auto brush = BrushFromFileData(path, Client::ReadFile(path)))
			brushes.push_back(std::move(brush));
	}
	return brushes;
}
