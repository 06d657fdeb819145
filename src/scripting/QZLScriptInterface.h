#pragma once
// The console's word-based command language, the text behind a leading "!": numbers, points
// (x,y), strings and nine command words that make, change and remove particles, reset parts of
// the simulation, blow a soap bubble, open an online save, quit and run a tiny tape program
// over particle types. Words are cut at every single space; a line may hold several values
// and commands, and its result text is the text of the last value or the first error.

#include "game/CommandInterface.h"
#include "scripting/ScriptValue.h"

#include <deque>
#include <string>

class Simulation;

class QZLScriptInterface : public CommandInterface
{
public:
	using Words = std::deque<std::string>;

	// A tape program stops after this many steps, so that no line holds the main loop.
	static constexpr long BF_STEP_LIMIT = 10000000;

	QZLScriptInterface(GameController* controller, GameModel* model);

	// Always 0; the result text is GetLastError.
	int Command(std::string command) override;
	// The line with a colour escape of the drawing font before every word.
	std::string FormatCommand(std::string command) override;
	// Does nothing; the interpreter has no per-frame work of its own.
	virtual void Tick() {}

	static ValueType TestType(const std::string& word);
	static Words Split(const std::string& text);
	ScriptValue Eval(Words& words);

protected:
	// What load and quit reach outside the simulation: the save's preview screen and the end
	// of the main loop.
	virtual void OpenSave(int id);
	virtual void Quit();

private:
	Simulation& Sim();
	ScriptValue RunFunction(const std::string& name, Words& words);
	ScriptValue Set(Words& words);
	ScriptValue Create(Words& words);
	ScriptValue Delete(Words& words);
	ScriptValue Load(Words& words);
	ScriptValue Reset(Words& words);
	ScriptValue Bubble(Words& words);
	ScriptValue Brainfuck(Words& words);
};
