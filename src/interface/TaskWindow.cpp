// The task window: its layout, what it does with each report of its task, and its bar.
#include "interface/TaskWindow.h"
#include "interface/DialogueParts.h"
#include "interface/ErrorMessage.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/ProgressFill.h"
#include "interface/Surface.h"
#include "interface/WindowManager.h"

#include "graphics/Graphics.h"

#include <utility>

namespace
{

ui::WindowManager& Manager()
{
	return Singleton<ui::WindowManager>::Instance();
}

} // namespace

TaskWindow::TaskWindow(std::string title, Task* task, bool closeWhenDone)
    : ui::Window(ui::Point(-1, -1), ui::Point(240, 60)), task(task), title(std::move(title)),
      closeWhenDone(closeWhenDone)
{
	AddDialogueTitle(*this, ui::Point(4, 5), ui::Point(Size.X - 8, 15), this->title, PromptTitleColour);
	// One line, placed like the title, in white.
	statusLine = AddDialogueTitle(*this, ui::Point(4, 23), ui::Point(Size.X - 8, 15), "", ui::Colour(255, 255, 255));

	Manager().ShowWindow(this);
	Manager().SetCoveredTick(this, [this] { OnCoveredTick(); });
	this->task->AttachListener(this);
	this->task->Start();
}

TaskWindow::~TaskWindow()
{
	Manager().StopCoveredTick(this);
	// The worker may still run: waits for it before anything of the task or the window goes.
	task.reset();
}

void TaskWindow::NotifyProgress(Task* t)
{
	progress = t->GetProgress();
	progressText = progress < 0 ? "Please wait..." : std::to_string(progress) + "%";
}

void TaskWindow::NotifyStatus(Task* t)
{
	statusLine->SetText(t->GetStatus());
}

void TaskWindow::NotifyError(Task* t)
{
	if (Manager().GetTopWindow() != this)
	{
		heldError = t->GetError();
		return;
	}
	new ErrorMessage("Error", t->GetError());
}

void TaskWindow::NotifyDone(Task*)
{
	if (!closeWhenDone)
		return;
	// An error reported in the same poll has just put its dialogue on top; the window then
	// closes once that is dismissed, instead of staying open for good.
	if (Manager().GetTopWindow() == this)
		Exit();
	else
		closeWhenOnTop = true;
}

void TaskWindow::Exit()
{
	if (Manager().GetTopWindow() != this)
		return;
	Manager().CloseWindow();
	SelfDestruct();
}

void TaskWindow::OnCoveredTick()
{
	// Not from inside a poll of the window's own, under the nested loop of a dialogue that a
	// listener blocks in: that poll still has to finish. This poll takes the end over, after
	// which there is nothing left to poll; nothing of the window is touched after it, since
	// the end may have deleted it.
	if (polling || !task->WorkerEnded())
		return;
	polling = true;
	task->Poll();
}

void TaskWindow::OnTick(float dt)
{
	// An error first, then a close that waited with it: the window closes once that error
	// is dismissed too.
	if (heldError)
	{
		std::string error = std::move(*heldError);
		heldError.reset();
		new ErrorMessage("Error", error);
		return;
	}
	if (closeWhenOnTop)
	{
		closeWhenOnTop = false;
		Exit();
		return;
	}
	indeterminatePos += dt;
	if (indeterminatePos > 100)
		indeterminatePos = 0;
	polling = true;
	task->Poll();
	polling = false;
}

void TaskWindow::OnDraw()
{
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	const int x = Position.X;
	const int y = Position.Y;
	const int w = Size.X;
	const int h = Size.Y;
	DrawDialogueFrame(*this);
	g->DrawLine(x, y + h - 17, x + w - 1, y + h - 17, 255, 255, 255, 255);

	ui::DrawProgressFill(*g, x + 2, y + h - 15, w - 4, 13, progress, indeterminatePos, PromptTitleColour);

	// From 50 on the text lies on the bar, so it turns black.
	const int shade = progress < 50 ? 255 : 0;
	g->DrawText(x + (w - Graphics::TextWidth(progressText)) / 2, y + h - 13, progressText, shade, shade, shade, 255);
}
