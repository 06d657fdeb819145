#pragma once
// A brush whose shape is a grey-scale picture, loaded from a brush file: a pixel belongs to the
// brush when its byte is 128 or more. Changing the radius scales the picture bilinearly.

#include "common/Point.h"
#include "simulation/Brush.h"

#include <vector>

class BitmapBrush : public Brush
{
public:
	// data holds size.X * size.Y bytes, row by row; bytes missing at the end count as 0. Even
	// sides grow by one empty row or column, so that the picture has a centre pixel.
	BitmapBrush(const std::vector<unsigned char>& data, ui::Point size);

protected:
	// The loaded picture at its own size, or scaled to the current one.
	void GenerateBitmap() override;

private:
	ui::Point origSize;
	std::vector<unsigned char> origBitmap; // origSize.X * origSize.Y, 0 or the source byte
};
