#pragma once
// A one-line selector of (text, value) options. A click opens a DropDownWindow listing them;
// choosing one selects it and tells the owned action, even when it was already selected.

#include "interface/ActionInterfaces.h"
#include "interface/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace ui
{

class DropDown : public Component
{
public:
	using Option = std::pair<std::string, int>;

	DropDown(Point position, Point size);
	~DropDown() override;

	void Draw(const Point& screenPos) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	void OnMouseClick(int x, int y, unsigned button) override;

	// Appends the option unless one with the same text and value is there already.
	void AddOption(Option option);
	// The selected option, or an empty text and 0 when none is.
	Option GetOption() const;
	// The position of the selected option in the list, -1 for none.
	int GetOptionIndex() const { return optionIndex; }
	// Select the first option with the value (or text); an unknown one changes nothing.
	// Neither calls the action.
	void SetOption(int value);
	void SetOption(const std::string& text);
	const std::vector<Option>& GetOptions() const { return options; }

	DropDownAction* action = nullptr; // owned; callers assign it directly

protected:
	bool isMouseInside = false;
	int optionIndex = -1; // the selected option, -1 for none
	std::vector<Option> options;

private:
	void Select(size_t index);
};

} // namespace ui
