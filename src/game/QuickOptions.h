#pragma once
// The six quick options of the game screen, from the top of the column down.

#include "game/QuickOption.h"

#include <functional>

// "P": the sand effect, the shade that varies powders' colours.
class SandEffectOption : public QuickOption
{
public:
	explicit SandEffectOption(GameModel* model);
	void perform() override;
	bool GetToggle() override;
};

// "G": the drawing of the Newtonian gravity field.
class DrawGravOption : public QuickOption
{
public:
	explicit DrawGravOption(GameModel* model);
	void perform() override;
	bool GetToggle() override;
};

// "D": the drawing of decoration colours.
class DecorationsOption : public QuickOption
{
public:
	explicit DecorationsOption(GameModel* model);
	void perform() override;
	bool GetToggle() override;
};

// "N": Newtonian gravity itself.
class NGravityOption : public QuickOption
{
public:
	explicit NGravityOption(GameModel* model);
	void perform() override;
	bool GetToggle() override;
};

// "A": heat exchange with the air.
class AHeatOption : public QuickOption
{
public:
	explicit AHeatOption(GameModel* model);
	void perform() override;
	bool GetToggle() override;
};

// "C": opens the console through the controller; never shown as on.
class ConsoleShowOption : public QuickOption
{
public:
	ConsoleShowOption(GameModel* model, std::function<void()> showConsole);
	void perform() override;
	bool GetToggle() override { return false; }

private:
	std::function<void()> showConsole;
};
