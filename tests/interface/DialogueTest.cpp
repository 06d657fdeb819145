// The modal dialogues: their sizes and places, the keys that answer them, what their callbacks
// are told, and the blocking forms over a nested loop that feeds a key or a quit request.

#include "WidgetFixture.h"
#include "WindowParts.h"
#include "interface/Button.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ErrorMessage.h"
#include "interface/InformationMessage.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/TextPrompt.h"
#include "interface/Textbox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using ui::KEY_ESCAPE;
using ui::KEY_KEYPAD_ENTER;
using ui::KEY_RETURN;

// Each answer a callback got, as text.
using Answers = std::vector<std::string>;

// Records its own deletion as well as the answer, so a test can see that the prompt deletes its
// callback and does so after calling it. The tests pass it with new and never delete it
// themselves.
class ConfirmRecorder : public ConfirmDialogueCallback
{
public:
	explicit ConfirmRecorder(Answers& answers) : answers(answers) {}
	~ConfirmRecorder() override { answers.push_back("deleted"); }
	void ConfirmCallback(DialogueResult result) override
	{
		answers.push_back(result == ResultOkay ? "okay" : "cancel");
	}

private:
	Answers& answers;
};

// Joins the result and the text into one string, so a single comparison covers both. Every result
// other than ResultOkay is recorded as a cancel.
class TextRecorder : public TextDialogueCallback
{
public:
	explicit TextRecorder(Answers& answers) : answers(answers) {}
	void TextCallback(DialogueResult result, std::string text) override
	{
		answers.push_back((result == ResultOkay ? "okay " : "cancel ") + text);
	}

private:
	Answers& answers;
};

class DismissRecorder : public ErrorMessageCallback
{
public:
	explicit DismissRecorder(Answers& answers) : answers(answers) {}
	void DismissCallback() override { answers.push_back("dismissed"); }

private:
	Answers& answers;
};

class DialogueTest : public WidgetTest
{
protected:
	// The recorders hold a reference to this vector, which is destroyed before the members of
	// WidgetTest. A dialogue with a recorder should therefore be answered before its test ends.
	Answers answers;
};

TEST_F(DialogueTest, AThreeLineErrorIs83HighWithItsButtonAt67)
{
	// Three lines of the 192 pixels the message has.
	const std::string message = "This message is long enough to wrap onto a second line and then onto a third one.";
	// The pointer is not kept: constructing the dialogue puts it on top of the window stack, where
	// GetTopWindow finds it, and answering it takes it off again.
	new ErrorMessage("Error", message, new DismissRecorder(answers));
	ui::Window* dialogue = manager.GetTopWindow();
	ASSERT_NE(dialogue, host.get());
	std::vector<ui::Label*> labels = Parts<ui::Label>(dialogue);
	ASSERT_EQ(labels.size(), 2u);
	// Checked before the sizes because they follow from it: three lines of 12 make 36. A font that
	// wraps the message differently stops the test here.
	ASSERT_EQ(labels[1]->Size.Y, 36) << "the message wraps to three lines";

	EXPECT_EQ(dialogue->Size, ui::Point(200, 83));
	// Centred with integer division, which gives (214, 170).
	EXPECT_EQ(dialogue->Position, ui::Point((629 - 200) / 2, (424 - 83) / 2));
	std::vector<ui::Button*> buttons = Parts<ui::Button>(dialogue);
	ASSERT_EQ(buttons.size(), 1u);
	EXPECT_EQ(buttons[0]->Position, ui::Point(0, 67));
	EXPECT_EQ(buttons[0]->Size, ui::Point(200, 16));
	EXPECT_EQ(buttons[0]->GetText(), "Dismiss");
	// One button fills both roles, so Return and Escape both dismiss the message.
	EXPECT_EQ(dialogue->okayButton, buttons[0]);
	EXPECT_EQ(dialogue->cancelButton, buttons[0]);

	Key(KEY_RETURN);
	EXPECT_EQ(answers, Answers{"dismissed"});
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(DialogueTest, AConfirmPromptAnswersEscapeWithCancelAndReturnWithOkay)
{
	struct Case
	{
		int key;
		const char* answer;
	};
	for (const Case& c : {Case{KEY_ESCAPE, "cancel"}, Case{KEY_RETURN, "okay"}, Case{KEY_KEYPAD_ENTER, "okay"}})
	{
		// The vector outlives each round, and the previous prompt left its answer and "deleted" in
		// it.
		answers.clear();
		new ConfirmPrompt("Question", "Really?", "Do it", new ConfirmRecorder(answers));
		Key(c.key);
		EXPECT_EQ(answers, (Answers{c.answer, "deleted"})) << "key " << c.key;
		EXPECT_EQ(manager.GetTopWindow(), host.get());
	}
}

TEST_F(DialogueTest, TheConfirmPromptsTwoLayouts)
{
	new ConfirmPrompt("Question", "One line", "Overwrite", new ConfirmRecorder(answers));
	ui::Window* withText = manager.GetTopWindow();
	EXPECT_EQ(withText->Size, ui::Point(250, 50 + 12 + 12));
	std::vector<ui::Button*> buttons = Parts<ui::Button>(withText);
	ASSERT_EQ(buttons.size(), 2u);
	EXPECT_EQ(buttons[0]->GetText(), "Cancel");
	EXPECT_EQ(buttons[0]->Position, ui::Point(0, 74 - 16));
	// The buttons share one column: Cancel covers 0 to 174 and the other starts at 174, ending at
	// 174 + 76 = 250, the window's full width.
	EXPECT_EQ(buttons[0]->Size, ui::Point(175, 16));
	EXPECT_EQ(buttons[1]->GetText(), "Overwrite");
	EXPECT_EQ(buttons[1]->Position, ui::Point(174, 58));
	EXPECT_EQ(buttons[1]->Size, ui::Point(76, 16));
	Key(KEY_ESCAPE);

	new ConfirmPrompt("Question", "One line", new ConfirmRecorder(answers));
	ui::Window* plain = manager.GetTopWindow();
	// The form without a button text is 15 lower than the other, 59 against 74, and labels its
	// button "Continue".
	EXPECT_EQ(plain->Size, ui::Point(250, 35 + 12 + 12));
	EXPECT_EQ(Parts<ui::Button>(plain)[1]->GetText(), "Continue");
	Key(KEY_ESCAPE);
}

TEST_F(DialogueTest, EscapeOnATextPromptGivesCancelWithTheTextTypedSoFar)
{
	new TextPrompt("Name", "What is it called?", "abc", "name", false, new TextRecorder(answers));
	ui::Window* prompt = manager.GetTopWindow();
	std::vector<ui::Textbox*> boxes = Parts<ui::Textbox>(prompt);
	ASSERT_EQ(boxes.size(), 1u);
	EXPECT_TRUE(boxes[0]->IsFocused());
	// No click is needed because the box has the focus from the start. The letter lands after
	// "abc", so the caret begins at the end of the given text.
	Key('d', 'd');
	Key(KEY_ESCAPE);
	EXPECT_EQ(answers, Answers{"cancel abcd"});

	new TextPrompt("Name", "What is it called?", "", "name", false, new TextRecorder(answers));
	Key('x', 'x');
	Key(KEY_RETURN);
	EXPECT_EQ(answers.back(), "okay x");
}

TEST_F(DialogueTest, TheTextPromptsSizesSingleAndMultiline)
{
	// A null callback is accepted, and Escape still closes the prompt.
	new TextPrompt("Name", "One line", "", "", false, nullptr);
	ui::Window* single = manager.GetTopWindow();
	EXPECT_EQ(single->Size, ui::Point(200, 65 + 12 + 4));
	ui::Textbox* box = Parts<ui::Textbox>(single)[0];
	EXPECT_EQ(box->Position, ui::Point(4, 25 + 12 + 7));
	EXPECT_EQ(box->Size, ui::Point(192, 16));
	std::vector<ui::Button*> buttons = Parts<ui::Button>(single);
	EXPECT_EQ(buttons[0]->Position, ui::Point(0, 81 - 16));
	EXPECT_EQ(buttons[0]->Size, ui::Point(101, 16));
	EXPECT_EQ(buttons[1]->Position, ui::Point(100, 65));
	EXPECT_EQ(buttons[1]->Size, ui::Point(100, 16));
	Key(KEY_ESCAPE);

	new TextPrompt("Name", "One line", "", "", true, nullptr);
	ui::Window* multi = manager.GetTopWindow();
	// Multiline adds 45 to the height, 81 to 126, while the box itself grows by 44, from 16 to 60.
	EXPECT_EQ(multi->Size, ui::Point(300, 65 + 12 + 4 + 45));
	box = Parts<ui::Textbox>(multi)[0];
	EXPECT_EQ(box->Size, ui::Point(292, 60));
	EXPECT_TRUE(box->GetMultiline());
	Key(KEY_ESCAPE);
}

TEST_F(DialogueTest, AnInformationMessageKeepsItsSize)
{
	new InformationMessage("Info", "First\nSecond\nThird");
	ui::Window* info = manager.GetTopWindow();
	// The height is the same 75 whatever the text; this one has three lines. The button's top is
	// 75 - 16 = 59.
	EXPECT_EQ(info->Size, ui::Point(200, 75));
	EXPECT_EQ(info->Position, ui::Point(214, 174));
	EXPECT_EQ(Parts<ui::Button>(info)[0]->Position, ui::Point(0, 59));
	manager.Draw();
	Key(KEY_ESCAPE);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(DialogueTest, TheBlockingConfirmAnswersFromAKeyInItsNestedLoop)
{
	for (bool confirm : {true, false})
	{
		// Set before the call because Blocking runs this function from inside RunMainLoop, when
		// the new dialogue is already the top window and receives the key.
		platform.nestedLoop = [&] { Key(confirm ? KEY_RETURN : KEY_ESCAPE); };
		EXPECT_EQ(ConfirmPrompt::Blocking("Sure?", "Overwrite the file?", "Overwrite"), confirm);
		EXPECT_TRUE(manager.BreakRequested()) << "the answer broke the nested loop";
		// The break request stays set after Blocking returns, so it is cleared before the next
		// round checks for its own.
		manager.UnBreak();
		EXPECT_EQ(manager.GetTopWindow(), host.get());
	}
	EXPECT_EQ(platform.nestedLoops, 2) << "each dialogue ran a loop of its own";
}

TEST_F(DialogueTest, BlockingDialoguesGiveTheirCancelAnswerWhenTheProgramQuits)
{
	// A quit request with fast quit off asks the top window to close as Escape does.
	platform.nestedLoop = [&] { manager.GetTopWindow()->DoTryExit(ui::Window::Escape); };
	EXPECT_FALSE(ConfirmPrompt::Blocking("Sure?", "Really?"));
	// A cancelled blocking prompt returns an empty string and not the text in its box, unlike the
	// callback form, which passes on what was typed.
	EXPECT_EQ(TextPrompt::Blocking("Name", "Name it", "typed", "", false), "");
	ErrorMessage::Blocking("Error", "Something failed");
	EXPECT_EQ(platform.nestedLoops, 3);
	// One call is enough for three dialogues, since the fake loop runs its function once and
	// returns without looking at the break request.
	manager.UnBreak();

	// A fast quit ends every loop without an answer; the dialogue is gone all the same.
	platform.nestedLoop = [&] { manager.Exit(); };
	EXPECT_FALSE(ConfirmPrompt::Blocking("Sure?", "Really?"));
	EXPECT_EQ(TextPrompt::Blocking("Name", "Name it", "typed", "", false), "");
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(DialogueTest, TheBlockingTextPromptReturnsTheTextOnOkay)
{
	// The typed character joins the initial text before Return accepts it, so the result shows the
	// box's current content and not the starting value.
	platform.nestedLoop = [&]
	{
		Key('!', '!');
		Key(KEY_RETURN);
	};
	EXPECT_EQ(TextPrompt::Blocking("Name", "Name it", "typed", "", false), "typed!");
	manager.UnBreak();
}

TEST_F(DialogueTest, ADialogueOpenedInsideANestedLoopNestsOneLevelDeeper)
{
	bool inner = false;
	// Serves both loops. The outer prompt's loop enters with inner false and opens the second
	// prompt, whose loop re-enters here with inner true and only presses Return. That answers the
	// inner prompt with true, and control comes back to press Escape for the outer one, which
	// gives false.
	platform.nestedLoop = [&]
	{
		if (!inner)
		{
			// Must be set before the inner prompt opens, or the second entry would open another
			// prompt and recurse without end.
			inner = true;
			// The outer prompt is waiting; a handler below it asks another question.
			EXPECT_TRUE(ConfirmPrompt::Blocking("Inner", "Inner?"));
			// Clears the request left by the inner answer, so that it does not carry over to the
			// outer loop.
			manager.UnBreak();
			Key(KEY_ESCAPE); // answers the outer one
			return;
		}
		Key(KEY_RETURN);
	};
	EXPECT_FALSE(ConfirmPrompt::Blocking("Outer", "Outer?"));
	manager.UnBreak();
	EXPECT_EQ(platform.nestedLoops, 2);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

} // namespace
