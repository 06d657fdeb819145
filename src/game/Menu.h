#pragma once
// One menu of the game screen's right-hand column: a named, iconed list of tools. The menu
// owns its tools.

#include "game/Tool.h"

#include <memory>
#include <string>
#include <vector>

class Menu
{
public:
	// icon: the font glyph on the menu's button; description: its help text.
	Menu(char icon, std::string description);
	virtual ~Menu() = default;
	Menu(const Menu&) = delete;
	Menu& operator=(const Menu&) = delete;

	// Takes ownership.
	void AddTool(Tool* tool);
	std::vector<Tool*> GetToolList() const;
	char GetIcon() const { return icon; }
	std::string GetDescription() const { return description; }

private:
	char icon;
	std::string description;
	std::vector<std::unique_ptr<Tool>> tools;
};
