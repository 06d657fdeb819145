#pragma once
// A fixture for the property and sign windows: the toolkit's window manager over the test's
// surface (interface/WidgetFixture.h), a Simulation, and the property and sign tools with the
// game screen's openers, so that a click of a tool opens its window on the stack as in the
// program. It also reads what the window stack shows: the top window, an error's texts.

#include "interface/WidgetFixture.h"

#include "game/GameToolWindows.h"
#include "game/PropertyTool.h"
#include "game/SignTool.h"
#include "interface/ErrorMessage.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Textbox.h"
#include "simulation/Simulation.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

class ToolWindowTest : public WidgetTest
{
protected:
	// The tool windows and messages a test leaves open delete themselves only when they
	// close by their own input, so the rest go here.
	~ToolWindowTest() override
	{
		while (Top() && Top() != host.get())
		{
			ui::Window* left = Top();
			manager.CloseWindow();
			delete left;
		}
	}

	// Reads the protected component list of any window.
	struct OpenWindow : ui::Window
	{
		static constexpr auto list = &OpenWindow::components;
	};

	template <typename T> static std::vector<T*> Parts(ui::Window* window)
	{
		std::vector<T*> found;
		for (ui::Component* c : window->*OpenWindow::list)
			if (auto* t = dynamic_cast<T*>(c))
				found.push_back(t);
		return found;
	}

	// Types the text into the focused box, one key per character.
	void Type(const std::string& text)
	{
		for (unsigned char c : text)
		{
			int key = std::tolower(c);
			manager.onKeyPress(key, c, std::isupper(c) != 0, false, false);
			manager.onKeyRelease(key, c, std::isupper(c) != 0, false, false);
		}
	}

	ui::Window* Top() const { return manager.GetTopWindow(); }

	// The title and message of the error shown on top, or empty texts when none is.
	std::pair<std::string, std::string> ShownError() const
	{
		auto* error = dynamic_cast<ErrorMessage*>(Top());
		if (!error)
			return {};
		std::vector<ui::Label*> labels = Parts<ui::Label>(error);
		if (labels.size() < 2)
			return {};
		return {labels[0]->GetText(), labels[1]->GetText()};
	}

	// Closes the error on top with Return.
	void DismissError() { Key(ui::KEY_RETURN); }

	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	ToolWindows windows = GameToolWindows();
	PropertyTool propertyTool{&windows};
	SignTool signTool{&windows};
};
