#pragma once
// Builds QZi pictures for the decoder's tests and seed inputs: the header and a bzip2 stream
// of whatever planes the test wants, right or wrong.

#include <bzlib.h>
#include <cstdint>
#include <string>
#include <vector>

inline std::string CompressForQzi(const std::string& planes)
{
	std::string out(planes.size() + planes.size() / 100 + 700, '\0');
	unsigned int length = static_cast<unsigned int>(out.size());
	if (BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(planes.data()),
	                             static_cast<unsigned int>(planes.size()), 9, 0, 0) != BZ_OK)
		return {};
	out.resize(length);
	return out;
}

inline std::string QziHeader(int width, int height, char fourth = '\0')
{
	std::string header = "QZi";
	header += fourth;
	header += char(width & 0xFF);
	header += char(width >> 8 & 0xFF);
	header += char(height & 0xFF);
	header += char(height >> 8 & 0xFF);
	return header;
}

// A picture whose stream holds exactly these planes (red, green, blue, each width * height).
inline std::string QziImage(int width, int height, const std::string& planes, char fourth = '\0')
{
	return QziHeader(width, height, fourth) + CompressForQzi(planes);
}

// The planes of 0x00RRGGBB pixels, in the order the format stores them.
inline std::string QziPlanes(const std::vector<uint32_t>& pixels)
{
	std::string planes;
	for (int shift : {16, 8, 0})
		for (uint32_t p : pixels)
			planes += char(p >> shift & 0xFF);
	return planes;
}
