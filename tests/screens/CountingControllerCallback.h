#pragma once
// The callback a test hands a screen's controller: it counts how often the controller reported
// that it closed, and runs what the test gave it each time. One definition for every screen
// test of the program.

#include "interface/ControllerCallback.h"

#include <functional>

class CountingControllerCallback : public ControllerCallback
{
public:
	explicit CountingControllerCallback(int& exits, std::function<void()> onExit = {})
	    : exits(exits), onExit(std::move(onExit))
	{
	}
	void ControllerExit() override
	{
		++exits;
		if (onExit)
			onExit();
	}

private:
	int& exits;
	std::function<void()> onExit;
};
