#pragma once
// The simulation options' model: the settings held by the game's Simulation (heat, ambient
// heat, Newtonian gravity, water equalisation, air and gravity modes), the edge mode held by
// the game model, and three window settings held by the window manager and kept as
// preferences (large screen, full screen, fast quit). Every setter takes effect at once and
// then tells the views.

#include <vector>

class GameModel;
class OptionsView;
class Simulation;

class OptionsModel
{
public:
	explicit OptionsModel(GameModel* gameModel);
	virtual ~OptionsModel() = default;

	// The view is told the settings at once.
	void AddObserver(OptionsView* view);

	// Heat simulation is on while the simulation's legacy heat is off.
	bool GetHeatSimulation() const;
	void SetHeatSimulation(bool enabled);
	bool GetAmbientHeatSimulation() const;
	void SetAmbientHeatSimulation(bool enabled);
	// Starting restarts a running field; stopping leaves it at zero.
	bool GetNewtonianGravity() const;
	void SetNewtonianGravity(bool enabled);
	bool GetWaterEqualisation() const;
	void SetWaterEqualisation(bool enabled);
	int GetAirMode() const;
	void SetAirMode(int mode);
	int GetGravityMode() const;
	void SetGravityMode(int mode);
	int GetEdgeMode() const;
	void SetEdgeMode(int mode);
	// Window scale 2, stored as the preference "Scale"; the main loop resizes the window.
	bool GetScale() const;
	void SetScale(bool large);
	bool GetFullscreen() const;
	void SetFullscreen(bool fullscreen);
	bool GetFastQuit() const;
	void SetFastQuit(bool fastQuit);

private:
	void NotifySettingsChanged();

	GameModel* gameModel; // not owned
	Simulation* sim;      // the game model's
	std::vector<OptionsView*> observers;
};
