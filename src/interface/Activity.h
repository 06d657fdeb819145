#pragma once
// How the game screen steers a secondary screen that is one window: show it, hide it, end it.
// Every operation does nothing unless the screen says otherwise.

class Activity
{
public:
	virtual void Exit() {}
	virtual void Show() {}
	virtual void Hide() {}
	virtual ~Activity() = default;
};
