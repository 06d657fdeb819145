#pragma once
// An RGBA colour in bytes, shared by the toolkit, the game screen's tools and the scripting layer.

#include <cstdint>

namespace ui {

struct Colour
{
	std::uint8_t Red = 0;
	std::uint8_t Green = 0;
	std::uint8_t Blue = 0;
	std::uint8_t Alpha = 255;

	constexpr Colour() = default;
	constexpr Colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
		: Red(red), Green(green), Blue(blue), Alpha(alpha)
	{
	}

	constexpr bool operator==(const Colour&) const = default;
};

} // namespace ui
