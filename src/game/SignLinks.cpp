// Finding the link sign under a point: the first sign that counts decides, so a link with the
// number 0 hides any link beneath it.

#include "game/SignLinks.h"

#include "common/Format.h"
#include "simulation/Simulation.h"

std::optional<SignLink> SignLinkAt(const Simulation& sim, ui::Point point)
{
	for (const Sign& sign : sim.signs)
	{
		int x0, y0, width, height;
		sign.GetTextBox(sign.GetDisplayText(sim), x0, y0, width, height);
		if (point.X < x0 || point.X > x0 + width || point.Y < y0 || point.Y > y0 + height || !sign.IsLink())
			continue;
		// "{c:" or "{t:", then the digits up to the "|". The pattern's bracket also lets "{|:"
		// through, which leads nowhere.
		std::string text = sign.text.substr(0, Sign::MaxTextLength);
		int number = format::ParseNumber(text.substr(3, text.find('|', 3) - 3));
		if (number == 0 || (text[1] != 'c' && text[1] != 't'))
			return std::nullopt;
		return SignLink{text[1] == 'c' ? SignLink::Save : SignLink::Thread, number};
	}
	return std::nullopt;
}
