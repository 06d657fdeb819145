// The nested loop of the blocking dialogues.
#include "interface/BlockingDialogue.h"
#include "interface/Platform.h"
#include "interface/Window.h"
#include "interface/WindowManager.h"

void BlockingDialogue::Link::Answer(DialogueResult result, std::string text)
{
	state->answered = true;
	state->result = result;
	state->text = std::move(text);
	Singleton<ui::WindowManager>::Instance().Break();
}

BlockingDialogue::State BlockingDialogue::Wait(ui::Window* dialogue, const std::shared_ptr<State>& state)
{
	ui::CurrentPlatform().RunMainLoop();
	// An answered dialogue deleted itself when the dispatch that answered it returned. One
	// still here was left unanswered (the program is quitting, or the loop could not run)
	// and is no longer in any dispatch: it goes now, with its callback.
	if (state->dialogueAlive)
		delete dialogue;
	return *state;
}
