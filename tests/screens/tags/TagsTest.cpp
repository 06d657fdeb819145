// The tag editor: the shortest tag, what is sent, the list rebuilt from the service's answer,
// who gets delete buttons, and the messages of refusals.

#include "screens/OnlineScreenFixture.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsView.h"

#include "client/SaveRecord.h"
#include "interface/Button.h"
#include "interface/ErrorMessage.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Pictures.h"
#include "interface/Textbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Runs the tag editor on a save held by the fixture. The user signed in by default is neither its
// author nor staff, so tests about removal sign in somebody else before they open the editor.
class TagsTest : public OnlineScreenTest
{
protected:
	TagsTest() { SignIn(Member(42, "alice")); }

	// The tags go into the record first, because the editor is built from it. The window is then
	// shown without any waiting.
	void Open(std::vector<std::string> tags = {"sand", "water"})
	{
		save.SetTags(std::move(tags));
		controller = std::make_unique<TagsController>(NewExitCounter(), &save);
		manager.ShowWindow(View());
	}
	TagsView* View() { return controller->GetView(); }
	// The tags the list shows, in order.
	std::vector<std::string> ShownTags()
	{
		// The view keeps labels and delete buttons in one list. The cast picks out the labels and
		// keeps their order.
		std::vector<std::string> shown;
		for (ui::Component* row : View()->tags)
			if (auto* label = dynamic_cast<ui::Label*>(row))
				shown.push_back(label->GetText());
		return shown;
	}
	// Buttons come in row order, so with one on each row, index 1 belongs to the second tag. Ask
	// again after an answer from the service, since the rows are then rebuilt.
	std::vector<ui::Button*> DeleteButtons()
	{
		std::vector<ui::Button*> buttons;
		for (ui::Component* row : View()->tags)
			if (auto* button = dynamic_cast<ui::Button*>(row))
				buttons.push_back(button);
		return buttons;
	}
	// Adding and removing use the same address and differ only in Op, so this one reply serves
	// both.
	void Answer(const std::string& json) { server.Route("GET", "/Browse/EditTag.json", standin::Reply().Body(json)); }
	void TypeTag(const std::string& tag)
	{
		// The click gives the field the focus, without which the typed keys would not reach it.
		ClickOn(View()->tagInput);
		Type(tag);
	}
	bool MessageOnTop() { return dynamic_cast<ErrorMessage*>(manager.GetTopWindow()) != nullptr; }

	// A save of another author.
	SaveRecord save{1234, 1700000000, 12, 3, 0, "standin", "Sand and water", "", true, {}};
	// Declared after the save so that it is destroyed before it: the controller holds a pointer to
	// that record.
	std::unique_ptr<TagsController> controller;
};

TEST_F(TagsTest, AddingATagSendsItEncodedAndShowsTheServicesList)
{
	// The new tag comes first in the answer. A list that merely had "fire" appended would end with
	// it, so the order shows that the answer itself is used.
	Answer(R"({"Status": 1, "Tags": ["fire", "sand", "water"]})");
	Open();
	EXPECT_EQ(ShownTags(), (std::vector<std::string>{"sand", "water"}));
	TypeTag("fire");
	// The request and its answer are both done when the click returns, so the checks follow
	// without a wait.
	ClickOn(View()->addButton);

	std::vector<standin::Request> requests = RequestsTo("GET", "/Browse/EditTag.json");
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_NE(requests[0].query.find("Op=add"), std::string::npos) << requests[0].query;
	EXPECT_NE(requests[0].query.find("ID=1234"), std::string::npos);
	EXPECT_NE(requests[0].query.find("Tag=fire"), std::string::npos);
	// The session key is encoded too: the hyphen of "alice-key" travels as %2D.
	EXPECT_NE(requests[0].query.find("Key=alice%2Dkey"), std::string::npos);
	EXPECT_EQ(ShownTags(), (std::vector<std::string>{"fire", "sand", "water"}));
	EXPECT_EQ(save.GetTags(), (std::vector<std::string>{"fire", "sand", "water"})) << "the record follows";
	EXPECT_EQ(View()->tagInput->GetText(), "");
	// Success is silent; no message window is left above the editor.
	EXPECT_EQ(manager.GetTopWindow(), View());
}

TEST_F(TagsTest, ATagTextTravelsEncoded)
{
	Open();
	TypeTag("a&b=c d");
	// Enter in the field submits like the button. No answer is set up, because only the request
	// matters here.
	Key(ui::KEY_RETURN);
	std::vector<standin::Request> requests = RequestsTo("GET", "/Browse/EditTag.json");
	ASSERT_EQ(requests.size(), 1u);
	// An unencoded ampersand or equals sign would split the tag into further parameters. They
	// become %26 and %3D, and the space %20.
	EXPECT_NE(requests[0].query.find("Tag=a%26b%3Dc%20d"), std::string::npos) << requests[0].query;
}

TEST_F(TagsTest, AThreeLetterTagIsRefusedBeforeAnythingIsSent)
{
	Open();
	// One letter below the minimum of four. The length is checked in the editor, before the
	// service is involved.
	TypeTag("abc");
	ClickOn(View()->addButton);
	ASSERT_TRUE(MessageOnTop());
	// The title comes first and the explanation second, in the order of the message's labels.
	EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Tag not long enough", "Must be at least 4 letters"}));
	EXPECT_TRUE(server.Requests().empty());
	EXPECT_EQ(View()->tagInput->GetText(), "abc") << "the text stays for mending";
	Key(ui::KEY_RETURN);
	EXPECT_EQ(manager.GetTopWindow(), View());
}

TEST_F(TagsTest, ARefusedTagShowsTheServicesReasonAndEmptiesTheField)
{
	Answer(R"({"Status": 0, "Error": "Tag is not allowed"})");
	Open();
	TypeTag("bogus");
	ClickOn(View()->addButton);
	ASSERT_TRUE(MessageOnTop());
	EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Could not add tag", "Tag is not allowed"}));
	// Unlike a tag that is too short, one the service refused is taken out of the field.
	EXPECT_EQ(View()->tagInput->GetText(), "");
	EXPECT_EQ(ShownTags(), (std::vector<std::string>{"sand", "water"})) << "the list stays";
	// The record changes only with a successful answer; a refusal leaves it matching the list on
	// screen.
	EXPECT_EQ(save.GetTags(), (std::vector<std::string>{"sand", "water"}));
}

TEST_F(TagsTest, EnterAddsOnlyFromTheTagField)
{
	Open();
	TypeTag("fire");
	// Clicking the title takes the focus from the field but leaves the text in it, so only the
	// focus can decide what Enter does.
	ClickOn(View()->title);
	Key(ui::KEY_RETURN);
	EXPECT_TRUE(server.Requests().empty()) << "Enter elsewhere does nothing";
	ClickOn(View()->tagInput);
	// The keypad's Enter counts like the main one. A single request in total also confirms that
	// the first Enter sent nothing.
	Key(ui::KEY_KEYPAD_ENTER);
	EXPECT_EQ(RequestsTo("GET", "/Browse/EditTag.json").size(), 1u);
}

// One user and the number of delete buttons they should see for three tags. The first field
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct DeleteCase
{
	const char* who;
	User user;
	size_t buttons;
};

class TagsDeleteButtons : public TagsTest, public testing::WithParamInterface<DeleteCase>
{
};

TEST_P(TagsDeleteButtons, OnlyTheAuthorAndStaffMayRemoveTags)
{
	// Replaces the user set by the fixture's constructor, and has to come before Open(), which
	// builds the rows.
	SignIn(GetParam().user);
	Open({"sand", "water", "lava"});
	// The order given is kept, so the labels are not sorted: "lava" stays last.
	EXPECT_EQ(ShownTags(), (std::vector<std::string>{"sand", "water", "lava"}));
	std::vector<ui::Button*> buttons = DeleteButtons();
	// Asserted, not merely expected, because the loop below takes its bounds from this list.
	ASSERT_EQ(buttons.size(), GetParam().buttons);
	for (size_t i = 0; i < buttons.size(); i++)
	{
		// Rows are 16 apart from 37 downwards, so the three buttons lie at 37, 53 and 69.
		EXPECT_EQ(buttons[i]->Position, ui::Point(15, 37 + 16 * static_cast<int>(i)));
		EXPECT_EQ(buttons[i]->Size, ui::Point(11, 12));
		EXPECT_EQ(buttons[i]->Appearance.icon, 17);
	}
}

// The author is recognised by name: "standin" has no elevation and still gets all three buttons.
// Plain member 42 gets none, while the same name and number with either staff level gets three.
INSTANTIATE_TEST_SUITE_P(Users, TagsDeleteButtons,
                         testing::Values(DeleteCase{"plain", Member(42, "alice"), 0},
                                         DeleteCase{"author", Member(5, "standin"), 3},
                                         DeleteCase{"moderator", Member(42, "alice", User::ElevationModerator), 3},
                                         DeleteCase{"admin", Member(42, "alice", User::ElevationAdmin), 3}),
                         [](const testing::TestParamInfo<DeleteCase>& info) { return info.param.who; });

TEST_F(TagsTest, ARemovalShowsTheListTheServiceAnswersWith)
{
	SignIn(Member(42, "alice", User::ElevationModerator));
	// Someone else took "lava" off meanwhile.
	Answer(R"({"Status": 1, "Tags": ["water"]})");
	Open({"sand", "water", "lava"});
	// The picture is taken from what was last drawn, so the drawing must come first. The rectangle
	// starts 4 pixels outside the window's corner.
	manager.Draw();
	SavePicture(graphics, "tags", View()->Position.X - 4, View()->Position.Y - 4, 203, 258);

	// The first button belongs to "sand".
	ClickOn(DeleteButtons()[0]);
	std::vector<standin::Request> requests = RequestsTo("GET", "/Browse/EditTag.json");
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_NE(requests[0].query.find("Op=delete"), std::string::npos);
	EXPECT_NE(requests[0].query.find("Tag=sand"), std::string::npos);
	// "lava" was not removed here and still disappears: the answer replaces the list instead of
	// one row being struck from it.
	EXPECT_EQ(ShownTags(), (std::vector<std::string>{"water"}));
	EXPECT_EQ(DeleteButtons().size(), 1u);
	// "water" had the second row at 53 and has moved up to the first.
	EXPECT_EQ(DeleteButtons()[0]->Position, ui::Point(15, 37));
}

TEST_F(TagsTest, ARefusedRemovalKeepsTheListAndSaysWhy)
{
	SignIn(Member(42, "alice", User::ElevationModerator));
	Answer(R"({"Status": 0, "Error": "Not allowed"})");
	Open();
	// The second button, that of "water"; the tag must still be listed afterwards.
	ClickOn(DeleteButtons()[1]);
	ASSERT_TRUE(MessageOnTop());
	EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Could not remove tag", "Not allowed"}));
	EXPECT_EQ(ShownTags(), (std::vector<std::string>{"sand", "water"}));
}

TEST_F(TagsTest, TagsFromTheServiceShowWithoutControlBytes)
{
	// The length is given because a plain literal would end at the zero byte and lose the "x"
	// after it. The second string begins with four control bytes, and only "long" is left of it.
	Open({std::string("fi\x01re\0x", 7), "\x0f\x01\x01\x01long"});
	EXPECT_EQ(ShownTags(), (std::vector<std::string>{"firex", "long"}));
}

TEST_F(TagsTest, CloseReportsTheEndAndTheViewLeaves)
{
	Open();
	ClickOn(View()->closeButton);
	// Exactly one report, so whoever opened the editor doesn't handle its closing twice.
	EXPECT_EQ(controllerExits, 1);
	EXPECT_TRUE(controller->HasExited);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(TagsTest, WithoutASaveNothingIsListedOrSent)
{
	// Both the callback and the save may be null. The editor then opens with an empty list.
	controller = std::make_unique<TagsController>(nullptr, nullptr);
	manager.ShowWindow(View());
	EXPECT_TRUE(View()->tags.empty());
	// Four letters, long enough to be sent, so it is the missing save that stops the request and
	// not the length check.
	TypeTag("fire");
	Key(ui::KEY_RETURN);
	EXPECT_TRUE(server.Requests().empty());
}

} // namespace
