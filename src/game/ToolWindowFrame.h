#pragma once
// The frame the property and sign windows share: the dialogue frame with a light grey outline.

#include "interface/DialogueParts.h"

inline void DrawToolWindowFrame(const ui::Window& window)
{
	DrawDialogueFrame(window, ui::Colour(200, 200, 200, 255));
}
