#pragma once
// A 2-D integer point, shared by the toolkit, the game screen and the brushes the simulation's
// painters read.

namespace ui {

struct Point
{
	int X = 0;
	int Y = 0;

	constexpr Point() = default;
	constexpr Point(int x, int y) : X(x), Y(y) {}

	constexpr Point operator+(Point other) const { return {X + other.X, Y + other.Y}; }
	constexpr Point operator-(Point other) const { return {X - other.X, Y - other.Y}; }
	constexpr Point operator*(int factor) const { return {X * factor, Y * factor}; }
	constexpr Point operator/(int divisor) const { return {X / divisor, Y / divisor}; }
	constexpr Point& operator+=(Point other)
	{
		X += other.X;
		Y += other.Y;
		return *this;
	}
	constexpr Point& operator-=(Point other)
	{
		X -= other.X;
		Y -= other.Y;
		return *this;
	}
	constexpr bool operator==(const Point&) const = default;
};

} // namespace ui
