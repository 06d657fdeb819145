#pragma once
// The stamp browser's window: the whole screen, five tiles a row and four rows, the page label
// with the previous and next buttons, "Rescan" and, while stamps are selected, "Delete".
// Escape leaves without a stamp; the wheel turns the pages. The last key pressed before a
// stamp is chosen says whether it moves to the front of the stamp list: left Ctrl keeps its
// place, any other key moves it.

#include "interface/Window.h"

#include <vector>

class LocalBrowserController;
class LocalBrowserModel;

namespace ui
{
class Button;
class Label;
class SaveButton;
} // namespace ui

class LocalBrowserView : public ui::Window
{
public:
	LocalBrowserView();

	void AttachController(LocalBrowserController* controller) { c = controller; }

	void NotifyPageChanged(LocalBrowserModel* sender);
	void NotifySavesListChanged(LocalBrowserModel* sender);
	void NotifySelectedChanged(LocalBrowserModel* sender);

	void OnTick(float dt) override;
	void OnMouseWheel(int x, int y, int delta) override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	// What a test looks at.
	const std::vector<ui::SaveButton*>& GetStampButtons() const { return stampButtons; }
	ui::Label* GetPageLabel() const { return pageLabel; }
	ui::Button* GetNextButton() const { return nextButton; }
	ui::Button* GetPreviousButton() const { return previousButton; }
	ui::Button* GetRescanButton() const { return undeleteButton; }
	ui::Button* GetDeleteButton() const { return removeSelected; }

	class NextPageAction;
	class PrevPageAction;
	class UndeleteAction;
	class RemoveSelectedAction;
	class SaveOpenAction;

private:
	LocalBrowserController* c = nullptr;
	std::vector<ui::SaveButton*> stampButtons;
	ui::Button* undeleteButton;
	ui::Button* previousButton;
	ui::Button* nextButton;
	ui::Label* pageLabel;
	ui::Button* removeSelected;
};
