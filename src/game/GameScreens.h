#pragma once
// What the game controller makes through the layers above the game screen: the script host
// (src/scripting) and, later, the secondary screens (src/screens) sit higher than this library,
// so the program (src/app) fills this table and hands it to the controller. An entry left
// empty gives the game screen's own plain behaviour.
//
// Adding a screen is one member here, one line where the program fills the table, and the
// controller's opener calling it.

#include <functional>

class CommandInterface;
class GameController;
class GameModel;

struct GameScreens
{
	// The command interface over the controller and its model, owned by the controller; when
	// empty, the plain CommandInterface, which lets every event through.
	std::function<CommandInterface*(GameController* controller, GameModel* model)> makeCommandInterface;
};
