#pragma once
// The downloaded thumbnails, oldest first, bounded both in entries and in pixel bytes: once
// either bound would be passed, the oldest go first. A hit does not make an entry younger.

#include "graphics/Thumbnail.h"

#include <cstddef>
#include <deque>
#include <memory>

class ThumbnailCache
{
public:
	ThumbnailCache(size_t maxEntries, size_t maxBytes) : maxEntries(maxEntries), maxBytes(maxBytes) {}

	// The newest entry for the save and date, or null.
	const Thumbnail* Find(int saveID, int saveDate) const;
	// Appends the thumbnail, evicting the oldest entries as the bounds ask. A thumbnail larger
	// than the whole byte bound is not kept.
	void Add(int saveID, int saveDate, std::unique_ptr<Thumbnail> thumbnail);

	size_t Count() const { return entries.size(); }
	size_t Bytes() const { return bytes; }

	// What a thumbnail counts for against the byte bound.
	static size_t SizeOf(const Thumbnail& thumbnail);

private:
	struct Entry
	{
		int saveID;
		int saveDate;
		std::unique_ptr<Thumbnail> thumbnail;
	};

	size_t maxEntries;
	size_t maxBytes;
	std::deque<Entry> entries;
	size_t bytes = 0;
};
