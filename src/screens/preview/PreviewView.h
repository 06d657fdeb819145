#pragma once
// The preview window, 516 by 342 pixels in the middle of the screen. On the left the save's
// picture (306 by 192), its name, author, date, views, votes and description and the buttons
// to open, favourite, report and open the web page; on the right a page of comments that the
// wheel pages through, and below them the comment box (or, for nobody signed in, a button to
// sign in). The comment box grows with its text over a few ticks.

#include "client/online/SaveComment.h"
#include "interface/Window.h"

#include <memory>
#include <vector>

class PreviewController;
class PreviewModel;
class Thumbnail;

namespace ui
{
class Button;
class Component;
class Label;
class ScrollPanel;
class Textbox;
} // namespace ui

class PreviewView : public ui::Window
{
public:
	static constexpr int WIDTH = 516;
	static constexpr int HEIGHT = 342;
	// The picture of the save is fitted into this.
	static constexpr int PREVIEW_WIDTH = 306;
	static constexpr int PREVIEW_HEIGHT = 192;

	PreviewView();
	~PreviewView() override;

	// Scales a picture that is not exactly the preview's size to fit it, keeping its
	// proportions (enlarging a small one); a picture that cannot be resampled is left without
	// pixels.
	static void FitPreviewImage(Thumbnail& image);

	// Shows the save's id in the id box.
	void AttachController(PreviewController* c);
	PreviewController* GetController() const { return controller; }

	void NotifySaveChanged(PreviewModel* sender);
	void NotifyCommentsChanged(PreviewModel* sender);
	void NotifyCommentsPageChanged(PreviewModel* sender);
	void NotifyCommentBoxEnabledChanged(PreviewModel* sender);

	void DoDraw() override;
	void OnTick(float dt) override;
	void OnDraw() override;
	// Escape and a press outside both close the preview.
	void OnTryExit(ExitMethod method) override;
	void OnMouseWheel(int x, int y, int delta) override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	const Thumbnail* GetPreviewImage() const { return savePreview.get(); }
	int GetCommentBoxHeight() const { return commentBoxHeight; }

	class LoginAction;
	class SubmitCommentAction;
	class AutoCommentSizeAction;

	// The comment box with its button, or the sign-in button in their place, are null while
	// they are not shown.
	ui::Button* openButton;
	ui::Button* browserOpenButton;
	ui::Button* favButton;
	ui::Button* reportButton;
	ui::Button* submitCommentButton = nullptr;
	ui::Button* loginButton = nullptr;
	ui::Label* saveNameLabel;
	ui::Label* authorDateLabel;
	ui::Label* viewsLabel;
	ui::Label* saveDescriptionLabel;
	ui::Label* pageInfo;
	ui::Textbox* saveIDTextbox;
	ui::Button* copyIDButton;
	ui::Textbox* addCommentBox = nullptr;
	ui::ScrollPanel* commentsPanel;
	std::vector<ui::Component*> commentComponents; // authors and texts, in the panel
	std::vector<ui::Label*> commentTextComponents;

private:
	// The comment box's size and place follow its text: one line, or as many as it needs.
	void FitCommentBox();
	// Sends the comment box's text; it stays in the box when refused.
	void SubmitComment();
	void SetVoteCounts(int up, int down);

	PreviewController* controller = nullptr;
	std::unique_ptr<Thumbnail> savePreview;
	std::vector<SaveComment> comments;
	int votesUp = 0;
	int votesDown = 0;
	int commentBoxHeight = 20;
	// Where the comment box is heading.
	float commentBoxPositionX = 0;
	float commentBoxPositionY = 0;
	float commentBoxSizeX = 0;
	float commentBoxSizeY = 0;
};
