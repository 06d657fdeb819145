// The stand-in's canned service, which end-to-end runs point the program at, answers every
// request of the Client as the service would.

#include "ServiceFixture.h"

#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "client/http/Http.h"
#include "graphics/Graphics.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{

// The body belongs to the caller of HttpGet, so it is freed even though the status alone matters.
// free accepts null, which covers a request without a body.
int StatusOf(const std::string& url)
{
	int status = 0, length = 0;
	std::free(HttpGet(url.c_str(), &status, &length));
	return status;
}

} // namespace

TEST_F(ServiceTest, TheCannedServiceAnswersEveryRequestWell)
{
	// The routes have to be in place before Initialise, whose startup request already goes to this
	// server.
	server.LoadRoutes(standin::CannedServiceRoutes());

	client->Initialise("");
	// Tick moves the startup request on, so the test stands in for the program's main loop. It
	// gives up after 2000 rounds of 5 ms, about ten seconds.
	for (int tick = 0; tick < 2000 && client->IsStartupRequestRunning(); tick++)
	{
		client->Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	EXPECT_FALSE(client->GetMessageOfTheDay().empty());

	User user;
	ASSERT_EQ(client->Login("standin", "password", user), RequestOkay);
	EXPECT_EQ(user.ID, 1001);
	// Login hands the user back through its argument, and the test then makes it the client's user
	// for the requests below.
	client->SetAuthUser(user);

	int count = 0;
	auto saves = client->SearchSaves(0, 20, "", "", "", count);
	// An ASSERT, because the first entry is read below.
	ASSERT_EQ(saves.size(), 2u);
	EXPECT_EQ(count, 2);
	auto info = client->GetSaveInfo(saves[0]->GetID(), 0);
	ASSERT_NE(info, nullptr);
	EXPECT_EQ(info->GetID(), 1234);
	EXPECT_FALSE(info->GetTags().empty());

	std::vector<unsigned char> data = client->GetSaveData(1234, 0);
	ASSERT_FALSE(data.empty());
	GameSave save(data);
	EXPECT_GT(save.particlesCount, 0);
	// A request with a nonzero second argument goes through as well and brings the same data.
	EXPECT_EQ(client->GetSaveData(1234, 1700000000), data);

	EXPECT_EQ(client->GetComments(1234, 0, 20).size(), 2u);
	int total = 0;
	EXPECT_FALSE(client->GetTags(0, 24, "", total).empty());
	EXPECT_TRUE(client->AddTag(1234, "fire"));
	EXPECT_TRUE(client->RemoveTag(1234, "fire"));
	EXPECT_EQ(client->AddComment(1234, "Nice"), RequestOkay);
	EXPECT_EQ(client->Vote(1234, 1), RequestOkay);
	EXPECT_EQ(client->FavouriteSave(1234, true), RequestOkay);
	EXPECT_EQ(client->ReportSave(1234, "Copied"), RequestOkay);
	EXPECT_EQ(client->UnpublishSave(1234), RequestOkay);
	EXPECT_EQ(client->DeleteSave(1234), RequestOkay);
	// The upload needs a save inside info, so it gets a heap copy of the one parsed above.
	info->SetGameSave(new GameSave(save));
	EXPECT_EQ(client->UploadSave(*info), RequestOkay);
	// UploadSave writes the ID from the reply into info, replacing the 1234 it was fetched with.
	EXPECT_EQ(info->GetID(), 1236);
	EXPECT_EQ(client->GetLastError(), "");

	// Thumbnails come from the static content host in the QZi format.
	for (const char* path : {"/1234_small.qzi", "/1234_1700000000_small.qzi"})
	{
		int status = 0, length = 0;
		char* body = HttpGet(server.Url(path).c_str(), &status, &length);
		ASSERT_NE(body, nullptr);
		int width = 0, height = 0;
		// The pixels are a separate block, so the body can be freed right after decoding. Both are
		// released with free.
		pixel* pixels = Graphics::DecodeThumbnailImage(body, length, &width, &height);
		std::free(body);
		ASSERT_NE(pixels, nullptr) << path;
		EXPECT_EQ(width, 153);
		EXPECT_EQ(height, 96);
		std::free(pixels);
	}
}

TEST_F(ServiceTest, AThumbnailOfTheStandInDecodesToItsColour)
{
	// A tiny image with three different channel values, so that swapped channels or swapped sides
	// would show.
	standin::QziImage image;
	image.width = 3;
	image.height = 2;
	image.red = 255;
	image.green = 16;
	image.blue = 1;
	server.RoutePattern("GET", "^/[0-9]+_small\\.qzi$", standin::Reply().Qzi(image));
	int status = 0, length = 0;
	char* body = HttpGet(server.Url("/77_small.qzi").c_str(), &status, &length);
	ASSERT_NE(body, nullptr);
	int width = 0, height = 0;
	pixel* pixels = Graphics::DecodeThumbnailImage(body, length, &width, &height);
	std::free(body);
	ASSERT_NE(pixels, nullptr);
	EXPECT_EQ(width, 3);
	EXPECT_EQ(height, 2);
	// Three by two makes six pixels. Red 255, green 16 and blue 1 pack into 0xFF1001, with red in
	// the highest of the three bytes and zero above it.
	for (int i = 0; i < 6; i++)
		EXPECT_EQ(pixels[i], 0xFF1001u);
	std::free(pixels);
	// The pattern must match the whole path.
	EXPECT_EQ(StatusOf(server.Url("/77_small.qzi.bak")), 404);
}
