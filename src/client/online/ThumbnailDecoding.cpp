/*
 * Turns downloaded bytes into a thumbnail, checking the size the header claims before the decoder
 * sees them. Both an excessive claim and a failed decoding end in the placeholder, so callers can
 * use the result without a null check.
 */
#include "client/online/ThumbnailDecoding.h"

#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"

#include <cstdio>
#include <cstdlib>

namespace
{

// The sides a QZi header claims, or false when the bytes have no QZi header.
bool ClaimedSize(const char* data, int length, int& width, int& height)
{
	if (!data || length < 8 || data[0] != 'Q' || data[1] != 'Z' || data[2] != 'i')
		return false;
	// Plain char may be signed; without the cast a byte above 127 would turn negative and spoil
	// the sides.
	auto byte = [data](int i) { return static_cast<unsigned char>(data[i]); };
	// Low byte first: bytes 100 and 2 give 100 + 2 * 256 = 612.
	width = byte(4) | byte(5) << 8;
	height = byte(6) | byte(7) << 8;
	return true;
}

} // namespace

std::unique_ptr<Thumbnail> PlaceholderThumbnail(int saveID, int saveDate)
{
	PixelBuffer picture(PLACEHOLDER_THUMBNAIL_SIZE, PLACEHOLDER_THUMBNAIL_SIZE);
	picture.SetCharacter(PLACEHOLDER_THUMBNAIL_SIZE / 2, PLACEHOLDER_THUMBNAIL_SIZE / 2, 'x', 255, 255, 255, 255);
	return std::make_unique<Thumbnail>(saveID, saveDate, picture.pixels, picture.width, picture.height);
}

std::unique_ptr<Thumbnail> DecodeDownloadedThumbnail(int saveID, int saveDate, const char* data, int length)
{
	int claimedWidth = 0, claimedHeight = 0;
	// A side of exactly 1024 passes. Bytes without the header skip this test and are left to the
	// decoder.
	if (ClaimedSize(data, length, claimedWidth, claimedHeight) &&
	    (claimedWidth > MAX_DOWNLOADED_THUMBNAIL_SIDE || claimedHeight > MAX_DOWNLOADED_THUMBNAIL_SIDE))
	{
		std::printf("Thumbnail of save %d too large, %d x %d\n", saveID, claimedWidth, claimedHeight);
		return PlaceholderThumbnail(saveID, saveDate);
	}
	int width = 0, height = 0;
	pixel* pixels = Graphics::DecodeThumbnailImage(data, length, &width, &height);
	if (!pixels)
		return PlaceholderThumbnail(saveID, saveDate);
	auto thumbnail = std::make_unique<Thumbnail>(saveID, saveDate, pixels, width, height);
	// The decoder's buffer is released here, after the thumbnail has been built from it.
	std::free(pixels);
	return thumbnail;
}
