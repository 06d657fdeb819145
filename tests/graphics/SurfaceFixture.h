#pragma once
// A cleared surface and small helpers shared by the drawing tests.

#include "graphics/Graphics.h"

#include <gtest/gtest.h>
#include <vector>

class SurfaceFixture : public ::testing::Test
{
protected:
	Graphics graphics;

	void SetUp() override { graphics.Clear(); }
	pixel At(int x, int y) const { return graphics.pixels[y * Graphics::WIDTH + x]; }
	void Fill(pixel colour)
	{
		for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; i++)
			graphics.pixels[i] = colour;
	}
	std::vector<pixel> Snapshot() const
	{
		return std::vector<pixel>(graphics.pixels, graphics.pixels + Graphics::WIDTH * Graphics::HEIGHT);
	}
	// The number of pixels that differ from the given value.
	int CountNot(pixel value) const
	{
		int count = 0;
		for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; i++)
			count += graphics.pixels[i] != value;
		return count;
	}
};
