// The game model's observers, setters, preferences and saves.

#include "GameModelFixture.h"

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/http/Http.h"
#include "game/DecorationTool.h"
#include "game/GameModelException.h"
#include "game/Notification.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"
#include "support/StandinServer.h"

#include <functional>

namespace
{

// A save of a few particles of DUST at the top left, with the given settings.
std::unique_ptr<GameSave> MakeSave(bool paused, bool gravity)
{
	// The first argument is the block width the tests read back. Each call builds a fresh save, so
	// a caller may release it into a record or file that takes it over.
	auto save = std::make_unique<GameSave>(10, 10);
	// x runs from 2 to 6, which places five particles; the load tests expect CountDust to return
	// this 5.
	for (int x = 2; x < 7; ++x)
	{
		Particle particle{};
		particle.type = PT_DUST;
		particle.x = float(x);
		particle.y = 3;
		particle.temp = 300;
		*save << particle;
	}
	// The palette ties the type number stored in the particles to the element's identifier.
	save->palette.push_back({"DEFAULT_PT_DUST", PT_DUST});
	save->paused = paused;
	save->gravityEnable = gravity;
	// These values differ from what a cleared simulation holds (gravity mode 0, air mode 0, legacy
	// heat off), so a load that skipped one of them would show.
	save->gravityMode = 2;
	save->airMode = 3;
	save->legacyEnable = true;
	save->waterEEnabled = true;
	return save;
}

// Scans the whole particle array instead of the particle map, so the count is right straight after
// a load, before a frame has run. Each comparison adds 1 or 0.
int CountDust(Simulation* sim)
{
	int count = 0;
	for (int i = 0; i < PARTICLE_CAPACITY; ++i)
		count += sim->particles[i].type == PT_DUST;
	return count;
}

} // namespace

// [SECTION] Observers and setters

TEST_F(GameModelTest, NewObserverIsToldTheWholeStateInOrder)
{
	Build();
	model->AddObserver(&observer);
	EXPECT_EQ(observer.calls, (Calls{"Renderer", "Paused", "Save", "Brush", "MenuList", "ToolList", "User", "Zoom",
	                                 "ColourSelectorVisibility", "ColourSelectorColour", "ColourPresets",
	                                 "ColourActivePreset", "QuickOptions", "LastTool"}));
	// A second observer is told the same; the first hears nothing of it.
	RecordingObserver second;
	// Emptied first, so that anything the second registration sent to the first observer would be
	// visible.
	observer.calls.clear();
	model->AddObserver(&second);
	EXPECT_TRUE(observer.calls.empty());
	// 14 is the length of the list above; the order is checked for the first observer and the
	// number of calls for the second.
	EXPECT_EQ(second.calls.size(), 14u);
}

// Table-driven: each row runs one setter and compares what the observer heard with the row's list.
// An empty list means that the setter must stay silent, not that the row is unchecked.
TEST_F(GameModelTest, EachSetterSendsItsNotification)
{
	Build();
	struct Case
	{
		const char* name;
		std::function<void(GameModel&)> change;
		Calls expected;
	};
	// The rows share one model and run in order, so a change made by one row is still in force for
	// the later ones. A new row has to pass a value that differs from the current state if its
	// setter ignores repeats, as SetColourSelectorVisibility does.
	const Case cases[] = {
	    {"SetActiveTool", [](GameModel& m) { m.SetActiveTool(1, m.GetActiveTool(0)); }, {"ActiveTools"}},
	    {"SetBrush", [](GameModel& m) { m.SetBrush(1); }, {"Brush"}},
	    {"SetToolStrength", [](GameModel& m) { m.SetToolStrength(10); }, {}},
	    {"SetColourSelectorColour",
	     [](GameModel& m) { m.SetColourSelectorColour(ui::Colour(1, 2, 3, 4)); },
	     {"ColourSelectorColour"}},
	    {"SetColourSelectorVisibility",
	     [](GameModel& m) { m.SetColourSelectorVisibility(true); },
	     {"ColourSelectorVisibility"}},
	    {"SetActiveColourPreset", [](GameModel& m) { m.SetActiveColourPreset(2); }, {"ColourActivePreset"}},
	    {"SetPaused", [](GameModel& m) { m.SetPaused(true); }, {"Paused"}},
	    {"SetDecoration", [](GameModel& m) { m.SetDecoration(false); }, {"InfoTip"}},
	    {"ShowGravityGrid", [](GameModel& m) { m.ShowGravityGrid(true); }, {"InfoTip"}},
	    {"SetAHeatEnable", [](GameModel& m) { m.SetAHeatEnable(true); }, {"InfoTip"}},
	    {"SetEdgeMode", [](GameModel& m) { m.SetEdgeMode(1); }, {}},
	    {"SetZoomEnabled", [](GameModel& m) { m.SetZoomEnabled(true); }, {"Zoom"}},
	    {"SetZoomFactor", [](GameModel& m) { m.SetZoomFactor(4); }, {"Zoom"}},
	    {"SetZoomSize", [](GameModel& m) { m.SetZoomSize(16); }, {"Zoom"}},
	    {"SetZoomScopePosition", [](GameModel& m) { m.SetZoomScopePosition(ui::Point(5, 6)); }, {"Zoom"}},
	    {"SetZoomWindowPosition", [](GameModel& m) { m.SetZoomWindowPosition(ui::Point(7, 8)); }, {"Zoom"}},
	    {"SetUser", [](GameModel& m) { m.SetUser(User(5, "someone")); }, {"User"}},
	    {"SetPlaceSave", [](GameModel& m) { m.SetPlaceSave(nullptr); }, {"PlaceSave"}},
	    {"SetClipboard", [](GameModel& m) { m.SetClipboard(new GameSave(2, 2)); }, {}},
	    {"SetStamp", [](GameModel& m) { m.SetStamp(nullptr); }, {}},
	    {"AddNotification", [](GameModel& m) { m.AddNotification(new Notification("hello")); }, {"Notifications"}},
	    {"SetInfoTip", [](GameModel& m) { m.SetInfoTip("tip"); }, {"InfoTip"}},
	    {"SetHistory", [](GameModel& m) { m.SetHistory({}); }, {}},
	    {"FrameStep", [](GameModel& m) { m.FrameStep(2); }, {}},
	    {"ClearSimulation", [](GameModel& m) { m.ClearSimulation(); }, {"Save"}},
	    {"SetSave", [](GameModel& m) { m.SetSave(nullptr); }, {"Save"}},
	    {"SetSaveFile", [](GameModel& m) { m.SetSaveFile(nullptr); }, {"Save"}},
	};
	Observe();
	for (const Case& c : cases)
	{
		// Without this, each row would also see the calls of the rows before it.
		observer.calls.clear();
		c.change(*model);
		// The name is streamed into the failure message, since the line number alone would not
		// tell which row failed.
		EXPECT_EQ(observer.calls, c.expected) << c.name;
	}
}

TEST_F(GameModelTest, SettersOfAnUnchangedValueStaySilentWhereTheySay)
{
	Build();
	Observe();
	model->SetLastTool(model->GetLastTool());
	// The selector starts hidden, so hiding it again is no change.
	model->SetColourSelectorVisibility(false);
	EXPECT_TRUE(observer.calls.empty());
	// The first call changes the tool and the second repeats it, so exactly one LastTool is
	// expected from the pair.
	model->SetLastTool(ToolNamed("DEFAULT_PT_WATR"));
	model->SetLastTool(ToolNamed("DEFAULT_PT_WATR"));
	EXPECT_EQ(observer.calls, Calls{"LastTool"});
	// The info tip is told again even for the same text, so that it shows again.
	observer.calls.clear();
	model->SetInfoTip("same");
	model->SetInfoTip("same");
	EXPECT_EQ(observer.calls, (Calls{"InfoTip", "InfoTip"}));
}

// Checks that the setters write through to the simulation and renderer objects, where the values
// are used, and that the switches describe their new state in the info tip.
TEST_F(GameModelTest, SettingsLiveInTheSimulationAndRenderer)
{
	Build();
	model->SetPaused(true);
	EXPECT_TRUE(model->GetSimulation()->paused);
	model->SetDecoration(false);
	EXPECT_EQ(model->GetRenderer()->decorations, 0);
	EXPECT_EQ(model->GetInfoTip(), "Decorations Layer: Off");
	model->ShowGravityGrid(true);
	EXPECT_TRUE(model->GetRenderer()->gravityFieldEnabled);
	EXPECT_EQ(model->GetInfoTip(), "Gravity Grid: On");
	model->SetAHeatEnable(true);
	EXPECT_TRUE(model->GetSimulation()->ambientHeat);
	EXPECT_EQ(model->GetInfoTip(), "Ambient Heat: On");
	model->SetZoomScopePosition(ui::Point(30, 40));
	// The size is changed after the position, and the position must still read (30, 40)
	// afterwards.
	model->SetZoomSize(20);
	EXPECT_EQ(model->GetRenderer()->zoomScopePosition, ui::Point(30, 40));
	EXPECT_EQ(model->GetZoomSize(), 20);
	model->SetEdgeMode(1);
	// The edge mode takes effect at once: the corner cell of the wall map is already wall although
	// no frame has run.
	EXPECT_EQ(model->GetSimulation()->wallMap[0][0], WL_WALL);
	// Steps add up instead of replacing each other: 3 and then 2 leave 5 frames to run.
	model->FrameStep(3);
	model->FrameStep(2);
	EXPECT_EQ(model->GetSimulation()->framesToStep, 5);
}

TEST_F(GameModelTest, MenuSwitchesChangeTheToolSetOnlyForTheDecorationMenu)
{
	Build();
	std::vector<Menu*> menus = model->GetMenuList();
	Observe();
	// Neither the starting menu nor the liquids is the decoration menu, so the active tools stay
	// and just the tool list is announced.
	model->SetActiveMenu(menus[SC_LIQUID]);
	EXPECT_EQ(observer.calls, Calls{"ToolList"});
	EXPECT_EQ(model->GetToolList(), menus[SC_LIQUID]->GetToolList());

	observer.calls.clear();
	// Entering the decoration menu swaps in its own tools: set, clear and sample in slots 0, 1 and
	// 2.
	model->SetActiveMenu(menus[SC_DECO]);
	EXPECT_EQ(observer.calls, (Calls{"ToolList", "ActiveTools"}));
	EXPECT_EQ(model->GetActiveTool(0)->GetIdentifier(), "DEFAULT_DECOR_SET");
	EXPECT_EQ(model->GetActiveTool(1)->GetIdentifier(), "DEFAULT_DECOR_CLR");
	EXPECT_EQ(model->GetActiveTool(2)->GetIdentifier(), "DEFAULT_UI_SAMPLE");

	observer.calls.clear();
	// Leaving the decoration menu swaps the tools again, which brings dust back to slot 0.
	model->SetActiveMenu(menus[SC_POWDERS]);
	EXPECT_EQ(observer.calls, (Calls{"ToolList", "ActiveTools"}));
	EXPECT_EQ(model->GetActiveTool(0)->GetIdentifier(), "DEFAULT_PT_DUST");

	// A menu that is not the model's changes nothing.
	Menu stranger('x', "Stranger");
	observer.calls.clear();
	model->SetActiveMenu(&stranger);
	model->SetActiveMenu(nullptr);
	EXPECT_TRUE(observer.calls.empty());
	EXPECT_EQ(model->GetActiveMenu(), menus[SC_POWDERS]);
	// Slot 3 lies beyond the three slots checked above, and asking for it gives null.
	EXPECT_EQ(model->GetActiveTool(3), nullptr);
}

// An index outside the range wraps in both directions. With three brushes, 3 becomes 0, 5 becomes
// 2 and -1 becomes 2. The negative case needs its own handling, because in C++ -1 % 3 is -1, which
// would point before the first brush.
TEST_F(GameModelTest, BrushIndexWrapsAround)
{
	Build();
	int count = model->GetBrushCount();
	ASSERT_EQ(count, 3);
	// The model starts on brush 0, so this step gives 1.
	model->SetBrush(model->GetBrushID() + 1);
	EXPECT_EQ(model->GetBrushID(), 1);
	model->SetBrush(count);
	EXPECT_EQ(model->GetBrushID(), 0);
	model->SetBrush(count + 2);
	EXPECT_EQ(model->GetBrushID(), 2);
	model->SetBrush(-1);
	EXPECT_EQ(model->GetBrushID(), count - 1);
	EXPECT_EQ(model->GetBrush()->GetRadius(), ui::Point(4, 4));
}

TEST_F(GameModelTest, PresetColourNeedsAnActivePreset)
{
	Build();
	std::vector<ui::Colour> presets = model->GetColourPresets();
	ASSERT_EQ(presets.size(), 7u);
	EXPECT_EQ(presets[0], ui::Colour(255, 255, 255, 255));
	EXPECT_EQ(presets[6], ui::Colour(0, 0, 255, 255));
	Observe();
	// With seven presets the valid indices are 0 to 6. The loop tries one below, one just past the
	// end and one far past it.
	for (int preset : {-1, 7, 100})
	{
		model->SetActiveColourPreset(preset);
		// Cleared after the preset is chosen, because choosing it sends ColourActivePreset itself;
		// what is left to observe is SetPresetColour alone.
		observer.calls.clear();
		model->SetPresetColour(ui::Colour(9, 9, 9, 9));
		EXPECT_TRUE(observer.calls.empty()) << preset;
		EXPECT_EQ(model->GetColourPresets(), presets);
	}
	model->SetActiveColourPreset(3);
	observer.calls.clear();
	model->SetPresetColour(ui::Colour(9, 9, 9, 9));
	EXPECT_EQ(observer.calls, Calls{"ColourPresets"});
	EXPECT_EQ(model->GetColourPresets()[3], ui::Colour(9, 9, 9, 9));
}

TEST_F(GameModelTest, SelectorColourReachesEveryDecorationTool)
{
	Build();
	model->SetColourSelectorColour(ui::Colour(10, 20, 30, 40));
	std::vector<Tool*> decorations = model->GetMenuList()[SC_DECO]->GetToolList();
	ASSERT_EQ(decorations.size(), 7u);
	// The static_cast is unchecked, so it relies on this menu holding nothing but DecorationTool
	// objects. A tool of another class added to the menu would make these reads undefined.
	for (Tool* tool : decorations)
		EXPECT_EQ(static_cast<DecorationTool*>(tool)->GetColour(), ui::Colour(10, 20, 30, 40));
	// New decoration tools made by a rebuild paint with the colour the selector shows.
	model->BuildMenus();
	// The list is fetched again because the rebuild makes new tools; the pointers in decorations
	// belong to the menus before it and must not be used from here on.
	for (Tool* tool : model->GetMenuList()[SC_DECO]->GetToolList())
		EXPECT_EQ(static_cast<DecorationTool*>(tool)->GetColour(), ui::Colour(10, 20, 30, 40));
}

TEST_F(GameModelTest, LogKeepsTheNewestHundredLines)
{
	Build();
	Observe();
	for (int i = 1; i <= 101; ++i)
		model->Log("line " + std::to_string(i));
	std::deque<std::string> log = model->GetLog();
	ASSERT_EQ(log.size(), 100u);
	EXPECT_EQ(log.front(), "line 101");
	EXPECT_EQ(log.back(), "line 2");
	EXPECT_EQ(observer.logLines.size(), 101u);
	EXPECT_EQ(observer.logLines.back(), "line 101");
}

TEST_F(GameModelTest, PlaceSaveKeepsACopyAndTheSameSaveStays)
{
	Build();
	// This save lives on the stack, so the model has to keep a copy; holding or deleting this
	// address would be an error.
	GameSave save(3, 3);
	model->SetPlaceSave(&save);
	GameSave* held = model->GetPlaceSave();
	ASSERT_NE(held, nullptr);
	EXPECT_NE(held, &save);
	EXPECT_EQ(held->blockWidth, 3);
	Observe();
	// Hands the model its own copy. A setter that freed the old save before copying the new one
	// would read freed memory here, so the same pointer has to be recognised and kept, though
	// PlaceSave is still sent.
	model->SetPlaceSave(held);
	EXPECT_EQ(model->GetPlaceSave(), held);
	EXPECT_EQ(observer.calls, Calls{"PlaceSave"});
	model->SetPlaceSave(nullptr);
	EXPECT_EQ(model->GetPlaceSave(), nullptr);

	model->SetStamp(&save);
	EXPECT_NE(model->GetStamp(), &save);
	GameSave* stamp = model->GetStamp();
	// The stamp follows the same rule as the save to place: a foreign save is copied, the one
	// already held stays.
	model->SetStamp(stamp);
	EXPECT_EQ(model->GetStamp(), stamp);
	model->SetClipboard(new GameSave(1, 1));
	EXPECT_EQ(model->GetClipboard()->blockWidth, 1);
}

TEST_F(GameModelTest, NotificationsAreOwnedAndRemoved)
{
	Build();
	auto* first = new Notification("first");
	auto* second = new Notification("second");
	model->AddNotification(first);
	model->AddNotification(second);
	Observe();
	// Removal also ends the life of the notification, so first must not be used after this call.
	model->RemoveNotification(first);
	// A notification the model does not list must be left alone: this one is on the stack, and
	// deleting it would be fatal. The call still announces Notifications, which is why two are
	// expected.
	Notification stranger("not listed");
	model->RemoveNotification(&stranger);
	EXPECT_EQ(observer.calls, (Calls{"Notifications", "Notifications"}));
	ASSERT_EQ(model->GetNotifications().size(), 1u);
	EXPECT_EQ(model->GetNotifications()[0]->GetMessage(), "second");
}

TEST_F(GameModelTest, HistorySnapshotsGoWithTheModel)
{
	Build();
	std::deque<Snapshot*> history;
	// release() gives up the smart pointer's ownership. The deque holds raw pointers and frees
	// nothing itself, so the snapshot passes to the model with SetHistory.
	history.push_back(model->GetSimulation()->CreateSnapshot().release());
	model->SetHistory(history);
	EXPECT_EQ(model->GetHistory(), history);
	// The model deletes it (the sanitizer reports a leak otherwise).
}

// [SECTION] Saves

TEST_F(GameModelTest, OpeningAnOnlineSaveAppliesItsSettingsAndDropsTheFile)
{
	Build();
	SaveFile file("a.qzc");
	model->SetSaveFile(&file);
	ASSERT_NE(model->GetSaveFile(), nullptr);
	model->SetEdgeMode(1);
	Simulation* sim = model->GetSimulation();

	SaveRecord record(7, 0, 0, 0, "author", "name");
	// The record takes the released save over. It is unpaused with gravity on, so both flags can
	// be checked in the simulation below.
	record.SetGameSave(MakeSave(false, true).release());
	Observe();
	model->SetSave(&record);
	// The pause is announced before the save, and the settings taken from the save send no notices
	// of their own.
	EXPECT_EQ(observer.calls, (Calls{"Paused", "Save"}));
	ASSERT_NE(model->GetSave(), nullptr);
	// The model holds a copy of the record, so the local one may go out of scope.
	EXPECT_NE(model->GetSave(), &record);
	EXPECT_EQ(model->GetSave()->GetID(), 7);
	EXPECT_EQ(model->GetSaveFile(), nullptr);
	EXPECT_EQ(sim->gravityMode, 2);
	EXPECT_EQ(sim->air->airMode, 3);
	EXPECT_TRUE(sim->legacyHeat);
	EXPECT_TRUE(sim->waterEqualisation);
	EXPECT_TRUE(sim->gravity->enabled);
	EXPECT_FALSE(sim->paused);
	EXPECT_EQ(CountDust(sim), 5);
	// The save runs without edges; the chosen edge mode stays for the next clear.
	EXPECT_EQ(sim->edgeMode, 0);
	EXPECT_EQ(model->GetEdgeMode(), 1);

	// Clearing puts the chosen edge mode back into force and resets the modes the save brought,
	// but does not switch gravity off.
	model->ClearSimulation();
	EXPECT_EQ(sim->edgeMode, 1);
	EXPECT_EQ(sim->gravityMode, 0);
	EXPECT_EQ(sim->air->airMode, 0);
	EXPECT_FALSE(sim->legacyHeat);
	EXPECT_EQ(CountDust(sim), 0);
	EXPECT_TRUE(sim->gravity->enabled); // left as it was
	// Gravity is still running after the clear, so the test stops it itself.
	sim->gravity->Stop();
}

TEST_F(GameModelTest, OpeningALocalFileKeepsThePauseAndDropsTheOnlineSave)
{
	Build();
	SaveRecord record(7, 0, 0, 0, "author", "name");
	model->SetSave(&record);
	// Paused before the load, while the file's save says unpaused: applying the save's flag as it
	// stands would start the simulation.
	model->SetPaused(true);
	SaveFile file("Saves/a.qzc");
	file.SetGameSave(MakeSave(false, false).release());
	model->SetSaveFile(&file);
	EXPECT_EQ(model->GetSave(), nullptr);
	ASSERT_NE(model->GetSaveFile(), nullptr);
	EXPECT_EQ(model->GetSaveFile()->GetFileName(), "Saves/a.qzc");
	EXPECT_TRUE(model->GetPaused()); // paused stays paused
	EXPECT_FALSE(model->GetSimulation()->gravity->enabled);
	EXPECT_EQ(CountDust(model->GetSimulation()), 5);
	// Opening the file it already holds loads it again.
	model->SetSaveFile(model->GetSaveFile());
	// Still 5 and not 10, so loading again replaces the particles instead of adding to them.
	EXPECT_EQ(CountDust(model->GetSimulation()), 5);
	// Setting no online save drops the open file too: the model holds one or the other, not both.
	model->SetSave(nullptr);
	EXPECT_EQ(model->GetSaveFile(), nullptr);
}

TEST_F(GameModelTest, VotingWithoutAnOpenSaveDoesNothingAndAVoteThatFailsThrows)
{
	Build();
	// No save is open yet, so this must return quietly; an exception here would fail the test.
	model->SetVote(1);
	SaveRecord record(7, 0, 0, 0, "author", "name");
	model->SetSave(&record);
	Observe();
	// ADD_FAILURE is reached only if SetVote returns normally. The try block is used instead of
	// EXPECT_THROW so that the message can be compared as well.
	try
	{
		model->SetVote(1);
		ADD_FAILURE() << "a vote of nobody went through";
	}
	catch (const GameModelException& error)
	{
		EXPECT_STREQ(error.what(), "Could not vote: Not authenticated");
	}
	// The failed vote leaves the record at 0 and tells nobody, so the view never shows a vote that
	// was not counted.
	EXPECT_EQ(model->GetSave()->GetVote(), 0);
	EXPECT_TRUE(observer.calls.empty());
}

TEST_F(GameModelTest, AVoteTheServiceTakesBecomesTheSavesOwnVote)
{
	standin::Server server;
	// The replies are given in turn: the first vote is accepted with "OK", the second is refused
	// with the text that later appears in the exception.
	server.Route("POST", "/Vote.api", {standin::Reply().Body("OK"), standin::Reply().Body("Already voted")});
	// The client is shared beyond this test, so its addresses are remembered here and put back at
	// the end.
	ServiceAddresses before = TheClient().GetServiceAddresses();
	TheClient().SetServiceAddresses({server.Url(""), server.Url("")});
	HttpInit(nullptr);
	User user(42, "voter");
	user.SessionID = "session";
	// Signed in before Build, and with a session, because a vote without a user fails before it
	// counts.
	TheClient().SetAuthUser(user);
	Build();
	SaveRecord record(7, 0, 0, 0, "author", "name");
	model->SetSave(&record);
	Observe();

	model->SetVote(-1);
	EXPECT_EQ(model->GetSave()->GetVote(), -1);
	EXPECT_EQ(observer.calls, Calls{"Save"});
	std::vector<standin::Request> requests = server.Requests();
	// These are ASSERTs because the lines below index into the lists; going on with fewer entries
	// would read past the end.
	ASSERT_EQ(requests.size(), 1u);
	ASSERT_EQ(requests[0].parts.size(), 2u);
	// The request carries the save's id and then the direction as a word: -1 is sent as "Down".
	EXPECT_EQ(requests[0].parts[0].body, "7");
	EXPECT_EQ(requests[0].parts[1].body, "Down");

	observer.calls.clear();
	try
	{
		model->SetVote(1);
		ADD_FAILURE() << "a refused vote went through";
	}
	catch (const GameModelException& error)
	{
		EXPECT_STREQ(error.what(), "Could not vote: Already voted");
	}
	// The refused vote of 1 leaves the accepted -1 in place.
	EXPECT_EQ(model->GetSave()->GetVote(), -1);
	EXPECT_TRUE(observer.calls.empty());
	HttpDone();
	TheClient().SetServiceAddresses(before);
}

// [SECTION] Stamps

TEST_F(GameModelTest, NewestStampIsReadyToPlaceAtTheStart)
{
	// The client is lent the save through get(), so the temporary still frees it at the end of the
	// statement.
	TheClient().AddStamp(MakeSave(false, false).get());
	auto newest = MakeSave(false, false);
	// MakeSave sets gravity mode 2, so a 1 marks this stamp as the later of the two.
	newest->gravityMode = 1;
	TheClient().AddStamp(newest.get());
	Build();
	ASSERT_NE(model->GetStamp(), nullptr);
	EXPECT_EQ(model->GetStamp()->gravityMode, 1);
}

TEST_F(GameModelTest, DamagedNewestStampLeavesNoStamp)
{
	// A good stamp is stored first and its file overwritten afterwards. The stamp therefore stays
	// listed, and the model finds it as the newest but cannot load it.
	std::string id = TheClient().AddStamp(MakeSave(false, false).get());
	ASSERT_FALSE(id.empty());
	WriteText("stamps/" + id + ".stm", "QZS1 and then nothing that parses");
	::testing::internal::CaptureStderr();
	// Stderr is captured around the build and its text thrown away, so that messages about the
	// damaged stamp do not clutter the test output.
	Build();
	::testing::internal::GetCapturedStderr();
	EXPECT_EQ(model->GetStamp(), nullptr);
}

TEST_F(GameModelTest, AddedStampIsKeptAndStored)
{
	Build();
	// Released because AddStamp keeps this very object, unlike SetStamp, which copies. The test
	// must not delete it.
	GameSave* save = MakeSave(false, false).release();
	model->AddStamp(save);
	EXPECT_EQ(model->GetStamp(), save);
	ASSERT_EQ(TheClient().GetStampsCount(), 1);
	// Read back through the client, which shows that the stamp was stored as well as kept in the
	// model.
	std::unique_ptr<SaveFile> stored = TheClient().GetStamp(TheClient().GetStamps(0, 1)[0]);
	ASSERT_NE(stored, nullptr);
	EXPECT_NE(stored->GetGameSave(), nullptr);
}

// [SECTION] Preferences

TEST_F(GameModelTest, MissingPreferencesGiveTheDefaults)
{
	Build();
	Renderer* renderer = model->GetRenderer();
	EXPECT_EQ(renderer->GetRenderModes(), (std::vector<unsigned int>{RENDER_FIRE, RENDER_EFFE, RENDER_BASC}));
	EXPECT_TRUE(renderer->GetDisplayModes().empty());
	EXPECT_EQ(renderer->GetColourMode(), COLOUR_DEFAULT);
	EXPECT_FALSE(model->GetGravityGrid());
	EXPECT_TRUE(model->GetDecoration());
	EXPECT_EQ(model->GetEdgeMode(), 0);
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(200, 100, 50, 255));
	EXPECT_EQ(model->GetUser().ID, 0);
	EXPECT_EQ(model->GetStamp(), nullptr);
}

// The model reads the preferences while it is built, so they have to be set before Build.
TEST_F(GameModelTest, StoredPreferencesAreReadAndColourChannelsClamped)
{
	Client& client = TheClient();
	client.SetPref("Renderer.ColourMode", 3u);
	client.SetPref("Renderer.DisplayModes", std::vector<unsigned int>{2});
	client.SetPref("Renderer.RenderModes", std::vector<unsigned int>{RENDER_BASC});
	client.SetPref("Renderer.GravityField", true);
	client.SetPref("Renderer.Decorations", false);
	client.SetPref("Simulation.EdgeMode", 1);
	// Both values out of range end at 255: 300 does, and so does -1, which does not become 0. The
	// channels in range, 7 and 128, pass unchanged.
	client.SetPref("Decoration.Red", 300);
	client.SetPref("Decoration.Green", -1);
	client.SetPref("Decoration.Blue", 7);
	client.SetPref("Decoration.Alpha", 128);
	Build();
	Renderer* renderer = model->GetRenderer();
	EXPECT_EQ(renderer->GetColourMode(), 3u);
	EXPECT_EQ(renderer->GetDisplayModes(), std::vector<unsigned int>{2});
	EXPECT_EQ(renderer->GetRenderModes(), std::vector<unsigned int>{RENDER_BASC});
	EXPECT_TRUE(model->GetGravityGrid());
	EXPECT_FALSE(model->GetDecoration());
	EXPECT_EQ(model->GetEdgeMode(), 1);
	// The stored edge mode reaches the simulation during the build, not just the model's getter.
	EXPECT_EQ(model->GetSimulation()->wallMap[0][0], WL_WALL);
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(255, 255, 7, 128));
}

// Each value has a JSON type other than the one its reader expects, and each must fall back to the
// default without an exception.
TEST_F(GameModelTest, PreferencesOfTheWrongKindReadAsTheDefaults)
{
	Client& client = TheClient();
	client.SetPref("Renderer.ColourMode", nlohmann::json::array());
	// One wrong element spoils the whole list: the 5 is a proper number, yet the result is
	// expected to be empty.
	client.SetPref("Renderer.DisplayModes", nlohmann::json{"2", 5});
	client.SetPref("Renderer.RenderModes", nlohmann::json{"not a number"});
	client.SetPref("Renderer.GravityField", "yes");
	// A number does not count as a switch: 0 is not read as false, so decorations stay on. In the
	// same way, the true given for the edge mode is not read as 1.
	client.SetPref("Renderer.Decorations", 0);
	client.SetPref("Simulation.EdgeMode", true);
	client.SetPref("Decoration.Red", "zz");
	client.SetPref("Decoration.Alpha", nlohmann::json::object());
	Build();
	Renderer* renderer = model->GetRenderer();
	EXPECT_EQ(renderer->GetColourMode(), COLOUR_DEFAULT);
	EXPECT_TRUE(renderer->GetDisplayModes().empty());
	EXPECT_EQ(renderer->GetRenderModes(), (std::vector<unsigned int>{RENDER_FIRE, RENDER_EFFE, RENDER_BASC}));
	EXPECT_FALSE(model->GetGravityGrid());
	EXPECT_TRUE(model->GetDecoration());
	EXPECT_EQ(model->GetEdgeMode(), 0);
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(200, 100, 50, 255));
}

TEST_F(GameModelTest, SettingsAreWrittenBackAtTheEnd)
{
	Build();
	model->GetRenderer()->SetColourMode(5);
	model->GetRenderer()->SetDisplayModes({1, 2});
	model->GetRenderer()->SetRenderModes({RENDER_BASC});
	model->ShowGravityGrid(true);
	model->SetDecoration(false);
	model->SetColourSelectorColour(ui::Colour(1, 2, 3, 4));
	model->SetEdgeMode(1);
	// Opening a save runs the simulation without edges; the chosen mode is what is kept.
	SaveRecord record(7, 0, 0, 0, "author", "name");
	record.SetGameSave(MakeSave(false, false).release());
	model->SetSave(&record);
	// The settings are written when the model is destroyed, so the preferences can be checked only
	// after this.
	Destroy();

	Client& client = TheClient();
	EXPECT_EQ(client.GetPrefUInteger("Renderer.ColourMode", 0), 5u);
	EXPECT_EQ(client.GetPrefUIntegerArray("Renderer.DisplayModes"), (std::vector<unsigned int>{1, 2}));
	EXPECT_EQ(client.GetPrefUIntegerArray("Renderer.RenderModes"), std::vector<unsigned int>{RENDER_BASC});
	// The fallbacks here and below differ from the expected values, so a preference that was never
	// written fails the check instead of passing by its default.
	EXPECT_TRUE(client.GetPrefBool("Renderer.GravityField", false));
	EXPECT_FALSE(client.GetPrefBool("Renderer.Decorations", true));
	EXPECT_EQ(client.GetPrefInteger("Simulation.EdgeMode", -1), 1);
	EXPECT_EQ(client.GetPrefInteger("Decoration.Red", -1), 1);
	EXPECT_EQ(client.GetPrefInteger("Decoration.Green", -1), 2);
	EXPECT_EQ(client.GetPrefInteger("Decoration.Blue", -1), 3);
	EXPECT_EQ(client.GetPrefInteger("Decoration.Alpha", -1), 4);

	// A model built on them starts where the last one ended.
	Build();
	EXPECT_EQ(model->GetRenderer()->GetDisplayModes(), (std::vector<unsigned int>{1, 2}));
	EXPECT_EQ(model->GetEdgeMode(), 1);
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(1, 2, 3, 4));
}

TEST_F(GameModelTest, SignedInUserIsTakenAtTheStart)
{
	User user(42, "someone");
	user.UserElevation = User::ElevationModerator;
	TheClient().SetAuthUser(user);
	Build();
	EXPECT_EQ(model->GetUser().ID, 42);
	EXPECT_EQ(model->GetUser().Username, "someone");
	EXPECT_EQ(model->GetUser().UserElevation, User::ElevationModerator);
	// The client outlives the model, so the user is signed out again to keep later tests from
	// starting with one.
	TheClient().SetAuthUser(User());
}
