#pragma once
// Waiting in line for a dialogue's answer: the main loop runs nested until the dialogue's
// callback has the answer and breaks the loop, or until the program quits. The callback and
// the waiting call share a small state, so that neither ever reaches the other after it is
// gone: a dialogue still there when the loop ends unanswered is deleted by the waiting call.

#include "interface/DialogueResult.h"

#include <memory>
#include <string>

namespace ui
{
class Window;
}

class BlockingDialogue
{
public:
	struct State
	{
		bool answered = false;
		bool dialogueAlive = true; // until the dialogue deletes its callback
		DialogueResult result = ResultCancel;
		std::string text;
	};

	// The callback's side, which a dialogue's private callback derives from besides the
	// dialogue's callback interface.
	class Link
	{
	public:
		explicit Link(std::shared_ptr<State> state) : state(std::move(state)) {}
		virtual ~Link() { state->dialogueAlive = false; }
		Link(const Link&) = delete;
		Link& operator=(const Link&) = delete;

	protected:
		// Stores the answer and ends the nested loop.
		void Answer(DialogueResult result, std::string text = "");

	private:
		std::shared_ptr<State> state;
	};

	// Runs the nested loop for the shown dialogue and returns what was answered (an
	// unanswered state when the loop ended without); afterwards the dialogue is gone.
	static State Wait(ui::Window* dialogue, const std::shared_ptr<State>& state);
};
