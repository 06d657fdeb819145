// The spinner's turn and its ring of spokes.
#include "interface/Spinner.h"
#include "interface/Surface.h"

#include "graphics/Graphics.h"

#include <cmath>

namespace ui
{

Spinner::Spinner(Point position, Point size) : Component(position, size) {}

void Spinner::Tick(float)
{
	if (++tickCounter == 4)
	{
		tickCounter = 0;
		rotation += 0.25f;
	}
}

void Spinner::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = DrawingSurface();
	if (!g)
		return;
	const int r = Size.X / 2;
	const float cx = static_cast<float>(screenPos.X + r);
	const float cy = static_cast<float>(screenPos.Y + Size.Y / 2);
	const float inner = static_cast<float>(r);
	const float outer = static_cast<float>(r + 3);
	// 24 spokes, a quarter radian apart; each is lighter than the one before.
	for (int spoke = 0; spoke < 24; ++spoke)
	{
		const float t = spoke * 0.25f;
		const int grey = static_cast<int>(t * 0.16666667f * 255);
		const float a = t + rotation;
		const float s = std::sin(a);
		const float c = std::cos(a);
		g->DrawLine(static_cast<int>(cx + inner * s), static_cast<int>(cy + inner * c),
		            static_cast<int>(cx + outer * s), static_cast<int>(cy + outer * c), grey, grey, grey, 255);
	}
}

} // namespace ui
