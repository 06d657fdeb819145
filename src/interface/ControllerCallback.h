#pragma once
// How a secondary screen made of a controller, a model and a view tells the screen that opened
// it that it has closed. The opener hands one to the controller, which owns it and calls it
// once its window has left the stack; the opener deletes the controller later.

class ControllerCallback
{
public:
	virtual void ControllerExit() {}
	virtual ~ControllerCallback() = default;
};
