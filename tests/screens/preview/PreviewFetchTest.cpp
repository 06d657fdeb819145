// The save preview's three fetches: Open before the data is in, what the record and the data
// may be instead of a save, comment pages and the wheel, and closing while replies are still on
// their way. These run under ThreadSanitizer too.

#include "screens/preview/PreviewFixture.h"

#include "interface/ErrorMessage.h"
#include "interface/InterfaceColours.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Pictures.h"
#include "interface/ScrollPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Texts = std::vector<std::string>;

// Pressing Open early only records the wish. The exit has to wait until the record and the data
// have both arrived, and the callback must already find the save in place.
TEST_F(PreviewTest, OpenBeforeTheDataKeepsTheLoadingBoxUntilRecordAndDataAreIn)
{
	// The server keeps this reply back under the name "data" until Release is called with the same
	// name.
	RouteData(standin::Reply().Body(WorldSaveData()).Hold("data"));
	int exitsWithSave = 0;
	// Built here and not through the fixture's Open, because the exit callback has to look at the
	// controller at the moment of the exit. It counts only exits at which the open wish, the
	// record and the parsed save are all present.
	controller = std::make_unique<PreviewController>(
	    SAVE_ID, NewExitCounter(
	                 [this, &exitsWithSave]
	                 {
		                 if (controller->GetDoOpen() && controller->GetSave() && controller->GetSave()->GetGameSave())
			                 exitsWithSave++;
	                 }));
	manager.ShowWindow(View());
	ClickOn(View()->openButton);
	EXPECT_TRUE(controller->GetDoOpen());
	// With the record and the comments in, the held data is the only thing the preview can still
	// be waiting for.
	ASSERT_TRUE(TickUntil([this] { return controller->GetSave() && controller->GetModel()->GetCommentsLoaded(); }));
	// A few more ticks give a premature exit the chance to show itself.
	for (int i = 0; i < 5; i++)
		Tick();
	EXPECT_TRUE(Shown()) << "the data is not in yet";
	EXPECT_FALSE(controller->HasExited);

	manager.Draw();
	SavePicture(graphics, "preview-loading", View()->Position.X - 4, View()->Position.Y - 4, 524, 366, 2);
	// The box's outline, white at alpha 180 over the black at alpha 210 inside it.
	ui::Point box = View()->Position + ui::Point(516 / 2 - 100, 342 / 2 - 25);
	// The box is 200 by 50 and centred in the 516 by 342 window, so its corner is at 158, 146 and
	// this point is halfway along its top edge.
	pixel outline = At(box.X + 100, box.Y);
	// The bounds are loose because both colours are blended, so what was drawn beneath still shows
	// through a little.
	EXPECT_GT(outline & 0xFF, 150u);
	EXPECT_LT(At(box.X + 20, box.Y + 10) & 0xFF, 40u);

	server.Release("data");
	ASSERT_TRUE(TickUntil([this] { return controller->HasExited; }));
	EXPECT_EQ(controllerExits, 1);
	EXPECT_EQ(exitsWithSave, 1) << "the opener finds the save when told";
	EXPECT_EQ(controller->GetSave()->GetID(), SAVE_ID);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(PreviewTest, EnterOpensUnlessTheCommentBoxHasTheFocus)
{
	// The comment box is there only for a signed-in user, so signing in comes before Open.
	SignIn(Member(42, "alice"));
	Open();
	ClickOn(View()->addCommentBox);
	ASSERT_TRUE(View()->IsFocused(View()->addCommentBox));
	Key(ui::KEY_RETURN, '\r');
	EXPECT_FALSE(controller->GetDoOpen());
	// A press elsewhere in the window takes the focus from the box, after which Enter means Open;
	// the keypad's Enter counts as well.
	Click(View()->Position.X + 150, View()->Position.Y + 100);
	Key(ui::KEY_KEYPAD_ENTER);
	EXPECT_TRUE(controller->GetDoOpen());
	ASSERT_TRUE(TickUntil([this] { return controller->HasExited; }));
}

TEST_F(PreviewTest, NoRecordClosesThePreviewWithUnableToLoadSave)
{
	server.Route("GET", "/Browse/View.json", standin::Reply().Status(404));
	Open();
	ASSERT_TRUE(TickUntil([this] { return controller->HasExited; }));
	EXPECT_EQ(controllerExits, 1);
	ASSERT_NE(dynamic_cast<ErrorMessage*>(manager.GetTopWindow()), nullptr);
	EXPECT_EQ(TopTexts(), (Texts{"Error", "Unable to load save"}));
	// Without a record there is no save at all, unlike the bad data cases, where the record is
	// there and only its game save is null.
	EXPECT_EQ(controller->GetSave(), nullptr);
}

// One reply in place of the save data. The text in what also becomes the test's name, so it must
// be unique and made of letters and digits only.
struct BadData
{
	const char* what;
	standin::Reply reply;
};

class PreviewBadData : public PreviewTest, public testing::WithParamInterface<BadData>
{
};

TEST_P(PreviewBadData, DataThatIsNoSaveClosesThePreviewWithAMessage)
{
	RouteData(GetParam().reply);
	Open();
	// Open is pressed first, so the preview leaves with an open wish still pending. The null game
	// save checked at the end is what tells the opener that there is nothing to open.
	ClickOn(View()->openButton);
	ASSERT_TRUE(TickUntil([this] { return controller->HasExited; }));
	ASSERT_NE(dynamic_cast<ErrorMessage*>(manager.GetTopWindow()), nullptr);
	EXPECT_EQ(TopTexts(), (Texts{"Error", "Save file corrupt or from newer version"}));
	ASSERT_NE(controller->GetSave(), nullptr);
	EXPECT_EQ(controller->GetSave()->GetGameSave(), nullptr) << "the opener gets no save";
}

std::string Truncated(const std::string& data, size_t keep)
{
	return data.substr(0, std::min(keep, data.size()));
}

// The cut reply is the first 40 bytes of a real save, so its beginning is genuine and the damage
// has to be noticed further in.
INSTANTIATE_TEST_SUITE_P(Replies, PreviewBadData,
                         testing::Values(BadData{"Missing", standin::Reply().Status(404)},
                                         BadData{"Empty", standin::Reply().Body("")},
                                         BadData{"Text", standin::Reply().Body("<html>not found</html>")},
                                         BadData{"OnlyTheMagic", standin::Reply().Body("QZS1")},
                                         BadData{"Cut", standin::Reply().Body(Truncated(WorldSaveData(), 40))},
                                         BadData{"Noise", standin::Reply().Fill(5000)}),
                         [](const testing::TestParamInfo<BadData>& info) { return info.param.what; });

// The count is kept as raw JSON text, so a case can also hold what is no integer, such as 1e300 or
// a quoted word.
struct PageCountCase
{
	const char* comments;
	int pages;
};

class PreviewPageCount : public PreviewTest, public testing::WithParamInterface<PageCountCase>
{
};

// Pages are rounded up: 20 comments fill one page, 21 need two and 45 need three. The largest int
// gives 107374183, which adding 19 before dividing would miss, as the sum overflows 32 bits. Zero,
// negative and unusable counts still give one page.
TEST_P(PreviewPageCount, TwentyCommentsAPageAtLeastOnePage)
{
	// The fixture appends this member to a record that already has a comment count of 2, so the
	// later duplicate has to win.
	RouteRecord(std::string(R"("Comments": )") + GetParam().comments);
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	EXPECT_EQ(controller->GetModel()->GetCommentsPageCount(), GetParam().pages);
	EXPECT_EQ(View()->pageInfo->GetText(), "Page 1 of " + std::to_string(GetParam().pages));
}

INSTANTIATE_TEST_SUITE_P(Counts, PreviewPageCount,
                         testing::Values(PageCountCase{"0", 1}, PageCountCase{"20", 1}, PageCountCase{"21", 2},
                                         PageCountCase{"45", 3}, PageCountCase{"-7", 1},
                                         PageCountCase{"2147483647", 107374183}, PageCountCase{"1e300", 1},
                                         PageCountCase{"\"many\"", 1}));

class PreviewPages : public PreviewTest
{
protected:
	// The routes are set before the test body calls Open, so the first fetch already meets them.
	// The 45 comments make three pages, and the last one too is answered with twenty comments,
	// enough to scroll.
	PreviewPages()
	{
		RouteRecord(R"("Comments": 45)");
		RouteComments(20);
	}
	// Wheel steps over the comments, with the ticks that scroll them, until the panel is at
	// the end the steps lead to.
	void WheelToEnd(int delta)
	{
		ui::Point over = View()->commentsPanel->GetScreenPos() + ui::Point(50, 50);
		MoveMouse(over.X, over.Y);
		// The limit reads 1 at the bottom and -1 at the top, the opposite sign of the wheel's
		// delta.
		int wanted = delta < 0 ? 1 : -1;
		for (int i = 0; i < 400 && View()->commentsPanel->GetScrollLimit() != wanted; i++)
		{
			// One wheel step every ten ticks leaves time for the scrolling in between. The bound
			// of 400 ticks makes a panel that never arrives fail the assertion below and not hang
			// the test.
			if (i % 10 == 0)
				manager.onMouseWheel(over.X, over.Y, delta);
			Tick();
		}
		ASSERT_EQ(View()->commentsPanel->GetScrollLimit(), wanted);
	}
	// A single step without a tick, so a page turn it causes can be checked before any reply has
	// been handled.
	void Wheel(int delta)
	{
		ui::Point over = View()->commentsPanel->GetScreenPos() + ui::Point(50, 50);
		manager.onMouseWheel(over.X, over.Y, delta);
	}
	std::vector<std::string> PageQueries()
	{
		std::vector<std::string> queries;
		for (const standin::Request& request : RequestsTo("GET", "/Browse/Comments.json"))
			queries.push_back(request.query);
		return queries;
	}
};

TEST_F(PreviewPages, TheWheelAtTheBottomTurnsToTheNextPageOnlyOnceLoadedAndUpToTheLast)
{
	Open();
	ASSERT_TRUE(TickUntilLoaded());
	EXPECT_EQ(View()->pageInfo->GetText(), "Page 1 of 3");
	EXPECT_EQ(View()->commentTextComponents.size(), 20u);

	// Reaching the end does not turn the page; that takes one more step from there, which is why
	// each turn is WheelToEnd followed by Wheel.
	WheelToEnd(-1);
	Wheel(-1);
	EXPECT_EQ(View()->pageInfo->GetText(), "Page 2 of 3");
	EXPECT_TRUE(View()->commentComponents.empty()) << "the old page goes at once";
	// Both directions are tried while the page is loading, and neither may move the page number.
	Wheel(-1);
	Wheel(1);
	EXPECT_EQ(View()->pageInfo->GetText(), "Page 2 of 3") << "not while the page is on its way";
	ASSERT_TRUE(TickUntil([this] { return CommentsShown(); }));

	WheelToEnd(-1);
	Wheel(-1);
	ASSERT_TRUE(TickUntil([this] { return CommentsShown(); }));
	EXPECT_EQ(View()->pageInfo->GetText(), "Page 3 of 3");
	WheelToEnd(-1);
	Wheel(-1);
	EXPECT_EQ(View()->pageInfo->GetText(), "Page 3 of 3") << "there is no fourth";

	WheelToEnd(1);
	Wheel(1);
	EXPECT_EQ(View()->pageInfo->GetText(), "Page 2 of 3");
	ASSERT_TRUE(TickUntil([this] { return CommentsShown(); }));
	// Start is the page before times twenty, so these are pages 1, 2, 3 and 2 again. The steps
	// taken while loading and past the last page add no request, and going back fetches the page
	// anew.
	EXPECT_EQ(PageQueries(), (std::vector<std::string>{"ID=1234&Start=0&Count=20", "ID=1234&Start=20&Count=20",
	                                                   "ID=1234&Start=40&Count=20", "ID=1234&Start=20&Count=20"}));
}

TEST_F(PreviewPages, APageAskedForWhileAnotherIsOnItsWayIsFetchedAfterIt)
{
	server.Route("GET", "/Browse/Comments.json", standin::Reply().Body("[]").Hold("comments"));
	SignIn(Member(42, "alice"));
	Open();
	// Only the record can be waited for here, since the comments are held and would never count as
	// loaded.
	ASSERT_TRUE(TickUntil([this] { return controller->GetSave() != nullptr; }));
	ClickOn(View()->addCommentBox);
	Type("first page please");
	// Sending a comment asks for the first page again while the first fetch for it is still held.
	ClickOn(View()->submitCommentButton);
	// The route is changed before the release, so the follow-up fetch gets two comments while the
	// held reply is still the empty list. Showing two proves that the second fetch was made and
	// its result used.
	RouteComments(2, "fresh");
	server.Release("comments");
	ASSERT_TRUE(TickUntil([this] { return CommentsShown(); }));
	EXPECT_EQ(View()->commentTextComponents.size(), 2u) << "the page asked for last is the one shown";
	EXPECT_EQ(View()->commentTextComponents[0]->GetText(), "fresh 0");
}

TEST_F(PreviewTest, ClosingWhileTheRepliesAreHeldFreesNothingAThreadStillWrites)
{
	// All three replies share one hold name, so a single Release lets them go together.
	for (const char* path : {"/Browse/View.json", "/Browse/Comments.json"})
		server.Route("GET", path, standin::Reply().Body("{}").Hold("all"));
	RouteData(standin::Reply().Body(WorldSaveData()).Hold("all"));
	Open();
	// Closing earlier could come before a request was sent, and then no thread would be caught
	// waiting for its reply.
	server.WaitForRequests(3);
	Tick();
	Key(ui::KEY_ESCAPE);
	ASSERT_TRUE(controller->HasExited);
	EXPECT_FALSE(Shown());

	// The opener deletes the controller at once; the replies come while it waits.
	std::thread releaser(
	    [this]
	    {
		    std::this_thread::sleep_for(std::chrono::milliseconds(100));
		    server.Release("all");
	    });
	// The replies are still held at this point, so the release has to come from the other thread;
	// placed after this line, it would never be reached if the deletion waits for the fetches.
	controller.reset();
	releaser.join();
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(PreviewTest, ClosingBeforeAnyTickLeavesNoThreadBehind)
{
	Open();
	// The preview is deleted without having exited, so taking its window off the manager is left
	// to the deletion itself.
	controller.reset();
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

} // namespace
