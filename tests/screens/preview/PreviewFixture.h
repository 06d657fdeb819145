#pragma once
// The save preview against the stand-in: save 1234 as tests/support/canned_service.json has it
// (two comments), a preview controller whose exits are counted, and ways to make the record,
// the data and the comments say something else.

#include "screens/OnlineScreenFixture.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewView.h"

#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "interface/Button.h"
#include "interface/Textbox.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Particle.h"

#include <memory>
#include <string>
#include <vector>

// A whole-world save (612 by 384 pixels) with a row of dust, as the service would send it.
inline std::string WorldSaveData()
{
	GameSave save(153, 96);
	for (int x = 100; x < 200; x++)
	{
		Particle dust{};
		dust.type = PT_DUST;
		dust.x = static_cast<float>(x);
		dust.y = 300.0f;
		save << dust;
	}
	std::vector<unsigned char> bytes = save.Serialise();
	return std::string(bytes.begin(), bytes.end());
}

class PreviewTest : public OnlineScreenTest
{
protected:
	static constexpr int SAVE_ID = 1234;

	void Open(int saveDate = 0)
	{
		controller = std::make_unique<PreviewController>(SAVE_ID, saveDate, NewExitCounter());
		manager.ShowWindow(View());
		// As the main loop does before it hands on input: a window that changed its components
		// outside a dispatch ignores input until its next tick.
		Tick();
	}
	PreviewView* View() { return controller->GetView(); }
	bool Shown() { return manager.GetTopWindow() == View(); }
	// Until the record, its save and the comments are all in.
	bool TickUntilLoaded()
	{
		return TickUntil(
		    [this]
		    {
			    const SaveRecord* save = controller->GetSave();
			    return controller->HasExited || (save && save->GetGameSave() && CommentsShown());
		    });
	}
	bool CommentsShown() { return controller->GetModel()->GetCommentsLoaded(); }

	// The record's reply: the canned one with these members replaced (a JSON object's inside).
	void RouteRecord(const std::string& members)
	{
		std::string record = R"({"ID": 1234, "Date": 1700000000, "ScoreUp": 12, "ScoreDown": 3, "Username": "standin",)"
		                     R"( "Name": "Sand and water", "Version": 86, "Published": true, "ScoreMine": 0,)"
		                     R"( "Description": "A layer of sand over water.", "Favourite": false, "Comments": 2,)"
		                     R"( "Views": 57, "Tags": ["sand", "water"])";
		server.Route("GET", "/Browse/View.json",
		             standin::Reply().Body(record + (members.empty() ? "" : ", ") + members + "}"));
	}
	void RouteData(const standin::Reply& reply) { server.RoutePattern("GET", "^/1234(_[0-9]+)?\\.qzc$", reply); }
	// A page of that many comments, each numbered in its text.
	void RouteComments(int count, const std::string& text = "comment")
	{
		std::string json = "[";
		for (int i = 0; i < count; i++)
			json += std::string(i ? "," : "") + R"({"UserID": 1, "FormattedUsername": "author)" + std::to_string(i) +
			        R"(", "Text": ")" + text + " " + std::to_string(i) + "\"}";
		server.Route("GET", "/Browse/Comments.json", standin::Reply().Body(json + "]"));
	}

	std::unique_ptr<PreviewController> controller;
};
