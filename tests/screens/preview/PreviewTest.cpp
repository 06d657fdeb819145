// The save preview as a person meets it: what it shows of the save and its comments, the
// picture and the vote bars, the comment box, favourites, reports, the save's id and web page,
// signing in from it, and the ways out.

#include "screens/preview/PreviewFixture.h"

#include "client/online/Client.h"
#include "graphics/Thumbnail.h"
#include "interface/Button.h"
#include "interface/Clipboard.h"
#include "interface/ErrorMessage.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Pictures.h"
#include "interface/ScrollPanel.h"
#include "interface/TextPrompt.h"
#include "interface/Textbox.h"
#include "screens/login/LoginView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Texts = std::vector<std::string>;

// Gives the comment labels' texts in the order of the components, which is author, text, author,
// text. The cast is unchecked, so it relies on the view putting nothing but labels into that list.
Texts CommentTexts(PreviewView* view)
{
	Texts texts;
	for (ui::Component* c : view->commentComponents)
		texts.push_back(static_cast<ui::Label*>(c)->GetText());
	return texts;
}

// Searching backwards from position 0 can match only at the very start, so the rest of a long text
// is not scanned.
bool StartsWith(const std::string& text, const std::string& start)
{
	return text.rfind(start, 0) == 0;
}

TEST_F(PreviewTest, ShowsTheSavesDetailsPictureAndComments)
{
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	ASSERT_TRUE(Shown());
	// The 516 by 342 preview is centred in the 629 by 424 window; integer division gives 56, 41.
	EXPECT_EQ(View()->Position, ui::Point((629 - 516) / 2, (424 - 342) / 2));
	EXPECT_EQ(View()->saveNameLabel->GetText(), "Sand and water");
	// Only the part up to the date is compared, so the way the date is written is left open.
	EXPECT_TRUE(StartsWith(View()->authorDateLabel->GetText(), "\bgAuthor:\bw standin \bgDate:\bw "));
	EXPECT_EQ(View()->viewsLabel->GetText(), "\bgViews:\bw 57");
	EXPECT_EQ(View()->saveDescriptionLabel->GetText(), "A layer of sand over water.");
	EXPECT_EQ(View()->saveIDTextbox->GetText(), "1234");
	EXPECT_EQ(View()->pageInfo->GetText(), "Page 1 of 1");
	EXPECT_EQ(CommentTexts(View()), (Texts{"\bostandin\bw", "First!", "visitor", "Nice layers."}));
	ASSERT_NE(View()->GetPreviewImage(), nullptr);
	EXPECT_NE(View()->GetPreviewImage()->pixels, nullptr);

	// Nobody is signed in: no favourite, no report, and a way to sign in in place of the box.
	EXPECT_FALSE(View()->favButton->Enabled);
	EXPECT_FALSE(View()->reportButton->Enabled);
	EXPECT_EQ(View()->addCommentBox, nullptr);
	ASSERT_NE(View()->loginButton, nullptr);
	EXPECT_EQ(View()->loginButton->GetText(), "Login to comment");

	std::vector<standin::Request> record = RequestsTo("GET", "/Browse/View.json");
	// One request of each kind: loading the preview must not fetch anything twice.
	ASSERT_EQ(record.size(), 1u);
	EXPECT_EQ(record[0].query, "ID=1234");
	std::vector<standin::Request> comments = RequestsTo("GET", "/Browse/Comments.json");
	ASSERT_EQ(comments.size(), 1u);
	EXPECT_EQ(comments[0].query, "ID=1234&Start=0&Count=20");
	EXPECT_EQ(RequestsTo("GET", "/1234.qzc").size(), 1u);

	manager.Draw();
	SavePicture(graphics, "preview", View()->Position.X - 4, View()->Position.Y - 4, 524, 366, 2);
}

TEST_F(PreviewTest, ADateAsksForThatVersion)
{
	// The date has to reach both fetches: as a parameter of the record's query and as a suffix in
	// the name of the data file.
	Open(1700000000);
	ASSERT_TRUE(TickUntilLoaded());
	std::vector<standin::Request> record = RequestsTo("GET", "/Browse/View.json");
	ASSERT_EQ(record.size(), 1u);
	EXPECT_EQ(record[0].query, "ID=1234&Date=1700000000");
	EXPECT_EQ(RequestsTo("GET", "/1234_1700000000.qzc").size(), 1u);
}

TEST_F(PreviewTest, AWholeWorldRenderIsHalved)
{
	// This save covers 153 by 96 cells of four pixels, so its render is 612 by 384 and comes out
	// at exactly half that.
	RouteData(standin::Reply().Body(WorldSaveData()));
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	const Thumbnail* picture = View()->GetPreviewImage();
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(picture->width, 306);
	EXPECT_EQ(picture->height, 192);
}

// A picture's size before and after fitting.
struct FitCase
{
	int width, height;
	int fittedWidth, fittedHeight;
};

// The fitting is a static function and needs neither a window nor the server, so these cases run
// without the screen fixture.
class PreviewFit : public testing::TestWithParam<FitCase>
{
};

// The scale is the smaller of 306 / width and 192 / height, and it may enlarge: 40 by 40 grows by
// 4.8 to 192 by 192, while 612 by 100 is limited by its width and becomes 306 by 50.
TEST_P(PreviewFit, APictureIsFittedIntoThePreviewKeepingItsShape)
{
	const FitCase& c = GetParam();
	std::vector<pixel> pixels(c.width * c.height, 0xFF336699);
	Thumbnail picture(0, 0, pixels.data(), c.width, c.height);
	// Kept to tell whether the fitting replaced the pixel buffer; a picture that already has the
	// right size must keep its own.
	pixel* before = picture.pixels;
	PreviewView::FitPreviewImage(picture);
	EXPECT_EQ(picture.width, c.fittedWidth);
	EXPECT_EQ(picture.height, c.fittedHeight);
	ASSERT_NE(picture.pixels, nullptr);
	if (c.width == 306 && c.height == 192)
	{
		EXPECT_EQ(picture.pixels, before) << "the exact size is left alone";
	}
}

INSTANTIATE_TEST_SUITE_P(Sizes, PreviewFit,
                         testing::Values(FitCase{612, 384, 306, 192}, FitCase{306, 192, 306, 192},
                                         FitCase{40, 40, 192, 192}, FitCase{612, 100, 306, 50},
                                         FitCase{4, 384, 2, 192}));

class PreviewDrawing : public PreviewTest
{
protected:
	// The window's pixel at a point relative to it.
	pixel WindowPixel(int x, int y) { return At(View()->Position.X + x, View()->Position.Y + y); }
	// The counts are pasted into the record as JSON text and replace the canned ones. The drawing
	// at the end is needed because the pixel helpers read what was last drawn.
	void ShowVotes(const std::string& up, const std::string& down)
	{
		RouteRecord(R"("ScoreUp": )" + up + R"(, "ScoreDown": )" + down);
		Open();
		ASSERT_TRUE(TickUntilLoaded());
		manager.Draw();
	}
	// How many pixels of a bar's row, from the bar's right end leftwards, have its colour.
	int BarLength(int y, pixel colour)
	{
		int length = 0;
		// The limit of 80 is more than a bar's full 50 pixels, so a bar that is too long is
		// measured as such while the scan still ends.
		while (length < 80 && WindowPixel(301 - length, y) == colour)
			length++;
		return length;
	}
	static constexpr pixel UP_BAR = PixRGB(57, 187, 57);
	static constexpr pixel DOWN_BAR = PixRGB(187, 57, 57);
	static constexpr pixel UP_BOX = PixRGB(0, 107, 10);
	static constexpr pixel DOWN_BOX = PixRGB(107, 10, 0);
};

TEST_F(PreviewDrawing, VotesOfThreeAndOneDrawBarsOfFifteenAndFive)
{
	ShowVotes("3", "1");
	EXPECT_EQ(BarLength(198, UP_BAR), 15);
	EXPECT_EQ(BarLength(204, DOWN_BAR), 5);
	// A bar of 15 covers x from 287 to 301, so 286 is the first pixel that shows the box behind
	// it.
	EXPECT_EQ(WindowPixel(301 - 15, 198), UP_BOX);
	EXPECT_EQ(WindowPixel(301 - 5, 204), DOWN_BOX);
}

TEST_F(PreviewDrawing, BarsNeverLeaveTheirBoxesWhateverTheCounts)
{
	// A negative count must give no bar, and the largest int must stop at the full 50 pixels
	// without overflowing on the way.
	ShowVotes("-40", "2147483647");
	EXPECT_EQ(BarLength(198, UP_BAR), 0);
	EXPECT_EQ(BarLength(204, DOWN_BAR), 50);
	// Looks to the right of the boxes, where a bar of negative length would end up; the check
	// after the loop looks just past the left end of a full bar.
	for (int x = 304; x < 320; x++)
	{
		EXPECT_NE(WindowPixel(x, 198), UP_BAR) << x;
		EXPECT_NE(WindowPixel(x, 204), DOWN_BAR) << x;
	}
	EXPECT_NE(WindowPixel(301 - 50, 204), DOWN_BAR);
}

TEST_F(PreviewDrawing, NoVotesDrawNoBoxes)
{
	ShowVotes("0", "0");
	// This point lies within the 50 pixels a full bar would cover, so it would have the box's
	// colour if a box were drawn.
	EXPECT_NE(WindowPixel(260, 198), UP_BOX);
	EXPECT_NE(WindowPixel(260, 204), DOWN_BOX);
}

TEST_F(PreviewTest, OutsideTextsAreShownWithoutControlBytesHoweverLong)
{
	std::string longDescription(200000, 'd');
	// The control bytes vanish from the name, and the zero byte does not cut it short, as the "!"
	// after it is still shown. In the user name the backspace, which starts a colour code in these
	// labels, stays and so does the newline, while the carriage return goes.
	RouteRecord(R"("Name": "bad\u0001\u000f\u0001\u0001\u0001name\u0000!", "Username": "\u0008ome\r\n",)"
	            R"( "Description": ")" +
	            longDescription + "\"");
	std::string longComment;
	// The doubled backslash leaves a JSON escape in the reply, so the control byte comes into
	// being only when the reply is parsed.
	for (int i = 0; i < 5000; i++)
		longComment += "word\\u0001 ";
	RouteComments(3, longComment);
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	EXPECT_EQ(View()->saveNameLabel->GetText(), "badname!");
	EXPECT_TRUE(StartsWith(View()->authorDateLabel->GetText(), "\bgAuthor:\bw \bome\n \bgDate:\bw "));
	EXPECT_EQ(View()->saveDescriptionLabel->GetText().size(), longDescription.size());
	for (ui::Label* text : View()->commentTextComponents)
		EXPECT_EQ(text->GetText().find('\x01'), std::string::npos);

	// Five seconds for ten frames allows half a second each, which catches layout or drawing whose
	// cost climbs steeply with the length of the text.
	auto start = std::chrono::steady_clock::now();
	for (int i = 0; i < 10; i++)
	{
		Tick();
		manager.Draw();
	}
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "ten frames";
}

// Signs in during construction, so the user is known before the test body opens the preview. The
// report button depends on that order, as signing in later does not enable it.
class SignedInPreview : public PreviewTest
{
protected:
	SignedInPreview() { SignIn(Member(42, "alice")); }
	void SubmitComment(const std::string& text)
	{
		ClickOn(View()->addCommentBox);
		Type(text);
		ClickOn(View()->submitCommentButton);
	}
};

TEST_F(SignedInPreview, ACommentOfThreeCharactersIsTooShortOneOfFourIsSent)
{
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	ASSERT_NE(View()->addCommentBox, nullptr);
	EXPECT_EQ(View()->loginButton, nullptr);
	EXPECT_TRUE(View()->reportButton->Enabled);
	EXPECT_TRUE(View()->favButton->Enabled);

	// Three characters are refused on the spot: the message appears and no request is sent.
	SubmitComment("abc");
	ASSERT_NE(dynamic_cast<ErrorMessage*>(manager.GetTopWindow()), nullptr);
	EXPECT_EQ(TopTexts(), (Texts{"Error", "Comment is too short"}));
	EXPECT_TRUE(RequestsTo("POST", "/Browse/Comments.json").empty());
	Key(ui::KEY_RETURN);
	ASSERT_TRUE(Shown());
	EXPECT_EQ(View()->addCommentBox->GetText(), "abc") << "the text comes back";
	EXPECT_TRUE(View()->submitCommentButton->Enabled);

	// Clear drops the requests noted so far, so the counts below cover only what follows. The
	// canned routes are loaded again after it for the next replies.
	server.Clear();
	server.LoadRoutes(standin::CannedServiceRoutes());
	ClickOn(View()->addCommentBox);
	// Puts the cursor behind the text that came back, so that the typing adds to it and makes
	// "abc&d=".
	Key(ui::KEY_END);
	// Both & and = have a meaning in form data, so the comment arrives whole only if it is escaped
	// on the way out.
	Type("&d=");
	ClickOn(View()->submitCommentButton);
	std::vector<standin::Request> sent = RequestsTo("POST", "/Browse/Comments.json");
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].query, "ID=1234&Key=alice%2Dkey");
	EXPECT_EQ(FormField(sent[0], "Comment"), "abc&d=");
	EXPECT_EQ(View()->addCommentBox->GetText(), "");
	EXPECT_EQ(View()->pageInfo->GetText(), "Page 1 of 1");
	// The first page again, with the new comment.
	ASSERT_TRUE(TickUntil([this] { return CommentsShown(); }));
	std::vector<standin::Request> pages = RequestsTo("GET", "/Browse/Comments.json");
	ASSERT_EQ(pages.size(), 1u);
	EXPECT_EQ(pages[0].query, "ID=1234&Start=0&Count=20");
}

TEST_F(SignedInPreview, ARefusedCommentStaysInTheBoxWithTheServicesReason)
{
	server.Route("POST", "/Browse/Comments.json",
	             standin::Reply().Body(R"({"Status": 0, "Error": "You are commenting too fast"})"));
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	SubmitComment("hello there");
	EXPECT_EQ(TopTexts(), (Texts{"Error Submitting comment", "You are commenting too fast"}));
	Key(ui::KEY_RETURN);
	// After a refusal the text has to be back in the box, so the user can try again without
	// retyping it.
	EXPECT_EQ(View()->addCommentBox->GetText(), "hello there");
}

TEST_F(SignedInPreview, TheCommentBoxGrowsWithItsTextAndShrinksAgain)
{
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	ui::Textbox* box = View()->addCommentBox;
	// While empty, the box is a single line of 162 by 17 pixels near the bottom edge, leaving room
	// for the submit button beside it.
	EXPECT_EQ(box->Position, ui::Point(310, 342 - 19));
	EXPECT_EQ(box->Size, ui::Point(516 - 354, 17));

	ClickOn(box);
	// Sixty letters without a space are wider than the box, so the text has to be broken inside a
	// word.
	Type(std::string(60, 'w'));
	int boxHeight = View()->GetCommentBoxHeight();
	EXPECT_GT(boxHeight, 20);
	// The panel gives up the height at once, whereas the box is measured only after sixty ticks,
	// which leave it time to reach its new size and place.
	EXPECT_EQ(View()->commentsPanel->Size.Y, 342 - boxHeight);
	for (int i = 0; i < 60; i++)
		Tick();
	// The grown box is 202 pixels wide, 40 more than before, and its height follows from the
	// area's height less 22.
	EXPECT_EQ(box->Size, ui::Point(516 - 314, boxHeight - 22));
	EXPECT_EQ(box->Position, ui::Point(310, 342 - boxHeight + 1));
	EXPECT_EQ(box->Appearance.VerticalAlign, ui::Style::AlignTop);
	manager.Draw();
	SavePicture(graphics, "preview-comment-box", View()->Position.X - 4, View()->Position.Y - 4, 524, 366, 2);

	// One press with this flag set removes the whole text, as sixty letters without a space are a
	// single word.
	Key(ui::KEY_BACKSPACE, 0, true);
	EXPECT_EQ(box->GetText(), "");
	EXPECT_EQ(View()->GetCommentBoxHeight(), 20);
	for (int i = 0; i < 60; i++)
		Tick();
	EXPECT_EQ(box->Size, ui::Point(516 - 354, 17));
	EXPECT_EQ(box->Position, ui::Point(310, 342 - 19));
	EXPECT_EQ(View()->commentsPanel->Size.Y, 342 - 20);
}

TEST_F(SignedInPreview, FavouritingFlipsTheFlagAndTheButton)
{
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	ClickOn(View()->favButton);
	std::vector<standin::Request> sent = RequestsTo("GET", "/Browse/Favourite.json");
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].query, "ID=1234&Key=alice%2Dkey");
	EXPECT_TRUE(controller->GetSave()->GetFavourite());
	EXPECT_EQ(View()->favButton->GetText(), "Unfav");

	ClickOn(View()->favButton);
	sent = RequestsTo("GET", "/Browse/Favourite.json");
	// The requests were not cleared in between, so the list holds both and the second one is the
	// removal.
	ASSERT_EQ(sent.size(), 2u);
	EXPECT_EQ(sent[1].query, "ID=1234&Key=alice%2Dkey&Mode=Remove");
	EXPECT_FALSE(controller->GetSave()->GetFavourite());
	EXPECT_EQ(View()->favButton->GetText(), "Fav");
}

TEST_F(SignedInPreview, ARefusedFavouriteChangesNothingAndSaysWhy)
{
	server.Route("GET", "/Browse/Favourite.json",
	             standin::Reply().Body(R"({"Status": 0, "Error": "Favourites are full"})"));
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	ClickOn(View()->favButton);
	// The flag and the button may change only after the service has agreed, so a refusal leaves
	// both as they were and the button usable.
	EXPECT_FALSE(controller->GetSave()->GetFavourite());
	EXPECT_EQ(View()->favButton->GetText(), "Fav");
	EXPECT_TRUE(View()->favButton->Enabled);
	EXPECT_EQ(TopTexts(), (Texts{"Error", "Favourites are full"}));
}

TEST_F(SignedInPreview, AReportAsksForTheReasonSendsItAndCloses)
{
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	ClickOn(View()->reportButton);
	auto* prompt = dynamic_cast<TextPrompt*>(manager.GetTopWindow());
	ASSERT_NE(prompt, nullptr);
	Texts texts = TopTexts();
	ASSERT_GE(texts.size(), 2u);
	EXPECT_EQ(texts[0], "Report Save");
	EXPECT_EQ(texts[1],
	          "Things to consider when reporting:\n\bw1)\bg When reporting stolen saves, please include the ID "
	          "of the original save.\n\bw2)\bg Do not waste staff time with fake or bogus reports, doing so "
	          "may result in a ban.");
	// The prompt takes the typing without a click first, so its text box has the focus from the
	// start.
	Type("stolen from 99");
	for (ui::Button* button : Parts<ui::Button>(prompt))
		if (button->GetText() == "Okay")
			ClickOn(button);

	std::vector<standin::Request> sent = RequestsTo("POST", "/Browse/Report.json");
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].query, "ID=1234&Key=alice%2Dkey");
	EXPECT_EQ(FormField(sent[0], "Reason"), "stolen from 99");
	// A report that was accepted also ends the preview, and the message is then the window on top.
	EXPECT_TRUE(controller->HasExited);
	EXPECT_EQ(controllerExits, 1);
	EXPECT_EQ(TopTexts(), (Texts{"Information", "Report submitted"}));
}

TEST_F(SignedInPreview, ARefusedReportKeepsThePreview)
{
	server.Route("POST", "/Browse/Report.json", standin::Reply().Status(500));
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	ClickOn(View()->reportButton);
	Type("spam");
	for (ui::Button* button : Parts<ui::Button>(manager.GetTopWindow()))
		if (button->GetText() == "Okay")
			ClickOn(button);
	EXPECT_EQ(TopTexts(), (Texts{"Error", "Unable file report"}));
	// A failed report must not close the preview, so the user can try again.
	EXPECT_FALSE(controller->HasExited);
}

TEST_F(PreviewTest, SigningInFromThePreviewBringsTheCommentBox)
{
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	ClickOn(View()->loginButton);
	auto* login = dynamic_cast<LoginView*>(manager.GetTopWindow());
	ASSERT_NE(login, nullptr);
	// The name field has the focus at first, Tab moves on to the password and Enter submits both.
	Type("user1");
	Key(ui::KEY_TAB);
	Type("secret");
	Key(ui::KEY_RETURN);
	ASSERT_TRUE(Shown()) << "the sign-in closed by itself";
	EXPECT_EQ(TheClient().GetAuthUser().ID, 1001);
	EXPECT_NE(View()->addCommentBox, nullptr);
	EXPECT_EQ(View()->loginButton, nullptr);
	EXPECT_FALSE(View()->reportButton->Enabled) << "only as the preview was opened";
	Tick(); // lets the preview delete the finished sign-in
}

TEST_F(PreviewTest, CopyIDPutsTheIdOnTheClipboard)
{
	Open();
	// The id is known from the moment of opening, so the button works without waiting for the
	// fetches.
	ClickOn(View()->copyIDButton);
	char* clip = GetClipboardText();
	EXPECT_STREQ(clip, "1234");
	// The clipboard text comes as a C buffer that the caller owns and has to release with free.
	std::free(clip);
}

TEST_F(PreviewTest, OpenInBrowserHandsTheSavesPageToTheDesktop)
{
	// A stand-in of the desktop's opener, found first on the path, notes its argument.
	TemporaryFolder bin;
	std::string noted = bin / "opened";
	{
		// The inner block closes the stream before the script is used. Its text would otherwise
		// perhaps still sit in the buffer, and Linux refuses to run a file that is open for
		// writing.
		std::ofstream script(bin / "xdg-open");
		// The argument is written to a .part file and then renamed, so the file being waited for
		// appears only once it is complete.
		script << "#!/bin/sh\nprintf '%s' \"$1\" > " << noted << ".part && mv " << noted << ".part " << noted << "\n";
	}
	std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
	// Copied into a string before setenv, because the pointer from getenv may no longer be valid
	// once the variable is changed.
	std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
	setenv("PATH", (bin.Path() + ":" + path).c_str(), 1);

	Open();
	ClickOn(View()->browserOpenButton);
	setenv("PATH", path.c_str(), 1);
	// The opener runs as a separate process, so its file is polled for; the ten seconds keep a
	// launch that never happens from hanging the test.
	auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!std::filesystem::exists(noted) && std::chrono::steady_clock::now() < end)
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	std::ifstream opened(noted);
	std::string address((std::istreambuf_iterator<char>(opened)), std::istreambuf_iterator<char>());
	EXPECT_EQ(address, server.Url("/Browse/View.html?ID=1234"));
}

TEST_F(PreviewTest, EscapeAndAPressOutsideClose)
{
	for (bool escape : {true, false})
	{
		// The counter belongs to the fixture and would otherwise carry the first round's exit into
		// the second.
		controllerExits = 0;
		Open();
		if (escape)
			Key(ui::KEY_ESCAPE);
		else
			Click(5, 5);
		EXPECT_TRUE(controller->HasExited);
		EXPECT_EQ(controllerExits, 1);
		EXPECT_FALSE(Shown());
		// Both ways out are a cancel: the opener is told of the exit but must not take it as a
		// wish to open the save.
		EXPECT_FALSE(controller->GetDoOpen());
		controller.reset();
	}
}

} // namespace
