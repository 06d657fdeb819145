// The shared pieces of the modal dialogues.
#include "interface/DialogueParts.h"
#include "interface/Button.h"
#include "interface/Label.h"
#include "interface/Surface.h"
#include "interface/Window.h"

#include "graphics/Graphics.h"

// Creates the labels and buttons of a dialogue, draws its frame and takes it off the screen. The
// Add functions align a new part, hand it to the dialogue's component list and return it, so that
// the caller can read its size or restyle it. The dialogue owns those parts, so callers must not
// delete them.
ui::Label* AddDialogueTitle(ui::Window& dialogue, ui::Point position, ui::Point size, std::string title,
                            ui::Colour colour)
{
	auto* label = new ui::Label(position, size, std::move(title));
	label->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	label->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	label->SetTextColour(colour);
	dialogue.AddComponent(label);
	return label;
}

ui::Label* AddDialogueMessage(ui::Window& dialogue, ui::Point position, int width, std::string message)
{
	// The height of -1 leaves it to the label to fit its wrapped lines; a caller can then read
	// Size.Y to place what comes below.
	auto* label = new ui::Label(position, ui::Point(width, -1), std::move(message));
	label->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	label->Appearance.VerticalAlign = ui::Style::AlignTop;
	label->SetMultiline(true);
	dialogue.AddComponent(label);
	return label;
}

ui::Button* AddDialogueButton(ui::Window& dialogue, ui::Point position, ui::Point size, std::string text,
                              ui::ButtonAction* action)
{
	auto* button = new ui::Button(position, size, std::move(text), "");
	button->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	button->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	// The alignment was set after construction, so the caption is laid out here to follow it.
	button->UpdateDisplayText();
	button->SetActionCallback(action);
	dialogue.AddComponent(button);
	return button;
}

void DrawDialogueFrame(const ui::Window& dialogue, ui::Colour outline)
{
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	ui::Point at = dialogue.Position, size = dialogue.Size;
	g->ClearRect(at.X - 2, at.Y - 2, size.X + 3, size.Y + 3);
	g->DrawRect(at.X, at.Y, size.X, size.Y, outline.Red, outline.Green, outline.Blue, outline.Alpha);
}

void CloseAnsweredDialogue(ui::Window& dialogue)
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	// CloseWindow takes no argument and acts on the top window, so without this test it could
	// close another one lying above the dialogue.
	if (manager.GetTopWindow() == &dialogue)
		manager.CloseWindow();
	dialogue.SelfDestruct();
}
