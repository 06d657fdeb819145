#pragma once
// The picture of a save: decoded from the online service's QZi images or drawn by the save
// renderer, and shrunk to fit the button that shows it.

#include "graphics/Pixel.h"

class Thumbnail
{
public:
	int id;   // the save's id; 0 when made locally
	int date; // the save's date
	int width;
	int height;
	pixel* pixels; // width * height, row by row; owned (C allocator); may be null

	// Copies the pixels; null stays null, and so does a picture without area.
	Thumbnail(int id, int date, const pixel* pixels, int width, int height);
	Thumbnail(const Thumbnail& other);
	Thumbnail& operator=(const Thumbnail& other);
	~Thumbnail();

	// Shrinks the picture to fit; -1 leaves that side unbounded. A picture is never enlarged
	// and never shrunk below 1 by 1. When the resampling fails the picture is left without
	// pixels at the new size.
	void Resize(int maxWidth, int maxHeight);
};
