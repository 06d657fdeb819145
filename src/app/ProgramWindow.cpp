/*
 * Open builds the surface, the shell and the loop in that order and registers a plain pointer to
 * each with code outside this object, which remains their owner. The destructor withdraws those
 * pointers before the members are freed.
 */
#include "app/ProgramWindow.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "graphics/Graphics.h"
#include "interface/WindowManager.h"

ProgramWindow::ProgramWindow(Client& client, int scale, bool fullscreen)
    : client(client), scale(scale), fullscreen(fullscreen)
{
}

bool ProgramWindow::Open()
{
	if (InitialiseVideo() != 0)
		return false;
	if (!video.Open(scale, fullscreen))
		return false;

	graphics = std::make_unique<Graphics>();
	graphics->Clear();
	ui::WindowManager& windowManager = Singleton<ui::WindowManager>::Instance();
	windowManager.graphics = graphics.get();
	windowManager.Scale = scale;
	windowManager.Fullscreen = fullscreen;
	ui::Point desktop = DesktopSize();
	windowManager.SetMaxSize(desktop.X, desktop.Y);
	windowManager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	windowManager.FastQuit = client.GetPrefBool("FastQuit", true);

	shell = std::make_unique<SdlShell>(video);
	ui::InstallPlatform(shell.get());
	// The loop starts from the values just given to the window manager, so its first pass switches
	// mode only if one has changed since.
	loop = std::make_unique<MainLoop>(windowManager, *shell, scale, fullscreen);
	loop->ClientTick = [this] { this->client.Tick(); };
	InstallMainLoop(loop.get());
	return true;
}

void ProgramWindow::PresentSurface()
{
	if (shell && graphics)
		shell->Present(graphics->pixels);
}

ProgramWindow::~ProgramWindow()
{
	// A null member was never registered, so a failed Open leaves nothing to withdraw.
	if (loop)
		InstallMainLoop(nullptr);
	if (shell)
		ui::InstallPlatform(nullptr);
	if (graphics)
		Singleton<ui::WindowManager>::Instance().graphics = nullptr;
}
