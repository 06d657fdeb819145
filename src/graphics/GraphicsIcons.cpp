// The 36 interface icons: one to three font glyphs each, in fixed colours and at a fixed
// offset from the point asked for. Light backgrounds get the inverted colours.

#include "graphics/Graphics.h"

namespace
{

struct IconColour
{
	unsigned char r, g, b;
};

constexpr IconColour White = {255, 255, 255};
constexpr IconColour Black = {0, 0, 0};

struct IconLayer
{
	unsigned char glyph;
	IconColour normal;
	IconColour inverted;
};

struct Icon
{
	int dx, dy;
	int layerCount;
	IconLayer layers[3]; // in drawing order
};

// Shorthands for the table: a layer that is white normally and black inverted, one with the
// same colour in both states, and one with two colours.
constexpr IconLayer Plain(unsigned char glyph)
{
	return {glyph, White, Black};
}
constexpr IconLayer Fixed(unsigned char glyph, IconColour colour)
{
	return {glyph, colour, colour};
}
constexpr IconLayer Paired(unsigned char glyph, IconColour normal, IconColour inverted)
{
	return {glyph, normal, inverted};
}

// Row n - 1 is icon n.
// clang-format off
constexpr Icon Icons[Graphics::ICON_COUNT] = {
	{0, -1, 1, {Plain(129)}}, // 1 open
	{0, -1, 1, {Plain(145)}}, // 2 reload
	{0, -1, 1, {Plain(130)}}, // 3 save
	{0, 0, 1, {Paired(203, {0, 187, 18}, {0, 100, 0})}}, // 4 vote up
	{0, -1, 1, {Paired(202, {187, 40, 0}, {100, 10, 0})}}, // 5 vote down
	{0, -1, 1, {Plain(131)}}, // 6 tag
	{0, -1, 1, {Plain(146)}}, // 7 new
	{0, 0, 1, {Plain(132)}}, // 8 user
	{0, 0, 3, {Fixed(216, {255, 0, 0}), Fixed(217, {0, 255, 0}), Fixed(218, {0, 0, 255})}}, // 9 render options
	{0, 0, 1, {Plain(207)}}, // 10 simulation options
	{0, -1, 1, {Plain(144)}}, // 11 pause
	{0, -1, 3, {Paired(169, {144, 48, 32}, {44, 48, 32}), Paired(168, {32, 144, 32}, {32, 44, 32}),
	            Paired(167, {255, 255, 255}, {128, 128, 128})}}, // 12 by votes
	{0, -1, 1, {Paired(166, {255, 255, 255}, {32, 32, 32})}}, // 13 by date
	{0, -1, 2, {Fixed(148, {192, 160, 64}), Paired(147, {255, 255, 255}, {32, 32, 32})}}, // 14 own saves
	{0, -1, 1, {Paired(204, {192, 160, 64}, {100, 80, 32})}}, // 15 favourites
	{0, -1, 2, {Fixed(142, {30, 30, 180}), Fixed(143, {255, 255, 255})}}, // 16 search
	{0, -1, 2, {Fixed(134, {159, 47, 31}), Plain(133)}}, // 17 remove tag
	{0, -1, 2, {Fixed(134, {32, 144, 32}), Plain(137)}}, // 18 add tag
	{0, -1, 1, {Paired(227, {255, 255, 0}, {140, 140, 0})}}, // 19 report
	{0, -1, 2, {Fixed(139, {32, 64, 128}), Plain(138)}}, // 20 user name
	{0, -1, 2, {Fixed(140, {160, 144, 32}), Plain(132)}}, // 21 password
	{0, -1, 1, {Paired(170, {230, 230, 230}, {20, 20, 20})}}, // 22 close
	{1, -1, 1, {Fixed(225, {255, 255, 160})}}, // 23 effects
	{1, 0, 2, {Fixed(155, {255, 0, 0}), Fixed(156, {255, 255, 64})}}, // 24 fire
	{1, -1, 1, {Fixed(223, {200, 255, 255})}}, // 25 glow
	{1, -1, 1, {Paired(196, {100, 150, 255}, {50, 70, 180})}}, // 26 blur
	{1, -1, 1, {Paired(191, {55, 255, 55}, {55, 180, 55})}}, // 27 blob
	{1, 0, 1, {Paired(219, {255, 255, 200}, {50, 50, 0})}}, // 28 points
	{1, 0, 2, {Paired(212, {255, 55, 55}, {180, 55, 55}),
	           Paired(213, {55, 255, 55}, {55, 180, 55})}}, // 29 alternative air
	{1, 0, 1, {Paired(153, {255, 212, 32}, {180, 160, 16})}}, // 30 pressure
	{1, -1, 1, {Fixed(152, {128, 160, 255})}}, // 31 velocity
	{1, -1, 1, {Fixed(222, {255, 255, 255})}}, // 32 warp
	{1, 0, 1, {Paired(154, {212, 212, 212}, {20, 20, 20})}}, // 33 persistent
	{3, -1, 2, {Fixed(190, {255, 0, 0}), Plain(189)}}, // 34 heat
	{0, 0, 1, {Plain(224)}}, // 35 life
	{1, 0, 1, {Paired(211, {205, 50, 205}, {255, 50, 255})}}, // 36 heat gradient
};
// clang-format on

constexpr int AdditiveIcon = 9; // its three colour discs add up where they overlap
constexpr unsigned char UnknownIconGlyph = 116;

} // namespace

void Graphics::DrawIcon(int x, int y, int icon, int alpha, bool inverted)
{
	int a = alpha & 0xFF;
	if (icon < 1 || icon > ICON_COUNT)
	{
		IconColour colour = inverted ? Black : White;
		DrawCharacter(x, y - 1, UnknownIconGlyph, colour.r, colour.g, colour.b, a);
		return;
	}
	const Icon& entry = Icons[icon - 1];
	for (int i = 0; i < entry.layerCount; i++)
	{
		const IconLayer& layer = entry.layers[i];
		IconColour colour = inverted ? layer.inverted : layer.normal;
		if (icon == AdditiveIcon && !inverted)
			DrawCharacterAdditive(x + entry.dx, y + entry.dy, layer.glyph, colour.r, colour.g, colour.b, a);
		else
			DrawCharacter(x + entry.dx, y + entry.dy, layer.glyph, colour.r, colour.g, colour.b, a);
	}
}
