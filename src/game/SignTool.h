#pragma once
// Creates and edits signs: a click on a sign opens the sign dialog for it, a click elsewhere
// opens it for a new sign there, while there are fewer than 16.

#include "game/Tool.h"

#include <cstddef>

struct ToolWindows;

// The most signs this tool creates; editing still works at the limit.
constexpr std::size_t SIGN_TOOL_MAX_SIGNS = 16;

class SignTool : public Tool
{
public:
	// windows: the model's openers, not owned.
	explicit SignTool(const ToolWindows* windows);

	void Click(Simulation* sim, Brush* brush, ui::Point position) override;

	// The index of the first sign whose shown text's box holds the point strictly inside, or -1.
	static int SignAt(Simulation* sim, ui::Point position);

private:
	const ToolWindows* windows;
};
