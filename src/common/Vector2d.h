#pragma once
// Plain 2-D vectors and 2 by 2 matrices, passed by value; the save transforms use them.

struct vector2d
{
	float x, y;
};

// Rows (a, b) and (c, d).
struct matrix2d
{
	float a, b, c, d;
};

inline vector2d Vec2New(float x, float y)
{
	return {x, y};
}

inline vector2d Vec2Add(vector2d v, float x, float y)
{
	return {v.x + x, v.y + y};
}

// (x, y) minus v.
inline vector2d Vec2Subtract(float x, float y, vector2d v)
{
	return {x - v.x, y - v.y};
}

inline matrix2d Mat2New(float a, float b, float c, float d)
{
	return {a, b, c, d};
}

inline vector2d Mat2MultiplyVec2(matrix2d m, vector2d v)
{
	return {m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y};
}
