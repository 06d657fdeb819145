#pragma once
// How the colour picker hands the chosen colour back to the screen that opened it. The picker
// owns the callback and deletes it when it closes, whether a colour was chosen or not.

#include "common/Colour.h"

class ColourPickedCallback
{
public:
	virtual void ColourPicked(ui::Colour) {}
	virtual ~ColourPickedCallback() = default;
};
