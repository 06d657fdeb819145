// The online save browser against the loopback stand-in: the query timer on the shell's clock,
// paging, the grid, the tag cloud, the filters' requests, selection, the bulk tasks and opening
// a save.

#include "screens/search/SearchFixture.h"

#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "interface/Button.h"
#include "interface/ConfirmPrompt.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/RichLabel.h"
#include "interface/SaveButton.h"
#include "interface/Spinner.h"
#include "interface/TaskWindow.h"
#include "interface/Textbox.h"
#include "interface/WindowParts.h"

#include <gtest/gtest.h>

namespace
{

// Writes down, at each exit the controller reports, the name of the save it holds at that moment.
// The recorder has to exist before the controller it is passed to, so it refers to the test's
// pointer variable instead of taking the pointer itself.
class ExitRecorder : public ControllerCallback
{
public:
	explicit ExitRecorder(std::vector<std::string>& log, SearchController*& controller)
	    : log(log), controller(controller)
	{
	}
	void ControllerExit() override
	{
		// Read inside the callback, so the log shows what a caller could pick up at that very
		// moment. An exit without a save is logged as "none".
		SaveRecord* save = controller->GetLoadedSave();
		log.push_back(save ? save->GetName() : "none");
	}

private:
	std::vector<std::string>& log;
	// A reference to the pointer, which is still null when the recorder is built. The test must
	// fill it before the first exit, or the callback would go through a null pointer.
	SearchController*& controller;
};

std::string QueryOf(const standin::Request& request)
{
	return request.query;
}

} // namespace

TEST_F(SearchBrowserTest, TypingSearchesOnlyOnceTheKeysRest)
{
	Open();
	// Opening the browser already sent a search, so the later counts are relative to this one.
	size_t first = Searches().size();
	// The fake clock moves only when the test sets it, so the four keys fall on exact times: three
	// at 1000 and one at 1300.
	platform.now = 1000;
	for (char c : std::string("ab"))
		Key(c, c);
	EXPECT_FALSE(controller->QueryPending()) << "two characters start nothing";

	// The third character is the first that arms the timer. Its own deadline would be 1600; the
	// fourth key at 1300 moves it to 1300 + 600 = 1900.
	Key('c', 'c');
	platform.now = 1300;
	Key('d', 'd');
	ASSERT_TRUE(controller->QueryPending());
	EXPECT_EQ(controller->GetNextQueryTime(), 1900u) << "600 ms after the last key";
	// The comparison is strict: a tick at exactly 1900 starts nothing, one at 1901 does.
	platform.now = 1900;
	Tick();
	EXPECT_EQ(Model()->GetLastQuery(), "") << "not before the time has passed";
	platform.now = 1901;
	ASSERT_TRUE(WaitForList());
	EXPECT_EQ(Model()->GetLastQuery(), "abcd");
	// Four keys made a single request, so the timer is restarted by typing and not queued once per
	// key.
	ASSERT_EQ(Searches().size(), first + 1);
	EXPECT_NE(QueryOf(Searches().back()).find("&Search_Query=abcd"), std::string::npos);

	// Emptied with the keys: the empty query, 600 ms later.
	for (int n = 0; n < 4; n++)
		Key(ui::KEY_BACKSPACE);
	EXPECT_EQ(View()->GetSearchField()->GetText(), "");
	ASSERT_TRUE(controller->QueryPending());
	// The clock stood at 1901 during all four backspaces, so the deadline is 2501. An empty field
	// counts as a query here, although one or two characters typed from empty do not.
	EXPECT_EQ(controller->GetNextQueryTime(), 1901u + 600);
	platform.now = 2600;
	ASSERT_TRUE(WaitForList());
	EXPECT_EQ(Model()->GetLastQuery(), "");
	EXPECT_EQ(Searches().size(), first + 2);

	// The clear button and Enter search at once, with no time passing.
	View()->GetSearchField()->SetText("fire");
	View()->GetClearSearchButton()->DoAction();
	// No timer may stay armed after a search that ran at once, or a second request would follow
	// when its time came.
	EXPECT_FALSE(controller->QueryPending());
	ASSERT_TRUE(WaitForList());
	EXPECT_EQ(Searches().size(), first + 3);
	View()->GetSearchField()->SetText("fire");
	// The clock still reads 2600, so only Enter itself can have started this search.
	Key(ui::KEY_RETURN);
	ASSERT_TRUE(WaitForList());
	EXPECT_EQ(Model()->GetLastQuery(), "fire");
	EXPECT_EQ(Searches().size(), first + 4);
}

TEST_F(SearchBrowserTest, AQueryMadeWhileAListIsOnItsWayIsDropped)
{
	// The held reply keeps the first fetch running until the test releases it. Open() can't be
	// used here, because it waits for the list and would give up before the release.
	RouteSaves(2, 2, standin::Reply().Hold("list"));
	controller = std::make_unique<SearchController>();
	manager.ShowWindow(controller->GetWindow());
	// Makes sure a request is out before the second query is made, so that query meets a browser
	// that is really busy.
	server.WaitForRequests(1);
	controller->DoSearch("fire", true);
	// The refused query leaves no trace in the model; the last query is still the empty one of the
	// opening.
	EXPECT_EQ(Model()->GetLastQuery(), "");
	EXPECT_EQ(View()->GetErrorLabel()->GetText(), "Loading...");
	EXPECT_TRUE(View()->GetSpinner()->Visible);
	server.Release("list");
	ASSERT_TRUE(WaitForList());
	// Still one search after the list has arrived: the query was dropped, not put off until the
	// first fetch ended.
	EXPECT_EQ(Searches().size(), 1u);
	EXPECT_EQ(View()->GetSaveButtons().size(), 2u);
	EXPECT_FALSE(View()->GetSpinner()->Visible);
}

TEST_F(SearchBrowserTest, PagesFollowTheReportedCount)
{
	RouteSaves(20, 100);
	Open();
	EXPECT_EQ(View()->GetPageLabel()->GetText(), "Page 1 of 5");
	EXPECT_FALSE(View()->GetPreviousButton()->Visible);
	EXPECT_TRUE(View()->GetNextButton()->Visible);
	// Four presses lead from page 1 to page 5. Each load is awaited, since a query made during a
	// fetch would be dropped.
	for (int page = 2; page <= 5; page++)
	{
		View()->GetNextButton()->DoAction();
		ASSERT_TRUE(WaitForList());
	}
	EXPECT_EQ(View()->GetPageLabel()->GetText(), "Page 5 of 5");
	EXPECT_FALSE(View()->GetNextButton()->Visible);
	EXPECT_TRUE(View()->GetPreviousButton()->Visible);
	size_t searches = Searches().size();
	// Turning the wheel by -1 asks for the next page. On the last page nothing is fetched, so the
	// wait below ends as soon as it finds the list still loaded.
	manager.onMouseWheel(300, 200, -1);
	ASSERT_TRUE(WaitForList());
	EXPECT_EQ(Model()->GetPageNum(), 5) << "the wheel stops at the last page";
	EXPECT_EQ(Searches().size(), searches);
	// Page 5 starts after four full pages: (5 - 1) * 20 = 80.
	EXPECT_NE(QueryOf(Searches().back()).find("Start=80&Count=20"), std::string::npos) << QueryOf(Searches().back());
	manager.onMouseWheel(300, 200, 1);
	ASSERT_TRUE(WaitForList());
	EXPECT_EQ(Model()->GetPageNum(), 4);
}

TEST_F(SearchBrowserTest, AnyReportedCountGivesAPageCountFromOneToTheLargestInt)
{
	struct Case
	{
		long long count;
		const char* label;
	};
	// The count comes from the service and is not to be relied on. Negative and zero still give
	// one page; 21 is one more than a page holds and gives 2; 2147483647 / 20 is 107374182 with 7
	// left over, so 107374183. The last count doesn't fit a 32-bit int, and for it only the lower
	// bound is checked.
	for (const Case& c : {Case{-5, "Page 1 of 1"}, Case{0, "Page 1 of 1"}, Case{21, "Page 1 of 2"},
	                      Case{2147483647LL, "Page 1 of 107374183"}, Case{99999999999LL, nullptr}})
	{
		server.Route("GET", "/Browse.json", standin::Reply().Body(SavesReply(1, c.count).dump()));
		// Open() builds the new controller before the assignment frees the old one. The reset
		// keeps two browsers from being alive at the same time.
		controller.reset();
		Open();
		if (c.label)
		{
			EXPECT_EQ(View()->GetPageLabel()->GetText(), c.label) << c.count;
		}
		EXPECT_GE(Model()->GetPageCount(), 1);
	}
}

TEST_F(SearchBrowserTest, TheFrontPageShowsFifteenTilesUnderTheTagsAndOtherListsTwenty)
{
	// The reply holds a full page of twenty, so a front page that ignored its smaller grid would
	// show up as twenty tiles. The count of 40 gives a second page to compare with.
	RouteSaves(20, 40);
	Open();
	ASSERT_TRUE(Model()->GetShowTags());
	const std::vector<ui::SaveButton*>& front = View()->GetSaveButtons();
	ASSERT_EQ(front.size(), 15u) << "the five records beyond the rows get no tile";
	// Five columns 125 apart and rows 95 apart, with a gap of 2 between tiles of 123 by 93. The
	// last of the fifteen is column 4, row 2: x = 502, y = 311.
	EXPECT_EQ(front[0]->Position, ui::Point(2, 121));
	EXPECT_EQ(front[0]->Size, ui::Point(123, 93));
	EXPECT_EQ(front[14]->Position, ui::Point(4 * 125 + 2, 2 * 95 + 121));
	EXPECT_EQ(View()->GetTagsHeading()->Position.Y, 44);
	EXPECT_EQ(View()->GetMessageOfTheDay()->Position.Y, 30);

	View()->GetNextButton()->DoAction();
	ASSERT_TRUE(WaitForList());
	ASSERT_FALSE(Model()->GetShowTags());
	const std::vector<ui::SaveButton*>& other = View()->GetSaveButtons();
	ASSERT_EQ(other.size(), 20u);
	// Without the tags the grid starts at 29 instead of 121 and has four rows, 94 apart. Tile 19
	// is column 4, row 3, so its y is 3 * 94 + 29 = 311.
	EXPECT_EQ(other[0]->Position, ui::Point(2, 29));
	EXPECT_EQ(other[0]->Size, ui::Point(123, 92));
	EXPECT_EQ(other[19]->Position, ui::Point(4 * 125 + 2, 3 * 94 + 29));
	EXPECT_TRUE(View()->GetTagButtons().empty());
	// The heading is taken out of the window, not merely hidden, so its parent is null while the
	// object itself still exists.
	EXPECT_EQ(View()->GetTagsHeading()->GetParentWindow(), nullptr);
}

TEST_F(SearchBrowserTest, AnEmptyListShowsTheReasonOrNoSavesFound)
{
	RouteSaves(0, 0);
	Open();
	EXPECT_EQ(View()->GetErrorLabel()->GetText(), "\boNo saves found");
	// No results still count as one page, so the label never reads "of 0".
	EXPECT_EQ(View()->GetPageLabel()->GetText(), "Page 1 of 1");

	// The list thread's own failure, handed over with its result.
	server.Route("GET", "/Browse.json", standin::Reply().Status(503));
	// Enter searches again even though the text hasn't changed, which the test uses as a reload.
	Key(ui::KEY_RETURN);
	// A failed fetch also counts as loaded. If it didn't, this wait would run out and the browser
	// would stay in its loading state.
	ASSERT_TRUE(WaitForList());
	EXPECT_EQ(View()->GetErrorLabel()->GetText(), "\boService Unavailable");

	RouteSaves(2, 2);
	Key(ui::KEY_RETURN);
	ASSERT_TRUE(WaitForList());
	// Once there are saves to show, the label is gone altogether. Callers have to expect a null
	// pointer here.
	EXPECT_EQ(View()->GetErrorLabel(), nullptr);
}

TEST_F(SearchBrowserTest, TagShadesStayBetweenHalfAndFullBrightness)
{
	// The shade runs from 127 to 255 with the tag's share of the first tag's count: 5 of 10 gives
	// 127 + 64 = 191.
	EXPECT_EQ(SearchView::TagShade(10, 10), 255);
	EXPECT_EQ(SearchView::TagShade(5, 10), 191);
	// A first count of zero can't be divided by, so a fixed 192 is given whatever the tag's own
	// count is.
	EXPECT_EQ(SearchView::TagShade(7, 0), 192);
	EXPECT_EQ(SearchView::TagShade(0, 0), 192);
	EXPECT_EQ(SearchView::TagShade(40, 10), 255) << "a count above the first";
	EXPECT_EQ(SearchView::TagShade(-40, 10), 127) << "a negative count";
	// The largest int must not overflow when it is scaled; it is held at full brightness like any
	// count above the first.
	EXPECT_EQ(SearchView::TagShade(2147483647, 1), 255);
	EXPECT_EQ(SearchView::TagShade(5, -10), 127) << "a negative first count";

	Open();
	const std::vector<ui::Button*>& tags = View()->GetTagButtons();
	ASSERT_EQ(tags.size(), 2u);
	EXPECT_EQ(tags[0]->GetText(), "sand");
	EXPECT_EQ(tags[0]->Appearance.TextNormal.Red, 255);
	// The fixture's tags are sand with 10 and water with 5, so water gets the half share worked
	// out above.
	EXPECT_EQ(tags[1]->Appearance.TextNormal.Red, 191);
	// Hovering lowers red to five sixths, 191 * 5 / 6 = 159 in whole numbers, and leaves blue as
	// it was.
	EXPECT_EQ(tags[1]->Appearance.TextHover.Red, 191 * 5 / 6);
	EXPECT_EQ(tags[1]->Appearance.TextHover.Blue, 191);
	EXPECT_EQ(tags[0]->Position, ui::Point(2, 61));
	// Columns are 104 apart for buttons 102 wide; both tags lie in the first row.
	EXPECT_EQ(tags[1]->Position, ui::Point(106, 61));
	EXPECT_EQ(tags[1]->Size, ui::Point(102, 12));

	// A tag searches for itself, encoded.
	RouteTags({{"a b&c", 1}});
	// The new tag route only matters for a later fetch. This button was built from the old reply
	// and still stands for "sand".
	tags[0]->DoAction();
	ASSERT_TRUE(WaitForList());
	EXPECT_EQ(Model()->GetLastQuery(), "sand");
	EXPECT_EQ(View()->GetSearchField()->GetText(), "sand");
}

TEST_F(SearchBrowserTest, TheRequestsCarryPageFilterAndSort)
{
	// Both filters belong to a user, and the name is needed for the "by:alice" category checked
	// below.
	SignIn("alice");
	RouteSaves(20, 100);
	Open();
	std::string first = QueryOf(Searches().back());
	EXPECT_NE(first.find("Start=0&Count=20"), std::string::npos) << first;
	// With no filter on, the parameter is left out entirely and not sent empty.
	EXPECT_EQ(first.find("Category"), std::string::npos) << first;

	View()->GetNextButton()->DoAction();
	ASSERT_TRUE(WaitForList());
	EXPECT_NE(QueryOf(Searches().back()).find("Start=20&Count=20"), std::string::npos);

	// The toggle state is set before the action runs, because running the action directly does not
	// go through a mouse click.
	View()->GetFavouriteButton()->SetToggleState(true);
	View()->GetFavouriteButton()->DoAction();
	ASSERT_TRUE(WaitForList());
	// Page 2 was showing. A changed filter goes back to the first page, since the old page number
	// means nothing in another list.
	EXPECT_NE(QueryOf(Searches().back()).find("Start=0&Count=20"), std::string::npos);
	EXPECT_NE(QueryOf(Searches().back()).find("&Category=Favourites"), std::string::npos);
	EXPECT_EQ(View()->GetFavouriteSelectedButton()->GetText(), "Unfavourite");

	controller->ShowOwn(true);
	ASSERT_TRUE(WaitForList());
	EXPECT_NE(QueryOf(Searches().back()).find("&Category=by%3Aalice"), std::string::npos)
	    << QueryOf(Searches().back());
	// The two filters exclude each other: both travel in the single Category parameter, so turning
	// one on must turn the other off in the model and on its button.
	EXPECT_FALSE(Model()->GetShowFavourite());
	EXPECT_FALSE(View()->GetFavouriteButton()->GetToggleState());
	EXPECT_TRUE(View()->GetOwnButton()->GetToggleState());

	View()->GetSortButton()->DoAction();
	ASSERT_TRUE(WaitForList());
	EXPECT_EQ(View()->GetSortButton()->GetText(), "By date");
	// The order has no parameter of its own. It travels as a word inside the search text, where
	// the colon is encoded as %3A.
	EXPECT_NE(QueryOf(Searches().back()).find("&Search_Query=sort%3Adate"), std::string::npos)
	    << QueryOf(Searches().back());

	// The typed text reaches the address only encoded.
	View()->Search("a b&Category=x");
	ASSERT_TRUE(WaitForList());
	// The ampersand becomes %26 and the equals sign %3D, so typed text can't add a second Category
	// to the request.
	EXPECT_NE(QueryOf(Searches().back()).find("&Search_Query=a%20b%26Category%3Dx"), std::string::npos)
	    << QueryOf(Searches().back());
}

TEST_F(SearchBrowserTest, SigningOutWithMyOwnOnTurnsItOffAndReloadsPageOne)
{
	SignIn("alice");
	RouteSaves(20, 100);
	Open();
	View()->GetNextButton()->DoAction();
	ASSERT_TRUE(WaitForList());
	View()->GetOwnButton()->SetToggleState(true);
	View()->GetOwnButton()->DoAction();
	ASSERT_TRUE(WaitForList());
	ASSERT_TRUE(Model()->GetShowOwn());
	// Turning the filter on went back to page 1, so page 2 has to be reached again for the
	// sign-out to have something to reset.
	View()->GetNextButton()->DoAction();
	ASSERT_TRUE(WaitForList());
	ASSERT_EQ(Model()->GetPageNum(), 2);

	// A default User means nobody is signed in. No button is pressed: the browser hears of the
	// change from the client and starts the reload itself.
	TheClient().SetAuthUser(User());
	ASSERT_TRUE(WaitForList());
	EXPECT_FALSE(Model()->GetShowOwn());
	EXPECT_FALSE(View()->GetOwnButton()->GetToggleState());
	// Without a user there is no name to filter by, so the button is disabled as well as switched
	// off.
	EXPECT_FALSE(View()->GetOwnButton()->Enabled);
	EXPECT_EQ(Model()->GetPageNum(), 1);
	EXPECT_EQ(QueryOf(Searches().back()).find("Category"), std::string::npos);
}

TEST_F(SearchBrowserTest, SigningOutWithFavouritesOnLeavesTheSortUsable)
{
	SignIn("alice");
	Open();
	View()->GetFavouriteButton()->SetToggleState(true);
	View()->GetFavouriteButton()->DoAction();
	ASSERT_TRUE(WaitForList());
	TheClient().SetAuthUser(User());
	ASSERT_TRUE(WaitForList());
	EXPECT_FALSE(Model()->GetShowFavourite());
	EXPECT_FALSE(View()->GetFavouriteButton()->GetToggleState());
	// The sort must not stay locked by a filter that the sign-out has just removed.
	EXPECT_TRUE(View()->GetSortButton()->Enabled);
}

TEST_F(SearchBrowserTest, SelectionNeedsASignedInUserAndShowsTheBulkButtons)
{
	Open();
	controller->Selected(100, true);
	// The controller ignores the call without an error, so callers needn't check for a user first.
	EXPECT_TRUE(Model()->GetSelected().empty()) << "nobody signed in";

	SignIn("alice");
	controller->Selected(100, true);
	controller->Selected(101, true);
	// Selecting a save twice keeps one entry at its first place. A duplicate would be counted
	// twice in the prompt and sent twice by a bulk task.
	controller->Selected(100, true);
	EXPECT_EQ(Model()->GetSelected(), (std::vector<int>{100, 101}));
	// The first tile is save 100, because the fixture numbers its saves from there. Its mark has
	// to follow the model in both directions.
	EXPECT_TRUE(View()->GetSaveButtons()[0]->selected);
	EXPECT_TRUE(View()->GetRemoveSelectedButton()->Visible);
	EXPECT_TRUE(View()->GetClearSelectionButton()->Visible);
	EXPECT_FALSE(View()->GetRemoveSelectedButton()->Enabled) << "neither own saves nor a moderator";
	controller->Selected(100, false);
	EXPECT_EQ(Model()->GetSelected(), (std::vector<int>{101}));
	EXPECT_FALSE(View()->GetSaveButtons()[0]->selected);
	View()->GetClearSelectionButton()->DoAction();
	EXPECT_TRUE(Model()->GetSelected().empty());
	EXPECT_FALSE(View()->GetRemoveSelectedButton()->Visible);
}

TEST_F(SearchBrowserTest, TheDeletePromptCountsTheSelectedSaves)
{
	// The listed saves belong to "bob", so only a moderator gets an enabled delete button here.
	SignIn("mod", User::ElevationModerator);
	RouteSaves(5, 5);
	Open();
	struct Case
	{
		std::vector<int> ids;
		const char* message;
	};
	for (const Case& c : {Case{{100}, "Are you sure you want to delete 1 save"},
	                      Case{{100, 101, 102}, "Are you sure you want to delete 3 saves"}})
	{
		for (int id : c.ids)
			controller->Selected(id, true);
		// The prompt opens within this call, so it can be looked up on the window stack right
		// away.
		View()->GetRemoveSelectedButton()->DoAction();
		ui::Window* prompt = manager.GetTopWindow();
		ASSERT_NE(prompt, View());
		std::vector<std::string> texts = LabelTexts(prompt);
		EXPECT_NE(std::find(texts.begin(), texts.end(), c.message), texts.end()) << c.message;
		// Escape answers no, so nothing is deleted. The selection is then cleared by hand to start
		// the next case from nothing.
		Key(ui::KEY_ESCAPE);
		controller->ClearSelection();
	}
	EXPECT_EQ(manager.GetTopWindow(), View());
}

TEST_F(SearchBrowserTest, ABulkDeleteGoesOnPastARefusedSaveAndNamesIt)
{
	SignIn("mod", User::ElevationModerator);
	RouteSaves(5, 5);
	Open();
	// The deletes come in selection order; the stand-in refuses the second, save 101.
	standin::Reply yes = standin::Reply().Body(R"({"Status": 1})");
	server.Route("GET", "/Browse/Delete.json",
	             std::vector<standin::Reply>{yes, standin::Reply().Body(R"({"Status": 0})"), yes});
	for (int id : {100, 101, 102})
		controller->Selected(id, true);
	// Once the deletes are done the service lists only what is left; the reload must not
	// come before them.
	server.Route("GET", "/Browse.json", standin::Reply().Body(SavesReply(2, 2, 103).dump()));
	size_t searches = Searches().size();
	View()->GetRemoveSelectedButton()->DoAction();
	Key(ui::KEY_RETURN);
	// Confirming replaces the prompt with the window that shows the running task.
	auto* window = dynamic_cast<TaskWindow*>(manager.GetTopWindow());
	ASSERT_NE(window, nullptr);
	// The selection is emptied when the task starts, not when it ends, so the same saves can't be
	// sent a second time.
	EXPECT_TRUE(Model()->GetSelected().empty());
	// The task window polls its task; its error then lies above it until dismissed.
	ui::Window* error = nullptr;
	// The deletes run beside the main loop. This ticks for about ten seconds at most and leaves
	// early when something other than the task window is on top.
	for (int n = 0; n < 2000 && !error; n++)
	{
		Tick();
		if (manager.GetTopWindow() != window)
			error = manager.GetTopWindow();
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	ASSERT_NE(error, nullptr);
	std::vector<std::string> texts = LabelTexts(error);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Could not delete 101"), texts.end());
	std::vector<standin::Request> requests = server.Requests();
	std::vector<std::string> deletes;
	// The query is cut before "&Key", so the comparison covers only the save and the mode.
	for (const standin::Request& request : requests)
		if (request.path == "/Browse/Delete.json")
			deletes.push_back(request.query.substr(0, request.query.find("&Key")));
	// Save 102 is still sent after 101 was refused: one failure doesn't end the run.
	EXPECT_EQ(deletes, (std::vector<std::string>{"ID=100&Mode=Delete", "ID=101&Mode=Delete", "ID=102&Mode=Delete"}));
	// The reload went out after the last delete.
	size_t lastDelete = 0, reload = 0;
	for (size_t n = 0; n < requests.size(); n++)
	{
		if (requests[n].path == "/Browse/Delete.json")
			lastDelete = n;
		if (requests[n].path == "/Browse.json")
			reload = n;
	}
	Key(ui::KEY_RETURN);
	// Enter dismissed the error, but the task window below it needs further ticks to go away.
	while (manager.GetTopWindow() != View())
		Tick();
	ASSERT_TRUE(WaitForList());
	// The log is read again now that the reload has been waited for; the positions in it give the
	// order in which the requests arrived.
	requests = server.Requests();
	for (size_t n = 0; n < requests.size(); n++)
	{
		if (requests[n].path == "/Browse/Delete.json")
			lastDelete = n;
		if (requests[n].path == "/Browse.json")
			reload = n;
	}
	// Three deletes cause one reload, not one for each save.
	EXPECT_EQ(Searches().size(), searches + 1);
	EXPECT_GT(reload, lastDelete);
	ASSERT_EQ(View()->GetSaveButtons().size(), 2u);
	EXPECT_EQ(View()->GetSaveButtons()[0]->GetSave()->GetID(), 103);
}

TEST_F(SearchBrowserTest, FavouritingTheSelectionNeedsNoConfirmationAndNoReload)
{
	SignIn("alice");
	Open();
	server.Route("GET", "/Browse/Favourite.json", standin::Reply().Body(R"({"Status": 1})"));
	controller->Selected(100, true);
	controller->Selected(101, true);
	size_t searches = Searches().size();
	View()->GetFavouriteSelectedButton()->DoAction();
	// The task window is on top straight after the press, with no prompt in between.
	ASSERT_NE(dynamic_cast<TaskWindow*>(manager.GetTopWindow()), nullptr);
	for (int n = 0; n < 2000 && manager.GetTopWindow() != View(); n++)
	{
		Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	EXPECT_EQ(manager.GetTopWindow(), View()) << "the window closes itself when all went well";
	int favourites = 0;
	for (const standin::Request& request : server.Requests())
		favourites += request.path == "/Browse/Favourite.json";
	EXPECT_EQ(favourites, 2);
	// One more tick gives a reload the chance to start before the searches are counted.
	Tick();
	EXPECT_EQ(Searches().size(), searches);
}

TEST_F(SearchBrowserTest, OpeningASaveHandsItOverAndEscapeKeepsTheBrowser)
{
	server.LoadRoutes(standin::CannedServiceRoutes());
	// Comes after the canned routes so that this test's own list is the one served.
	RouteSaves(20, 100);
	std::vector<std::string> exits;
	SearchController* raw = nullptr;
	Open(new ExitRecorder(exits, raw));
	// Filled only after Open() returns. That is early enough, because no exit happens while the
	// first page loads.
	raw = controller.get();

	View()->GetNextButton()->DoAction();
	ASSERT_TRUE(WaitForList());
	controller->Selected(100, true);
	// Escape reports an exit without a save and takes the window off the stack, but the controller
	// stays usable.
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(exits, (std::vector<std::string>{"none"}));
	EXPECT_FALSE(controller->HasExited) << "kept for the next opening";
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	manager.ShowWindow(View());
	Tick();
	// The page reached before Escape is still there, so the browser comes back as it was left.
	EXPECT_EQ(Model()->GetPageNum(), 2);

	// A real click, 20 pixels inside the tile, so that mouse handling is covered as well as the
	// button's action.
	Click(View()->GetSaveButtons()[0]->Position.X + 20, View()->GetSaveButtons()[0]->Position.Y + 20);
	// The name is that of the record fetched on opening; the list itself called this save "Save
	// 100".
	EXPECT_EQ(exits, (std::vector<std::string>{"none", "Sand and water"}));
	EXPECT_TRUE(controller->HasExited);
	ASSERT_NE(controller->GetLoadedSave(), nullptr);
	EXPECT_NE(controller->GetLoadedSave()->GetGameSave(), nullptr);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	bool asked = false;
	for (const standin::Request& request : server.Requests())
		asked |= request.path == "/Browse/View.json" && request.query == "ID=100&Date=7";
	EXPECT_TRUE(asked) << "the record of the version shown";
	controller->ReleaseLoadedSave();
	// Once released, the controller no longer hands out the save.
	EXPECT_EQ(controller->GetLoadedSave(), nullptr);
}

TEST_F(SearchBrowserTest, ASaveThatCannotBeLoadedLeavesTheBrowserOpenWithAnError)
{
	server.Route("GET", "/Browse/View.json", standin::Reply().Status(404));
	Open();
	// There is no wait afterwards: the load is finished, or has failed, by the time the action
	// returns.
	View()->GetSaveButtons()[0]->DoAction();
	EXPECT_FALSE(controller->HasExited);
	EXPECT_EQ(controller->GetLoadedSave(), nullptr);
	ASSERT_NE(manager.GetTopWindow(), View());
	Key(ui::KEY_RETURN);
	EXPECT_EQ(manager.GetTopWindow(), View());
}

// Closing the browser while the stand-in holds its reply: the destructor waits for the thread
// that still writes into the model.
TEST_F(SearchBrowserTest, ClosingWhileAReplyIsHeldWaitsForTheFetch)
{
	RouteSaves(2, 2, standin::Reply().Hold("list"));
	controller = std::make_unique<SearchController>();
	manager.ShowWindow(controller->GetWindow());
	// The list and the tags are both asked for by now, so the controller is destroyed in the
	// middle of a fetch and not before it.
	server.WaitForRequests(2);
	// The release must come from another thread. The reset below blocks this one until the reply
	// arrives, so a release placed after it would never be reached.
	std::thread release([this] {
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		server.Release("list");
	});
	controller.reset();
	// A std::thread destroyed without a join ends the whole program.
	release.join();
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}
