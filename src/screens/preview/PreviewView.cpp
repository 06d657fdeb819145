// The preview window's layout, what it shows of the model, its comment box and its keys. Its
// drawing is in PreviewViewDrawing.cpp.
#include "screens/preview/PreviewView.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewModel.h"

#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Format.h"
#include "common/Singleton.h"
#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"
#include "graphics/renderer/SaveRenderer.h"
#include "interface/Button.h"
#include "interface/Clipboard.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/ScrollPanel.h"
#include "interface/TextPrompt.h"
#include "interface/Textbox.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Places the widgets at fixed pixel positions, refills them when the model calls a Notify method,
// and turns clicks, keys and the wheel into controller calls. The comment box, its button and the
// sign-in button come and go, so their pointers are tested before use. FitCommentBox only sets
// where the comment box should end up; OnTick moves it there step by step and then runs the
// controller's Update. A controller must therefore be attached before the first tick or click.
constexpr int W = PreviewView::WIDTH;
constexpr int H = PreviewView::HEIGHT;
constexpr int OPEN_ICON = 1;
constexpr int FAVOURITE_ICON = 15;
constexpr int REPORT_ICON = 19;
constexpr ui::Colour GREY_TEXT(180, 180, 180);

bool SignedIn()
{
	return Singleton<Client>::Instance().GetAuthUser().ID != 0;
}

ui::Button* AddButton(ui::Window& window, ui::Point position, ui::Point size, std::string text, int icon,
                      ui::ButtonAction* action)
{
	auto* button = new ui::Button(position, size, std::move(text));
	button->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	button->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	button->SetIcon(icon);
	button->SetActionCallback(action);
	window.AddComponent(button);
	return button;
}

ui::Label* AddLabel(ui::Window& window, ui::Point position, ui::Point size, int horizontalAlign)
{
	auto* label = new ui::Label(position, size, "");
	label->Appearance.HorizontalAlign = horizontalAlign;
	label->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	window.AddComponent(label);
	return label;
}

// Takes the component, if any, out of the window and deletes it.
template <typename Widget> void RemoveAndDelete(ui::Window& window, Widget*& component)
{
	if (!component)
		return;
	// Taken out before the delete, so that the window is not left holding a dangling pointer.
	window.RemoveComponent(component);
	delete component;
	// The parameter is a reference to the caller's pointer, so this clears the view's own member,
	// which FitCommentBox, OnTick and OnKeyPress test.
	component = nullptr;
}

// One step of the comment box's slide: a fifth of the way, at least a pixel.
int SlideTowards(int current, float target)
{
	int distance = static_cast<int>(target) - current;
	if (distance == 0)
		return current;
	// A distance of 100 moves 20 and one of -7 moves -1. From 4 down the division gives 0, so a
	// single pixel is forced, or the box would stop short of its target. The step is never longer
	// than the distance, so it cannot overshoot.
	int step = distance / 5;
	if (step == 0)
		step = distance > 0 ? 1 : -1;
	return current + step;
}

// A button action that calls one of the view's operations.
template <typename Call> class ViewAction : public ui::ButtonAction
{
public:
	ViewAction(PreviewView* view, Call call) : view(view), call(call) {}
	void ActionCallback(ui::Button*) override { call(view); }

private:
	PreviewView* view;
	Call call;
};

// Lets the compiler deduce the lambda's type, which has no name that could be written out as the
// template argument.
template <typename Call> ui::ButtonAction* MakeAction(PreviewView* view, Call call)
{
	return new ViewAction<Call>(view, call);
}

const char* const REPORT_MESSAGE =
    "Things to consider when reporting:\n\bw1)\bg When reporting stolen saves, please include the ID of the original "
    "save.\n\bw2)\bg Do not waste staff time with fake or bogus reports, doing so may result in a ban.";

} // namespace

// Being nested in the view, it may use the private controller. ViewAction has no such access; the
// lambdas given to it do, because they are written inside the view's constructor.
class PreviewView::LoginAction : public ui::ButtonAction
{
public:
	explicit LoginAction(PreviewView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->controller->ShowLogin(); }

private:
	PreviewView* view;
};

class PreviewView::SubmitCommentAction : public ui::ButtonAction
{
public:
	explicit SubmitCommentAction(PreviewView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->SubmitComment(); }

private:
	PreviewView* view;
};

class PreviewView::AutoCommentSizeAction : public ui::TextboxAction
{
public:
	explicit AutoCommentSizeAction(PreviewView* view) : view(view) {}
	void TextChangedCallback(ui::Textbox*) override { view->FitCommentBox(); }

private:
	PreviewView* view;
};

PreviewView::PreviewView() : ui::Window(ui::Point(-1, -1), ui::Point(W, H))
{
	class ReportPromptCallback : public TextDialogueCallback
	{
	public:
		explicit ReportPromptCallback(PreviewView* view) : view(view) {}
		void TextCallback(DialogueResult result, std::string reason) override
		{
			// Any other result drops the typed reason, and nothing is sent.
			if (result == ResultOkay)
				view->controller->Report(reason);
		}

	private:
		PreviewView* view;
	};

	// The controller is still null here; the lambda looks it up when clicked. The first three
	// buttons are 51 wide but start 50 apart, so neighbours share a one-pixel edge.
	openButton = AddButton(*this, ui::Point(0, H - 19), ui::Point(51, 19), "Open", OPEN_ICON,
	                       MakeAction(this, [](PreviewView* view) { view->controller->DoOpen(); }));
	favButton = AddButton(*this, ui::Point(50, H - 19), ui::Point(51, 19), "Fav", FAVOURITE_ICON,
	                      MakeAction(this, [](PreviewView* view) { view->controller->FavouriteSave(); }));
	favButton->Enabled = SignedIn();
	reportButton = AddButton(*this, ui::Point(100, H - 19), ui::Point(51, 19), "Report", REPORT_ICON,
	                         MakeAction(this,
	                                    [](PreviewView* view) {
		                                    new TextPrompt("Report Save", REPORT_MESSAGE, "", "[reason]", true,
		                                                   new ReportPromptCallback(view));
	                                    }));
	// A sign-in later on does not enable it.
	reportButton->Enabled = SignedIn();
	browserOpenButton = AddButton(*this, ui::Point(199, H - 19), ui::Point(108, 19), "Open in browser", OPEN_ICON,
	                              MakeAction(this, [](PreviewView* view) { view->controller->OpenInBrowser(); }));

	saveNameLabel = AddLabel(*this, ui::Point(5, 196), ui::Point(100, 16), ui::Style::AlignLeft);

	// The height is 342 - 249 = 93, so the text ends at 228 + 93 = 321, just above the button row
	// at 323.
	saveDescriptionLabel = new ui::Label(ui::Point(5, 228), ui::Point(296, H - 249), "");
	saveDescriptionLabel->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	saveDescriptionLabel->Appearance.VerticalAlign = ui::Style::AlignTop;
	saveDescriptionLabel->SetMultiline(true);
	saveDescriptionLabel->SetTextColour(GREY_TEXT);
	AddComponent(saveDescriptionLabel);

	authorDateLabel = AddLabel(*this, ui::Point(5, 211), ui::Point(200, 16), ui::Style::AlignLeft);
	viewsLabel = AddLabel(*this, ui::Point(226, 211), ui::Point(80, 16), ui::Style::AlignRight);

	// Just below the window's lower edge.
	pageInfo = new ui::Label(ui::Point(311, H + 1), ui::Point(W - 316, 15), "Page 1 of 1");
	pageInfo->Appearance.HorizontalAlign = ui::Style::AlignCentre;
	AddComponent(pageInfo);

	saveIDTextbox = new ui::Textbox(ui::Point(251, H - 40), ui::Point(50, 16), "0000000");
	saveIDTextbox->Appearance.HorizontalAlign = ui::Style::AlignCentre;
	saveIDTextbox->ReadOnly = true;
	AddComponent(saveIDTextbox);

	copyIDButton = new ui::Button(ui::Point(176, H - 40), ui::Point(70, 16), "Copy Save ID");
	copyIDButton->Appearance.HorizontalAlign = ui::Style::AlignCentre;
	// Copies what the id box shows, which AttachController fills in, so the clipboard and the
	// screen agree.
	copyIDButton->SetActionCallback(
	    MakeAction(this, [](PreviewView* view) { SetClipboardText(view->saveIDTextbox->GetText().c_str()); }));
	AddComponent(copyIDButton);

	// The same height formula as in FitCommentBox, so the panel starts out matching a one-line
	// comment box.
	commentsPanel = new ui::ScrollPanel(ui::Point(307, 1), ui::Point(W - 308, H - commentBoxHeight));
	AddComponent(commentsPanel);
}

PreviewView::~PreviewView() = default;

void PreviewView::AttachController(PreviewController* c)
{
	controller = c;
	saveIDTextbox->SetText(format::NumberToString(c->GetSaveID()));
}

void PreviewView::SetVoteCounts(int up, int down)
{
	votesUp = up;
	votesDown = down;
}

void PreviewView::FitPreviewImage(Thumbnail& image)
{
	int width = image.width, height = image.height;
	if (!image.pixels || (width == PREVIEW_WIDTH && height == PREVIEW_HEIGHT))
		return;
	// The smaller ratio wins, so neither side exceeds the frame: 612 by 192 gives min(0.5, 1) =
	// 0.5 and becomes 306 by 96.
	float factor = std::min(PREVIEW_WIDTH / static_cast<float>(width), PREVIEW_HEIGHT / static_cast<float>(height));
	int fittedWidth = static_cast<int>(width * factor), fittedHeight = static_cast<int>(height * factor);
	pixel* fitted = Graphics::ResampleImage(image.pixels, width, height, fittedWidth, fittedHeight);
	// Freed only after the resampling has read it. The pixels must come from malloc, since
	// std::free releases them.
	std::free(image.pixels);
	image.pixels = fitted;
	image.width = fittedWidth;
	image.height = fittedHeight;
}

void PreviewView::NotifySaveChanged(PreviewModel* sender)
{
	// Dropped first on every path, so a picture from an earlier state cannot stay beside new
	// details. The price is a new render at each notification once the save is built, even when
	// only the favourite flag changed.
	savePreview.reset();
	const SaveRecord* save = sender->GetSaveInfo();
	if (!save)
	{
		SetVoteCounts(0, 0);
		saveNameLabel->SetText("");
		authorDateLabel->SetText("");
		saveDescriptionLabel->SetText("");
		favButton->Enabled = false;
		return;
	}

	SetVoteCounts(save->GetVotesUp(), save->GetVotesDown());
	saveNameLabel->SetText(format::WithoutControlBytes(save->GetName()));
	// Only the service's text passes through WithoutControlBytes; the label's own \b sequences are
	// joined on outside that call and so survive.
	authorDateLabel->SetText("\bgAuthor:\bw " + format::WithoutControlBytes(save->GetUserName()) + " \bgDate:\bw " +
	                         format::DateTextShort(save->GetDate()));
	viewsLabel->SetText("\bgViews:\bw " + format::NumberToString(save->GetViews()));
	saveDescriptionLabel->SetText(format::WithoutControlBytes(save->GetDescription()));
	if (save->GetFavourite())
	{
		favButton->Enabled = true;
		favButton->SetText("Unfav");
	}
	else
	{
		// Sign-in is looked up at each save notification, so a user who signs in later gets the
		// button with the next one.
		favButton->Enabled = SignedIn();
		favButton->SetText("Fav");
	}
	// The record can arrive before its data; until then the details are shown without a picture.
	if (save->GetGameSave())
	{
		// The renderer's own lock keeps this from overlapping a render of the thumbnail worker.
		savePreview = Singleton<SaveRenderer>::Instance().Render(save->GetGameSave(), false, true);
		if (savePreview)
			FitPreviewImage(*savePreview);
	}
}

void PreviewView::NotifyCommentsChanged(PreviewModel* sender)
{
	const std::vector<SaveComment>* fetched = sender->GetComments();
	// A copy, so the view does not depend on the model's vector, which goes away when another page
	// is asked for.
	comments = fetched ? *fetched : std::vector<SaveComment>();

	for (ui::Component* component : commentComponents)
	{
		commentsPanel->RemoveChild(component);
		delete component;
	}
	commentComponents.clear();
	// These point to labels already deleted through commentComponents, so the list is only
	// emptied.
	commentTextComponents.clear();

	// The running top of the next row inside the panel. With a first text 30 high, its author sits
	// at 5 and the text at 16 + 5 = 21; y then becomes 16 + 30 + 4 = 50, and the next author sits
	// at 55.
	int y = 0;
	for (const SaveComment& comment : comments)
	{
		auto* author = new ui::Label(ui::Point(5, y + 5), ui::Point(W - 319, 16),
		                             format::WithoutControlBytes(comment.authorNameFormatted));
		author->Appearance.HorizontalAlign = ui::Style::AlignLeft;
		author->Appearance.VerticalAlign = ui::Style::AlignBottom;
		commentsPanel->AddChild(author);
		commentComponents.push_back(author);
		y += 16;

		auto* text =
		    new ui::Label(ui::Point(5, y + 5), ui::Point(W - 319, -1), format::WithoutControlBytes(comment.comment));
		text->Appearance.HorizontalAlign = ui::Style::AlignLeft;
		text->Appearance.VerticalAlign = ui::Style::AlignTop;
		text->SetMultiline(true);
		text->SetTextColour(GREY_TEXT);
		commentsPanel->AddChild(text);
		commentComponents.push_back(text);
		commentTextComponents.push_back(text);
		// The label was given a height of -1, so its real height is read back here, after the text
		// was made multiline.
		y += text->Size.Y + 4;
	}
	commentsPanel->ContentSize = ui::Point(commentsPanel->Size.X, y + 4);
}

void PreviewView::NotifyCommentsPageChanged(PreviewModel* sender)
{
	pageInfo->SetText("Page " + format::NumberToString(sender->GetCommentsPageNum()) + " of " +
	                  format::NumberToString(sender->GetCommentsPageCount()));
}

void PreviewView::NotifyCommentBoxEnabledChanged(PreviewModel* sender)
{
	// All three go before the new ones are made, so the box and the sign-in button never exist
	// together. Text being typed goes with the box, which is why it matters that the model
	// notifies only on a real change.
	RemoveAndDelete(*this, addCommentBox);
	RemoveAndDelete(*this, submitCommentButton);
	RemoveAndDelete(*this, loginButton);

	if (sender->GetCommentBoxEnabled())
	{
		// The slide's targets are set to the place where the box is created; otherwise the next
		// ticks would drag it towards zero or an older box's position.
		commentBoxPositionX = 310;
		commentBoxPositionY = H - 19;
		commentBoxSizeX = W - 354;
		commentBoxSizeY = 17;

		addCommentBox = new ui::Textbox(ui::Point(310, H - 19), ui::Point(W - 354, 17), "", "Add Comment");
		addCommentBox->Appearance.HorizontalAlign = ui::Style::AlignLeft;
		addCommentBox->SetMultiline(true);
		addCommentBox->actionCallback = new AutoCommentSizeAction(this);
		AddComponent(addCommentBox);

		submitCommentButton = new ui::Button(ui::Point(W - 40, H - 19), ui::Point(40, 19), "Submit");
		submitCommentButton->SetActionCallback(new SubmitCommentAction(this));
		AddComponent(submitCommentButton);
	}
	else
	{
		loginButton = new ui::Button(ui::Point(306, H - 19), ui::Point(W - 306, 19), "Login to comment");
		loginButton->SetActionCallback(new LoginAction(this));
		AddComponent(loginButton);
	}
}

void PreviewView::FitCommentBox()
{
	if (!addCommentBox)
		return;
	// The one-line box is 516 - 354 = 162 wide and 15 are kept free, so text up to 147 wide stays
	// on one line and 148 makes the box grow.
	if (W - 354 < Graphics::TextWidth(addCommentBox->GetText()) + 15)
	{
		addCommentBox->Appearance.VerticalAlign = ui::Style::AlignTop;
		// The height the text needs; the slide in OnTick grows the box to it.
		int oldHeight = addCommentBox->Size.Y;
		addCommentBox->AutoHeight();
		int needed = addCommentBox->Size.Y;
		// AutoHeight changes the box itself; without putting the old height back it would jump to
		// full size instead of sliding.
		addCommentBox->Size.Y = oldHeight;

		// For a needed height of 40, the box heads for y = 342 - 40 - 26 = 276 with height 45 and
		// ends at 321, clear of the Submit button at 323. That is why it can also widen to 202,
		// across the space above the button.
		commentBoxHeight = needed + 27;
		commentBoxPositionY = H - needed - 26;
		commentBoxSizeX = W - 314;
		commentBoxSizeY = needed + 5;
	}
	else
	{
		commentBoxHeight = 20;
		addCommentBox->Appearance.VerticalAlign = ui::Style::AlignMiddle;
		commentBoxPositionY = H - 19;
		commentBoxSizeX = W - 354;
		commentBoxSizeY = 17;
	}
	commentBoxPositionX = 310;
	// Takes effect at once, while the box still slides. The panel starts at y = 1, so with a box
	// height of 67 it ends at 1 + 275 = 276, exactly where the box will begin.
	commentsPanel->Size.Y = H - commentBoxHeight;
}

void PreviewView::SubmitComment()
{
	if (!addCommentBox)
		return;
	// Copied before the box is emptied, so that a refused comment can be put back for another try.
	std::string comment = addCommentBox->GetText();
	submitCommentButton->Enabled = false;
	addCommentBox->SetText("");
	addCommentBox->SetPlaceholder("Submitting comment");
	FocusComponent(nullptr);
	if (!controller->SubmitComment(comment))
		addCommentBox->SetText(comment);
	addCommentBox->SetPlaceholder("Add comment");
	submitCommentButton->Enabled = true;
	// Fits the box to what is left in it: one line after a success, the old size when the text
	// came back.
	FitCommentBox();
}

void PreviewView::OnTick(float)
{
	if (addCommentBox)
	{
		ui::Point& position = addCommentBox->Position;
		ui::Point& size = addCommentBox->Size;
		position.X = SlideTowards(position.X, commentBoxPositionX);
		position.Y = SlideTowards(position.Y, commentBoxPositionY);
		int width = SlideTowards(size.X, commentBoxSizeX);
		int height = SlideTowards(size.Y, commentBoxSizeY);
		// Only a change of size needs a new layout; a box that merely moves keeps the one it has.
		if (width != size.X || height != size.Y)
		{
			size = ui::Point(width, height);
			// Laid out again at its new size when it is next drawn.
			addCommentBox->wasDrawn = false;
		}
	}
	// Comes last because it may end the preview through Exit and the callback; nothing of the view
	// is touched afterwards.
	controller->Update();
}

void PreviewView::OnTryExit(ExitMethod)
{
	controller->Exit();
}

void PreviewView::OnMouseWheel(int, int, int delta)
{
	int limit = commentsPanel->GetScrollLimit();
	// A page turns only when the panel is already at the matching end of its scrolling; anywhere
	// else nothing happens here. The controller ignores a turn past the first or last page.
	if (limit == 1 && delta < 0)
		controller->NextCommentPage();
	else if (limit == -1 && delta > 0)
		controller->PrevCommentPage();
}

void PreviewView::OnKeyPress(int key, std::uint16_t, bool, bool, bool)
{
	if (key != ui::KEY_RETURN && key != ui::KEY_KEYPAD_ENTER)
		return;
	// While the comment box has the focus, Return belongs to the text being written and must not
	// open the save.
	if (addCommentBox && IsFocused(addCommentBox))
		return;
	// Goes through the button's own action, so the key and a click take the same path to DoOpen.
	openButton->DoAction();
}
