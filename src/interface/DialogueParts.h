#pragma once
// What the modal dialogues are built from: the title, the message that wraps to the
// dialogue's width and sets its height, the buttons along the bottom, the frame, and leaving
// the screen once answered.

#include "common/Colour.h"
#include "common/Point.h"

#include <string>

namespace ui
{
class Button;
class ButtonAction;
class Label;
class Window;
} // namespace ui

// A title: one line, aligned left and in the middle, in the colour of the dialogue's kind.
ui::Label* AddDialogueTitle(ui::Window& dialogue, ui::Point position, ui::Point size, std::string title,
                            ui::Colour colour);
// A message wrapped to the width, aligned left and at the top, as high as its lines.
ui::Label* AddDialogueMessage(ui::Window& dialogue, ui::Point position, int width, std::string message);
// A button with its text aligned left and in the middle, owning the action.
ui::Button* AddDialogueButton(ui::Window& dialogue, ui::Point position, ui::Point size, std::string text,
                              ui::ButtonAction* action);
// Clears around the dialogue and draws its outline, white unless another colour is given (the
// game screen's tool windows draw theirs light grey).
void DrawDialogueFrame(const ui::Window& dialogue, ui::Colour outline = ui::Colour(255, 255, 255, 255));
// Takes the answered dialogue off the screen (when it is on top) and has it deleted once the
// dispatch that answered it returns.
void CloseAnsweredDialogue(ui::Window& dialogue);
