// The cache of downloaded thumbnails: the newest of equal entries, oldest first out, and the
// bounds in entries and in bytes.

#include "client/online/ThumbnailCache.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

std::unique_ptr<Thumbnail> Picture(int width, int height, pixel colour = 0)
{
	std::vector<pixel> pixels(size_t(width) * height, colour);
	return std::make_unique<Thumbnail>(0, 0, pixels.data(), width, height);
}

} // namespace

TEST(ThumbnailCache, FindsTheNewestEntryOfTheSaveAndDate)
{
	ThumbnailCache cache(10, 1 << 20);
	cache.Add(1, 0, Picture(1, 1, 0x111111));
	cache.Add(1, 5, Picture(1, 1, 0x555555));
	cache.Add(1, 0, Picture(1, 1, 0x222222));
	ASSERT_NE(cache.Find(1, 0), nullptr);
	EXPECT_EQ(cache.Find(1, 0)->pixels[0], 0x222222u);
	EXPECT_EQ(cache.Find(1, 5)->pixels[0], 0x555555u);
	EXPECT_EQ(cache.Find(2, 0), nullptr);
	EXPECT_EQ(cache.Find(1, 1), nullptr);
}

TEST(ThumbnailCache, TheOldestGoFirstOnceTheEntriesAreFull)
{
	ThumbnailCache cache(256, 1 << 30);
	for (int id = 1; id <= 257; id++)
	{
		cache.Add(id, 0, Picture(2, 2));
		// A hit does not make the first one younger.
		EXPECT_NE(cache.Find(1, 0) != nullptr, id == 257);
	}
	EXPECT_EQ(cache.Count(), 256u);
	EXPECT_NE(cache.Find(2, 0), nullptr);
	EXPECT_NE(cache.Find(257, 0), nullptr);
}

TEST(ThumbnailCache, TheBytesAreBoundedToo)
{
	const size_t one = ThumbnailCache::SizeOf(*Picture(100, 100));
	ThumbnailCache cache(256, one * 3);
	for (int id = 1; id <= 4; id++)
		cache.Add(id, 0, Picture(100, 100));
	EXPECT_EQ(cache.Count(), 3u);
	EXPECT_EQ(cache.Bytes(), one * 3);
	EXPECT_EQ(cache.Find(1, 0), nullptr);
	// A picture larger than the whole bound is not kept, and evicts nothing.
	cache.Add(9, 0, Picture(200, 200));
	EXPECT_EQ(cache.Find(9, 0), nullptr);
	EXPECT_EQ(cache.Count(), 3u);
	// A smaller one makes room for itself only.
	cache.Add(10, 0, Picture(1, 1));
	EXPECT_EQ(cache.Count(), 3u);
	EXPECT_NE(cache.Find(3, 0), nullptr);
	EXPECT_NE(cache.Find(10, 0), nullptr);
}
