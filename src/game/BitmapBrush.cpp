/*
 * Keeps a loaded picture with odd sides and derives the brush mask from it. The constructor copies
 * the source into origBitmap and sets the matching radius, which leads to GenerateBitmap. Each
 * scaling samples origBitmap again and not the previous mask, so repeated resizing does not add up
 * losses.
 */
#include "game/BitmapBrush.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{

int MadeOdd(int side)
{
	// A negative side counts as 0, and 0 becomes 1, so the picture has at least one pixel; 4
	// becomes 5.
	side = std::max(side, 0);
	return side % 2 ? side : side + 1;
}

} // namespace

BitmapBrush::BitmapBrush(const std::vector<unsigned char>& data, ui::Point sourceSize) : Brush(ui::Point(0, 0))
{
	sourceSize = ui::Point(std::max(sourceSize.X, 0), std::max(sourceSize.Y, 0));
	origSize = ui::Point(MadeOdd(sourceSize.X), MadeOdd(sourceSize.Y));
	origBitmap.assign(std::size_t(origSize.X) * origSize.Y, 0);
	for (int row = 0; row < sourceSize.Y; ++row)
	{
		for (int column = 0; column < sourceSize.X; ++column)
		{
			std::size_t source = std::size_t(row) * sourceSize.X + column;
			if (source >= data.size())
				break;
			// Rows of the target are origSize.X wide, so a source 4 pixels wide has its second row
			// start at index 5.
			if (data[source] >= 128)
				origBitmap[std::size_t(row) * origSize.X + column] = data[source];
		}
	}
	// Inside this constructor the virtual call reaches the picture's own GenerateBitmap.
	SetRadius(ui::Point((origSize.X - 1) / 2, (origSize.Y - 1) / 2));
}

void BitmapBrush::GenerateBitmap()
{
	if (origBitmap.empty())
		return;
	if (size == origSize)
	{
		bitmap = origBitmap;
		return;
	}
	bitmap.assign(std::size_t(size.X) * size.Y, 0);
	float factorY = float(origSize.Y) / float(size.Y);
	float factorX = float(origSize.X) / float(size.X);
	auto source = [&](int row, int column) { return float(origBitmap[std::size_t(row) * origSize.X + column]); };
	for (int row = 0; row < size.Y; ++row)
	{
		float sourceY = float(row) * factorY;
		int row0 = std::min(int(std::floor(sourceY)), origSize.Y - 1);
		// Growing 5 rows to 9 makes factorY 5/9: row 3 falls at 1.67, between rows 1 and 2, while
		// row 8 falls at 4.44, where the clamp makes both rows 4 and the blend is skipped.
		int row1 = std::min(int(std::floor(sourceY + 1)), origSize.Y - 1);
		for (int column = 0; column < size.X; ++column)
		{
			float sourceX = float(column) * factorX;
			int column0 = std::min(int(std::floor(sourceX)), origSize.X - 1);
			int column1 = std::min(int(std::floor(sourceX + 1)), origSize.X - 1);
			auto alongRow = [&](int sourceRow)
			{
				if (column0 == column1)
					return source(sourceRow, column0);
				float weight = sourceX - float(column0);
				return source(sourceRow, column0) * (1 - weight) + source(sourceRow, column1) * weight;
			};
			float value = alongRow(row0);
			if (row0 != row1)
			{
				float weight = sourceY - float(row0);
				value = value * (1 - weight) + alongRow(row1) * weight;
			}
			bitmap[std::size_t(row) * size.X + column] = value > 128 ? 255 : 0;
		}
	}
}
