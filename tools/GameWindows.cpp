// Draws the game screen's tool windows over a rendered scene to PNG files, so their look can
// be judged by eye after a change:
//     quarzel_game_windows [folder]        (default: the current folder)
// It writes property-window.png (the property window with its list of fields open beside it),
// sign-window.png (a sign being edited, a link sign among the others) and sign-moving.png (a
// sign on the move, the window hidden), each enlarged twice.

#include "EnlargedPng.h"
#include "game/PropertyWindow.h"
#include "game/SignWindow.h"
#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "interface/KeyCodes.h"
#include "interface/WindowManager.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <memory>
#include <string>

namespace
{

constexpr int Enlarge = 2;

ui::WindowManager& Manager()
{
	return Singleton<ui::WindowManager>::Instance();
}

void Type(const std::string& text)
{
	for (char c : text)
		Manager().onKeyPress(c, static_cast<unsigned char>(c), false, false, false);
}

void Key(int key)
{
	Manager().onKeyPress(key, 0, false, false, false);
	Manager().onKeyRelease(key, 0, false, false, false);
}

void Click(int x, int y)
{
	Manager().onMouseMove(x, y);
	Manager().onMouseClick(x, y, 1);
	Manager().onMouseUnclick(x, y, 1);
}

// As the program shows a window over the game screen: the frame rendered first, then the
// window, whose backdrop darkens over 20 ticks.
void ShowFrameThenDarken()
{
	for (int i = 0; i < 20; i++)
		Manager().Tick();
	Manager().Draw();
}

} // namespace

int main(int argc, char** argv)
{
	std::string folder = argc > 1 ? std::string(argv[1]) + "/" : "";
	auto graphics = std::make_unique<Graphics>();
	ui::WindowManager& manager = Manager();
	manager.graphics = graphics.get();
	manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);

	auto sim = std::make_unique<Simulation>();
	for (int y = 300; y < 380; y++)
		for (int x = 60; x < 560; x++)
			sim->CreateParticle(CREATE_ANYWHERE, x, y, x < 300 ? PT_DUST : PT_WATR);
	sim->signs.emplace_back("A plain sign", 80, 80, Sign::Left);
	sim->signs.emplace_back("{c:123|Open save 123}", 300, 40, Sign::Centre);
	sim->signs.emplace_back("Edit me", 480, 250, Sign::Right);
	sim->StepFrame();
	Renderer renderer(graphics.get(), sim.get());
	auto render = [&]
	{
		graphics->Clear();
		renderer.ClearFrame();
		renderer.Render();
	};
	// In the program the game view lies below the windows; its frame becomes their backdrop.
	auto gameScreen = std::make_unique<ui::Window>(ui::Point(0, 0), ui::Point(Graphics::WIDTH, Graphics::HEIGHT));
	manager.ShowWindow(gameScreen.get());
	bool ok = true;

	render();
	auto* property = new PropertyWindow(nullptr, sim.get(), ui::Point(100, 320));
	Type("0x1F");
	ShowFrameThenDarken();
	std::vector<pixel> picture = ScreenPixels(*graphics);
	// The list of fields opened, drawn into the right half.
	Click(property->Position.X + 30, property->Position.Y + 30);
	manager.Draw();
	for (int y = 0; y < Graphics::HEIGHT; y++)
		for (int x = Graphics::WIDTH / 2; x < Graphics::WIDTH; x++)
			picture[y * Graphics::WIDTH + x] = graphics->pixels[y * Graphics::WIDTH + x];
	ok &= WriteEnlargedPng(folder + "property-window.png", picture, Enlarge);
	Key(ui::KEY_ESCAPE); // the list
	Key(ui::KEY_ESCAPE); // the window, which deletes itself

	render();
	auto* sign = new SignWindow(nullptr, sim.get(), 2, ui::Point(470, 240));
	Type(" now");
	ShowFrameThenDarken();
	ok &= WriteEnlargedPng(folder + "sign-window.png", ScreenPixels(*graphics), Enlarge);

	// Move: the window hides and the sign follows the pointer.
	Click(sign->Position.X + 110, sign->Position.Y + 52);
	manager.onMouseMove(200, 180);
	manager.Draw();
	ok &= WriteEnlargedPng(folder + "sign-moving.png", ScreenPixels(*graphics), Enlarge);
	Click(200, 180);
	Key(ui::KEY_RETURN);

	manager.CloseWindow();
	manager.graphics = nullptr;
	return ok ? 0 : 1;
}
