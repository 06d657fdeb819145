/*
 * Keeps pictures in order of arrival with a running byte total, which must change with every entry
 * added or removed.
 */
#include "client/online/ThumbnailCache.h"

// The pointer is good only until an Add evicts its entry.
const Thumbnail* ThumbnailCache::Find(int saveID, int saveDate) const
{
	// Add does not replace duplicates, so the search runs from the newest.
	for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
	{
		if (entry->saveID == saveID && entry->saveDate == saveDate)
			return entry->thumbnail.get();
	}
	return nullptr;
}

void ThumbnailCache::Add(int saveID, int saveDate, std::unique_ptr<Thumbnail> thumbnail)
{
	if (!thumbnail || maxEntries == 0)
		return;
	size_t size = SizeOf(*thumbnail);
	if (size > maxBytes)
		return;
	// Ends at the latest with an empty queue, since the size alone fits the bound.
	while (!entries.empty() && (entries.size() >= maxEntries || bytes + size > maxBytes))
	{
		bytes -= SizeOf(*entries.front().thumbnail);
		entries.pop_front();
	}
	bytes += size;
	entries.push_back({saveID, saveDate, std::move(thumbnail)});
}

size_t ThumbnailCache::SizeOf(const Thumbnail& thumbnail)
{
	size_t pixels = thumbnail.pixels ? size_t(thumbnail.width) * size_t(thumbnail.height) : 0;
	return sizeof(Thumbnail) + pixels * sizeof(pixel);
}
