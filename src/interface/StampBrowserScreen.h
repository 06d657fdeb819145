#pragma once
// The stamp browser as the game screen, below it, holds it: besides showing and reaping it as
// any secondary screen, the game screen reads what the user chose once the browser has exited.

#include "interface/ScreenController.h"

class SaveFile;

class StampBrowserScreen : public ScreenController
{
public:
	// The stamp the user chose (its file name is the stamp's id), or null when the browser was
	// left without one; it stays the browser's.
	virtual SaveFile* GetSave() const = 0;
	// Whether the chosen stamp goes to the front of the stamp list.
	virtual bool GetMoveToFront() const = 0;
};
