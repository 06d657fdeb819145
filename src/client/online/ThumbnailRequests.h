#pragma once
// The thumbnail broker's records of what was asked for: a download of an online save's
// picture, wanted by one or more listeners each at its own size, and a render of a save.

#include "client/GameSave.h"

#include <memory>
#include <vector>

class Thumbnail;
class ThumbnailListener;
struct HttpRequest;

// One requester and the size it wants.
struct ThumbnailSpec
{
	int width;
	int height;
	int listenerID;
	ThumbnailListener* listener;
};

struct ThumbnailRequest
{
	HttpRequest* request = nullptr; // null until the download starts; the worker closes it
	int saveID = 0;
	int saveDate = 0; // 0 for the current version
	std::vector<ThumbnailSpec> specs;
};

struct ThumbnailRenderRequest
{
	int width;
	int height;
	bool decorations;
	bool fire;
	std::unique_ptr<GameSave> save; // the broker's own copy
	int listenerID;
	ThumbnailListener* listener;
};

// A picture ready for the main thread, and whom it is for.
struct FinishedThumbnail
{
	int listenerID;
	ThumbnailListener* listener;
	std::unique_ptr<Thumbnail> thumbnail;
};
