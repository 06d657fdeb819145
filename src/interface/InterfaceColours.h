#pragma once
// The colours every screen shares for its titles and highlights.

#include "common/Colour.h"

// Information titles and the loading-save box.
constexpr ui::Colour InfoTitleColour(140, 140, 255, 255);
// Confirmation, text-prompt and task titles.
constexpr ui::Colour PromptTitleColour(255, 216, 32, 255);
// Error titles.
constexpr ui::Colour ErrorTitleColour(255, 64, 32, 255);
constexpr ui::Colour AccentColour(255, 255, 50, 255);
