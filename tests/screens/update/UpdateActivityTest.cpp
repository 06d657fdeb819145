// The update screen over the service's stand-in: the download of the package and its
// signature, each check in its order with its text, the preference that marks the update, the
// swap, the error prompt and its answers, and the end of the program either way. The swap is a
// recorder here; the real one has tests of its own.
#include "screens/update/UpdateActivity.h"

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/MemoryCredentialStore.h"
#include "common/TemporaryFolder.h"
#include "interface/Button.h"
#include "interface/ConfirmPrompt.h"
#include "interface/Label.h"
#include "interface/TaskWindow.h"
#include "interface/WidgetFixture.h"
#include "support/StandinServer.h"
#include "support/UpdatePackages.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace
{

using updates::Bytes;
using updates::MakePackage;
using updates::ToText;

// A pointer to the window's protected list, taken through a derived class, reads it on any
// window.
struct OpenWindow : ui::Window
{
	// The member belongs to the base class, so the pointer has the base's type and can be applied
	// to a plain ui::Window.
	static constexpr auto list = &OpenWindow::components;
};

// Gives the labels in the order in which they were added, which is why the tests can read a
// window's title at index 0.
std::vector<std::string> LabelTexts(ui::Window* window)
{
	std::vector<std::string> texts;
	for (ui::Component* c : window->*OpenWindow::list)
	{
		if (auto* label = dynamic_cast<ui::Label*>(c))
			texts.push_back(label->GetText());
	}
	return texts;
}

// Returns the first button with exactly this text, or null when there is none; callers have to
// check.
ui::Button* ButtonNamed(ui::Window* window, const std::string& text)
{
	for (ui::Component* c : window->*OpenWindow::list)
	{
		if (auto* button = dynamic_cast<ui::Button*>(c); button && button->GetText() == text)
			return button;
	}
	return nullptr;
}

// What the activity heard from its task, kept after the activity is gone.
struct Heard
{
	// Lives in the fixture, not in the activity, so it can still be read once the activity has
	// deleted itself.
	bool done = false, success = false, error = false;
	std::string status, errorText;
	bool deleted = false;
};

// Listens in on the real activity: each notification is written down and then passed on unchanged.
class RecordingActivity : public UpdateActivity
{
public:
	RecordingActivity(UpdateSetup setup, Heard& heard) : UpdateActivity(std::move(setup)), heard(heard) {}
	// The only sign the tests have that the activity is gone, as they keep no pointer to it.
	~RecordingActivity() override { heard.deleted = true; }
	void NotifyDone(Task* task) override
	{
		// Everything is copied before the base class is called. Its handling may end the activity,
		// after which neither the task nor this object should be touched.
		heard.done = true;
		heard.success = task->GetSuccess();
		heard.status = task->GetStatus();
		UpdateActivity::NotifyDone(task);
	}
	void NotifyError(Task* task) override
	{
		// The same order as for the end of the task: record first, pass on last.
		heard.error = true;
		heard.errorText = task->GetError();
		UpdateActivity::NotifyError(task);
	}

private:
	Heard& heard;
};

// Runs the update screen with its effects on the outside replaced by records: the swap, the
// cleaning up and the opening of a page only leave values in the fields below.
class UpdateScreen : public WidgetTest
{
protected:
	UpdateScreen()
	{
		HttpInit(nullptr);
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT); // running, as in the program
	}
	~UpdateScreen() override
	{
		// What a failed expectation left above the host: the prompt, the task window.
		while (manager.GetTopWindow() && manager.GetTopWindow() != host.get())
			delete manager.GetTopWindow();
		HttpDone();
	}

	// Serves the package, and a signature of the program by the publisher unless told.
	void Offer(const Bytes& package, std::optional<Bytes> signature)
	{
		server.Route("GET", "/Download/Quarzel.upd", standin::Reply().Body(ToText(package)));
		if (signature)
			server.Route("GET", "/Download/Quarzel.upd.sig", standin::Reply().Body(ToText(*signature)));
		else
			server.Route("GET", "/Download/Quarzel.upd.sig", standin::Reply().Status(404));
	}

	// The callbacks hold a pointer to the fixture and write into its fields, so an activity made
	// from this setup must not outlive the test.
	UpdateSetup TestSetup()
	{
		UpdateSetup setup;
		setup.packageAddress = server.Url("/Download/Quarzel.upd");
		setup.downloadPage = server.Url("/Download.html");
		// Only the public half is passed on; the fixture keeps the key pair to sign with.
		setup.publisherKey = publisher.PublicKey();
		setup.client = &client;
		setup.replaceExecutable = [this](const unsigned char* data, size_t length)
		{
			// The bytes are copied, because the pointer is only certain to be valid during the
			// call.
			swapped.emplace(data, data + length);
			// Read from the file at the moment of the swap, so a mark written later would not
			// pass. A missing mark compares unequal to true and counts as unmarked.
			markedAtSwap = MarkInFile() == true;
			// 0 stands for success; a test sets another value to make the swap fail.
			return swapResult;
		};
		setup.endUpdate = [this]
		{
			++endUpdates;
			return 0;
		};
		setup.openPage = [this](const std::string& page)
		{
			openedPages.push_back(page);
			return true;
		};
		return setup;
	}

	// The pointer is dropped on purpose: the activity lives on the window stack and deletes itself
	// when it is finished.
	void Start(UpdateSetup setup) { new RecordingActivity(std::move(setup), heard); }
	void Start() { Start(TestSetup()); }

	// Ticks as the main loop would until the activity has heard the end and the program is to
	// end or a prompt asks; calls `each` on every tick.
	void RunUntilSettled(const std::function<void()>& each = {})
	{
		// About ten seconds at most, so a task that hangs fails the test instead of blocking it.
		for (int i = 0; i < 2000 && !heard.done; ++i)
		{
			Tick();
			if (each)
				each();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		// An assertion inside a helper leaves only the helper, so the calling test goes on even
		// when this fails.
		ASSERT_TRUE(heard.done) << "the task did not end";
	}

	// "version.update" as the preferences file holds it; nothing when the file does not.
	static std::optional<bool> MarkInFile()
	{
		// Parsing without exceptions turns a missing or broken file into a value that is no
		// object, and the check below then answers "nothing".
		nlohmann::json file = nlohmann::json::parse(FileText("quarzel.pref"), nullptr, false);
		// Each level is checked before it is entered, since indexing a value that is not an object
		// would throw.
		if (!file.is_object() || !file.contains("version") || !file["version"].is_object() ||
		    !file["version"].contains("update") || !file["version"]["update"].is_boolean())
			return std::nullopt;
		return file["version"]["update"].get<bool>();
	}

	ConfirmPrompt* Prompt() { return dynamic_cast<ConfirmPrompt*>(manager.GetTopWindow()); }

	// The prompt's message after "Error: ".
	std::string PromptedError()
	{
		ConfirmPrompt* prompt = Prompt();
		if (!prompt)
			return "(no prompt)";
		std::vector<std::string> texts = LabelTexts(prompt);
		// A failed expectation doesn't stop here, so the at() calls below throw on a short list
		// instead of reading past its end.
		EXPECT_GE(texts.size(), 2u);
		EXPECT_EQ(texts.at(0), "Autoupdate failed");
		const std::string lead = "Please visit the website to download a newer version.\nError: ";
		EXPECT_EQ(texts.at(1).substr(0, lead.size()), lead);
		// substr throws when its start lies beyond the text. The minimum turns a message that is
		// too short into an empty error instead.
		return texts.at(1).substr(std::min(lead.size(), texts.at(1).size()));
	}

	void Answer(const std::string& button)
	{
		ConfirmPrompt* prompt = Prompt();
		ASSERT_NE(prompt, nullptr);
		ui::Button* pressed = ButtonNamed(prompt, button);
		ASSERT_NE(pressed, nullptr) << button;
		// A button's position is relative to its window, so both are added, plus 2 pixels to land
		// inside the edge.
		ui::Point at = prompt->Position + pressed->Position + ui::Point(2, 2);
		Click(at.X, at.Y);
	}

	// The program ends with nothing of the screen left on the stack.
	void ExpectTheProgramEnds()
	{
		EXPECT_FALSE(manager.Running());
		EXPECT_EQ(manager.GetTopWindow(), host.get());
		EXPECT_TRUE(heard.deleted);
	}

	Bytes Program() const
	{
		Bytes program = updates::ToBytes("#!/bin/sh\necho the new program\n");
		// Padded to 3000 bytes, so that a package can declare a size that is plainly too small for
		// it.
		program.resize(3000, '#');
		return program;
	}

	// Declared first, so the program is already in a temporary folder when the client is made and
	// stays there until the client is gone. The preferences file written by a test never lands
	// anywhere else.
	TemporaryWorkingFolder folder;
	Client client{std::make_unique<MemoryCredentialStore>()};
	standin::Server server;
	updates::SigningKey publisher;
	Heard heard;
	// Empty until the swap is called, so a swap that never happened can be told from one with no
	// data.
	std::optional<Bytes> swapped;
	bool markedAtSwap = false;
	int swapResult = 0;
	int endUpdates = 0;
	std::vector<std::string> openedPages;
};

TEST_F(UpdateScreen, ASignedPackageIsSwappedInAndTheProgramEnds)
{
	Bytes program = Program();
	// The signature covers the program itself, not the package around it, so it can only be
	// checked after unpacking.
	Offer(MakePackage(program), publisher.Sign(program));
	Start();
	auto* window = dynamic_cast<TaskWindow*>(manager.GetTopWindow());
	ASSERT_NE(window, nullptr);
	// Read before the first tick, so this is the text the window opens with.
	EXPECT_EQ(LabelTexts(window).at(0), "Downloading update...");
	RunUntilSettled();

	EXPECT_TRUE(heard.success);
	EXPECT_FALSE(heard.error);
	// The status is the last one set, which shows how far the task came.
	EXPECT_EQ(heard.status, "Applying update");
	ASSERT_TRUE(swapped.has_value());
	// What reaches the swap is the unpacked program, byte for byte, without the package's header.
	EXPECT_EQ(*swapped, program);
	EXPECT_TRUE(markedAtSwap) << "the preferences file must say so before the swap";
	EXPECT_TRUE(client.GetPrefBool("version.update", false));
	// Cleaning up belongs to a failed swap. After a good one it must not run here.
	EXPECT_EQ(endUpdates, 0);
	EXPECT_TRUE(openedPages.empty());
	ExpectTheProgramEnds();

	std::vector<standin::Request> requests = server.Requests();
	// The package is fetched first and its signature second, with nothing else asked of the
	// service.
	ASSERT_EQ(requests.size(), 2u);
	EXPECT_EQ(requests[0].path, "/Download/Quarzel.upd");
	EXPECT_EQ(requests[1].path, "/Download/Quarzel.upd.sig");
}

TEST_F(UpdateScreen, EveryBadPackageIsRefusedWithItsReasonAndNothingIsSwapped)
{
	Bytes program = Program();
	Bytes package = MakePackage(program);
	// A good signature goes with each damaged package, so those cases can only be refused for the
	// damage itself.
	Bytes signature = publisher.Sign(program);
	Bytes wrongFourthByte = package;
	wrongFourthByte[3] = 'X';
	// A second, unrelated key pair. Its signature is well formed and covers the right bytes, but
	// the publisher's key doesn't match it.
	updates::SigningKey stranger;
	const std::string corrupted = "Downloaded update is corrupted\n";

	struct Case
	{
		std::string name;
		// A function, not a ready route, because the server is cleared before each case and has to
		// be set up then.
		std::function<void()> serve;
		std::string error;
		std::string status;
	};
	// The cases follow the order of the checks: download, length, format, unpacking, signature.
	// The status tells the two download failures from the rest. The declared size 2000 is below
	// the real 3000, and 0xFFFFFFFF appears in its message as 4294967295.
	const std::vector<Case> cases = {
	    {"404", [&] { server.Route("GET", "/Download/Quarzel.upd", standin::Reply().Status(404)); },
	     "Could not download update", "Downloading update"},
	    {"empty reply", [&] { server.Route("GET", "/Download/Quarzel.upd", standin::Reply()); },
	     "Server did not return any data", "Downloading update"},
	    {"15 bytes", [&] { Offer(Bytes(package.begin(), package.begin() + 15), signature); },
	     corrupted + "Unsufficient data, got 15 bytes", "Unpacking update"},
	    {"wrong fourth byte", [&] { Offer(wrongFourthByte, signature); }, corrupted + "Invalid update format",
	     "Unpacking update"},
	    {"size too small", [&] { Offer(MakePackage(program, 2000), signature); },
	     corrupted + "Unable to decompress update: -8", "Unpacking update"},
	    {"size 0xFFFFFFFF", [&] { Offer(MakePackage(program, 0xFFFFFFFFu), signature); },
	     corrupted + "Unable to allocate 4294967295 bytes of memory for decompression", "Unpacking update"},
	    {"no signature", [&] { Offer(package, std::nullopt); },
	     corrupted + "The update carries no signature of the publisher", "Unpacking update"},
	    {"a stranger's signature", [&] { Offer(package, stranger.Sign(program)); },
	     corrupted + "The update's signature is not a valid signature of the publisher", "Unpacking update"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		server.Clear();
		// Assigned in place, so the activity of the next case writes into the same object, now
		// empty again.
		heard = Heard();
		c.serve();
		// The previous case ended with the manager stopped; it must run again for the next.
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		Start();
		RunUntilSettled();
		EXPECT_FALSE(heard.success);
		EXPECT_EQ(heard.errorText, c.error);
		EXPECT_EQ(heard.status, c.status);
		EXPECT_EQ(PromptedError(), c.error);
		// A failure alone doesn't end the program; it goes on until the prompt is answered.
		EXPECT_TRUE(manager.Running()) << "the program waits for the answer";
		Answer("Cancel");
		ExpectTheProgramEnds();
		// Never reset between the cases, so one wrong swap would also show in those that follow.
		EXPECT_FALSE(swapped.has_value());
		EXPECT_FALSE(client.GetPrefBool("version.update", false));
		// The mark must not have been written at all, which is stricter than finding it false.
		EXPECT_EQ(MarkInFile(), std::nullopt);
	}
	EXPECT_TRUE(openedPages.empty());
	EXPECT_EQ(endUpdates, 0);
}

TEST_F(UpdateScreen, AnUpdatePathThatIsNoPathOnTheServiceIsNeverFetched)
{
	UpdateSetup setup = TestSetup();
	setup.packageAddress = "";
	Start(std::move(setup));
	RunUntilSettled();
	// The message is the same as for a 404, so only the empty request log below shows that no
	// connection was tried.
	EXPECT_EQ(PromptedError(), "Could not download update");
	EXPECT_TRUE(server.Requests().empty());
	Answer("Cancel");
	ExpectTheProgramEnds();
}

TEST_F(UpdateScreen, AFailedSwapUnmarksTheUpdateAndCleansUp)
{
	Bytes program = Program();
	Offer(MakePackage(program), publisher.Sign(program));
	// Download, unpacking and signature all succeed, so the failure comes from the swap alone.
	swapResult = 1;
	Start();
	RunUntilSettled();
	EXPECT_EQ(heard.errorText, "Update failed - try downloading a new version.");
	EXPECT_EQ(heard.status, "Applying update");
	// A failed swap is cleaned up once, before the prompt is answered.
	EXPECT_EQ(endUpdates, 1);
	EXPECT_TRUE(swapped.has_value());
	// Unmarked in memory; the file says so again once the program writes its preferences.
	EXPECT_FALSE(client.GetPrefBool("version.update", true));
	Answer("Continue");
	EXPECT_EQ(openedPages, std::vector<std::string>{server.Url("/Download.html")});
	ExpectTheProgramEnds();
}

TEST_F(UpdateScreen, ContinueOpensTheDownloadPageAndCancelDoesNot)
{
	server.Route("GET", "/Download/Quarzel.upd", standin::Reply().Status(404));
	Start();
	RunUntilSettled();
	Answer("Continue");
	EXPECT_EQ(openedPages, std::vector<std::string>{server.Url("/Download.html")});
	ExpectTheProgramEnds();
}

TEST_F(UpdateScreen, ProgressIsAShareWithALengthAndUnknownWithout)
{
	Bytes program(200000);
	// Scrambled bytes compress poorly, so the package stays large and half of it is still a real
	// part of the download.
	for (size_t i = 0; i < program.size(); ++i)
		program[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
	Bytes package = MakePackage(program);
	Bytes signature = publisher.Sign(program);

	// The same package is served twice: first with its length announced, then in chunks, where
	// HTTP gives no total to reckon a share from.
	for (bool chunked : {false, true})
	{
		SCOPED_TRACE(chunked ? "chunked" : "with a length");
		server.Clear();
		heard = Heard();
		// The pause halfway holds the download still long enough for a tick to catch the progress
		// in between.
		standin::Reply reply = standin::Reply().Body(ToText(package)).PauseAfter(long(package.size() / 2), 0.6);
		if (chunked)
			reply.Chunked(4096);
		server.Route("GET", "/Download/Quarzel.upd", reply);
		server.Route("GET", "/Download/Quarzel.upd.sig", standin::Reply().Body(ToText(signature)));
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		Start();
		std::vector<std::string> shown;
		RunUntilSettled(
		    [&]
		    {
			    // The task window is gone by the time the activity ends, and then there is nothing
			    // to read. Repeated texts are kept once, so the list shows the changes only.
			    if (auto* window = dynamic_cast<TaskWindow*>(manager.GetTopWindow()))
			    {
				    if (shown.empty() || shown.back() != window->GetProgressText())
					    shown.push_back(window->GetProgressText());
			    }
		    });
		EXPECT_TRUE(heard.success);
		bool share = false;
		for (const std::string& text : shown)
		{
			// The waiting text and both ends prove nothing, since they can appear without a known
			// length. Any other text must be a share in between.
			if (text != "Please wait..." && text != "0%" && text != "100%")
				share = true;
		}
		// A share has to appear exactly when the length was known.
		EXPECT_EQ(share, !chunked) << ::testing::PrintToString(shown);
		if (chunked)
		{
			// Stricter for chunks: not even "100%" may appear, because no total was ever known.
			for (const std::string& text : shown)
				EXPECT_TRUE(text == "Please wait..." || text == "0%") << text;
		}
	}
}

} // namespace
