#pragma once
// Turns a save into its picture: the save is loaded into a simulation of our own and one frame
// is drawn off-screen, with a few frames of fire built up first. The thumbnail worker thread
// and the main thread (the game screen, the save preview) share the one instance; a lock held
// for the whole of each call keeps their renders from overlapping.

#include "common/Singleton.h"

#include <memory>
#include <mutex>

class GameSave;
class Graphics;
class Renderer;
class Simulation;
class Thumbnail;

class SaveRenderer : public Singleton<SaveRenderer>
{
public:
	// The save's cell rectangle as drawn (4 pixels per cell; id and date 0), or null when the
	// save cannot be loaded. A save that came collapsed is left collapsed. With decorations
	// off only near-black opaque decorations show, as black.
	std::unique_ptr<Thumbnail> Render(GameSave* save, bool decorations, bool fire);

	~SaveRenderer() override;

private:
	friend class Singleton<SaveRenderer>;
	SaveRenderer();

	// Frames of fire drawn before the picture, so that burning saves look alight.
	static constexpr int FIRE_FRAMES = 15;

	std::unique_ptr<Graphics> graphics;
	std::unique_ptr<Simulation> sim;
	std::unique_ptr<Renderer> renderer;
	std::mutex renderLock;
};
