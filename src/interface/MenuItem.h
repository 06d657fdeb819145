#pragma once
// One entry of a component's context menu: the number the component is told when the entry is
// chosen, its text and whether it can be chosen.

#include <string>
#include <utility>

namespace ui
{

class MenuItem
{
public:
	MenuItem(std::string text, int id, bool enabled) : ID(id), Text(std::move(text)), Enabled(enabled) {}

	int ID;
	std::string Text;
	bool Enabled;
};

} // namespace ui
