#pragma once
// What the game screen needs of the online save browser, which lives above it: the screen's
// window and exit flag, and the save the user chose there, which the game screen opens and
// then lets the browser release.

#include "interface/ScreenController.h"

class SaveRecord;

class SearchScreen : public ScreenController
{
public:
	// The browser's copy of the chosen save, or null; the browser keeps owning it.
	virtual SaveRecord* GetLoadedSave() const = 0;
	// Deletes the copy.
	virtual void ReleaseLoadedSave() = 0;
};
