/*
 * Keeps the tools in the order they were added and lends out plain pointers, valid while the menu
 * lives.
 */
#include "game/Menu.h"

Menu::Menu(char icon, std::string description) : icon(icon), description(std::move(description)) {}

void Menu::AddTool(Tool* tool)
{
	tools.emplace_back(tool);
}

std::vector<Tool*> Menu::GetToolList() const
{
	std::vector<Tool*> list;
	list.reserve(tools.size());
	for (const auto& tool : tools)
		list.push_back(tool.get());
	return list;
}
