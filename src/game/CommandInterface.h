#pragma once
// The base of the script interpreters. The game screen offers every input event and every tick
// to its command interface before it acts itself, and the console hands it the commands the
// user typed. This base interprets nothing: every event goes on to the game screen, and a
// command reports that no interpreter is there. The Lua host derives from it.
//
// It also carries what the interpreters share: writing a line to the game screen's log and
// finding elements and particle fields by name.

#include <cstddef>
#include <cstdint>
#include <string>

class GameController;
class GameModel;

class CommandInterface
{
public:
	// Neither is owned.
	CommandInterface(GameController* controller, GameModel* model);
	virtual ~CommandInterface() = default;
	CommandInterface(const CommandInterface&) = delete;
	CommandInterface& operator=(const CommandInterface&) = delete;

	// Events of the game screen. True lets the game screen go on with its own handling; false
	// means a script took the event and the game screen leaves it alone.
	virtual bool OnBrushChanged(int toolSelection, int rx, int ry);
	virtual bool OnMouseMove(int x, int y, int dx, int dy);
	virtual bool OnMouseDown(int x, int y, unsigned button);
	virtual bool OnMouseUp(int x, int y, unsigned button);
	virtual bool OnMouseWheel(int x, int y, int d);
	virtual bool OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);
	virtual bool OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);
	virtual void OnTick();
	// Runs once, on the game screen's first tick (the Lua host runs "autorun.lua" there).
	virtual void Init();

	// Runs a command; its result text (an error, or the value) is GetLastError afterwards.
	virtual int Command(std::string command);
	// The command as the console shows it.
	virtual std::string FormatCommand(std::string command);

	std::string GetLastError() const { return lastError; }

	// A line for the game screen's log. The type (0 script errors, 2 ordinary output) is
	// accepted for the interpreters' sake and not shown.
	void Log(int type, std::string message);
	// The enabled element of this name, ignoring case ("C4", "C5" and "NONE" name 11, 130 and
	// 0); -1 when there is none.
	int GetParticleType(std::string name);
	// The byte position in the particle record of the field named by key (case matters), with
	// format 0 for an integer field and 3 for a float field; -1, format untouched, for any
	// other key.
	static int GetPropertyOffset(std::string key, int& format);

protected:
	std::string lastError;
	GameModel* model;
	GameController* controller;
};
