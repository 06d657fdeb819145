#pragma once
// Whoever asks the thumbnail broker for a picture: the save tiles and the save dialogs. The
// broker knows a listener by its id and address together, so that an object made later at the
// same address never gets what was meant for the one before it; ids come from a counter and
// are never reused in a run. A listener detaches itself when it is destroyed.

class Thumbnail;

class ThumbnailListener
{
public:
	ThumbnailListener();
	// Detaches from the broker, if one was built: nothing reaches a listener that is gone.
	virtual ~ThumbnailListener();
	ThumbnailListener(const ThumbnailListener&) = delete;
	ThumbnailListener& operator=(const ThumbnailListener&) = delete;

	// On the main thread, from the broker's flush. The listener becomes the thumbnail's owner.
	virtual void OnThumbnailReady(Thumbnail* thumbnail) = 0;

	int ListenerID;
};
