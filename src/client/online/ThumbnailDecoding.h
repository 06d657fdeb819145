#pragma once
// What a downloaded thumbnail becomes: the QZi picture it holds, or, when the bytes are no
// such picture (not QZi, cut short, broken, or larger than any save thumbnail), the
// placeholder: a black 128 by 128 square with a white "x" in its middle.

#include "graphics/Thumbnail.h"

#include <memory>

// The longest side a downloaded picture may claim. A save's own picture is at most 612 by
// 384; anything claiming more is not read at all, so a reply cannot make the broker unpack
// and allocate a huge picture.
constexpr int MAX_DOWNLOADED_THUMBNAIL_SIDE = 1024;
constexpr int PLACEHOLDER_THUMBNAIL_SIZE = 128;

std::unique_ptr<Thumbnail> PlaceholderThumbnail(int saveID, int saveDate);
// Never null.
std::unique_ptr<Thumbnail> DecodeDownloadedThumbnail(int saveID, int saveDate, const char* data, int length);
