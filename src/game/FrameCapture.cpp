#include "game/FrameCapture.h"

#include "common/FileReplacement.h"
#include "common/ImageEncoding.h"
#include "graphics/PixelBuffer.h"

#include <climits>
#include <cstdio>

std::string NumberedFileName(const std::string& prefix, int number, const std::string& extension)
{
	char digits[16];
	std::snprintf(digits, sizeof digits, "%06d", number);
	return prefix + digits + extension;
}

CaptureResult WriteNumberedFile(const std::string& prefix, const std::string& extension, int& counter,
                                const std::vector<unsigned char>& data)
{
	CaptureResult result;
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

CaptureResult WriteScreenshot(const PixelBuffer& picture, int& counter)
{
	auto png = EncodePng(picture.width, picture.height, picture.pixels);
	if (!png)
	{
		CaptureResult failed;
		failed.fileName = NumberedFileName("screenshot_", counter, ".png");
		failed.error = "the picture could not be compressed";
		counter++;
		return failed;
	}
	return WriteNumberedFile("screenshot_", ".png", counter, *png);
}

CaptureResult WriteRecordedFrame(const PixelBuffer& picture, int& counter)
{
	return WriteNumberedFile("frame_", ".ppm", counter, EncodePpm(picture.width, picture.height, picture.pixels));
}
