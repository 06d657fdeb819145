#pragma once
// Reading what a window holds from outside it, for tests: its components of a kind in the order
// they were added, and the texts of its labels (text boxes included).

#include "interface/Label.h"
#include "interface/Window.h"

#include <string>
#include <vector>

// A pointer to the window's protected list, taken through a derived class, reads it on any
// window.
struct OpenWindow : ui::Window
{
	static constexpr auto list = &OpenWindow::components;
};

template <typename T> std::vector<T*> Parts(ui::Window* window)
{
	std::vector<T*> found;
	for (ui::Component* c : window->*OpenWindow::list)
		if (auto* t = dynamic_cast<T*>(c))
			found.push_back(t);
	return found;
}

inline std::vector<std::string> LabelTexts(ui::Window* window)
{
	std::vector<std::string> texts;
	for (ui::Label* label : Parts<ui::Label>(window))
		texts.push_back(label->GetText());
	return texts;
}
