/*
 * Writes captured pictures to numbered files without replacing old ones. The picture is encoded
 * first; a loop then tries one number after another until a new file is written or the write fails
 * for a reason other than an existing file. The caller keeps the counter and passes it in again,
 * so a later capture starts past the numbers already tried.
 */
#include "game/FrameCapture.h"

#include "common/FileReplacement.h"
#include "common/ImageEncoding.h"
#include "graphics/PixelBuffer.h"

#include <climits>
#include <cstdio>
#include <optional>

std::string NumberedFileName(const std::string& prefix, int number, const std::string& extension)
{
	// The format pads but does not cut: 42 gives 000042, and the longest int, 11 characters with
	// its sign, still fits.
	char digits[16];
	std::snprintf(digits, sizeof digits, "%06d", number);
	return prefix + digits + extension;
}

CaptureResult WriteNumberedFile(const std::string& prefix, const std::string& extension, int& counter,
                                const std::vector<unsigned char>& data)
{
	CaptureResult result;
	// Stopping at INT_MAX keeps the increment from overflowing. With files 0 and 1 present, a
	// counter of 0 writes file 2 and ends at 3.
	while (counter < INT_MAX)
	{
		result.fileName = NumberedFileName(prefix, counter, extension);
		NewFileResult outcome = WriteNewFile(result.fileName, data, &result.error);
		counter++;
		if (outcome == NewFileResult::Exists)
			continue;
		result.written = outcome == NewFileResult::Written;
		return result;
	}
	result.error = "no free file number is left for " + prefix + "*" + extension;
	return result;
}

namespace
{

// The encoded picture under the next number, or the failure when the encoder refused it (an
// empty picture); the number is used up either way.
CaptureResult WriteEncoded(const std::string& prefix, const std::string& extension, int& counter,
                           const std::optional<std::vector<uint8_t>>& encoded, const char* failure)
{
	if (!encoded)
	{
		CaptureResult failed;
		failed.fileName = NumberedFileName(prefix, counter, extension);
		failed.error = failure;
		counter++;
		return failed;
	}
	return WriteNumberedFile(prefix, extension, counter, *encoded);
}

} // namespace

CaptureResult WriteScreenshot(const PixelBuffer& picture, int& counter)
{
	return WriteEncoded("screenshot_", ".png", counter, EncodePng(picture.width, picture.height, picture.pixels),
	                    "the picture could not be compressed");
}

CaptureResult WriteRecordedFrame(const PixelBuffer& picture, int& counter)
{
	return WriteEncoded("frame_", ".ppm", counter, EncodePpm(picture.width, picture.height, picture.pixels),
	                    "the frame has no pixels");
}
