#pragma once
// Points in test messages as "(x, y)".

#include "common/Point.h"

#include <ostream>

namespace ui
{

inline std::ostream& operator<<(std::ostream& out, const Point& point)
{
	return out << "(" << point.X << ", " << point.Y << ")";
}

} // namespace ui
