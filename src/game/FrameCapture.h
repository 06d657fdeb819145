#pragma once
// The numbered image files of the game screen: screenshots "screenshot_NNNNNN.png" and recorded
// frames "frame_NNNNNN.ppm" in the working folder. A file that is already there is never
// overwritten: the number goes on to the first free one.

#include <string>
#include <vector>

class PixelBuffer;

// prefix + the number in six digits with leading zeros + extension.
std::string NumberedFileName(const std::string& prefix, int number, const std::string& extension);

struct CaptureResult
{
	bool written = false;
	std::string fileName; // the file written, or the one that failed
	std::string error;    // why it failed
};

// Writes the data as the first numbered file from counter on that does not exist yet; counter
// ends one past the number used, also when the write failed.
CaptureResult WriteNumberedFile(const std::string& prefix, const std::string& extension, int& counter,
                                const std::vector<unsigned char>& data);

// The picture as a PNG screenshot or a PPM frame, numbered from counter on.
CaptureResult WriteScreenshot(const PixelBuffer& picture, int& counter);
CaptureResult WriteRecordedFrame(const PixelBuffer& picture, int& counter);
