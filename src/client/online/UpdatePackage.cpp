/*
 * Builds the addresses of an update package and its signature, and turns the package's bytes into
 * the program they hold. UnpackUpdatePackage checks length, header and announced size in that
 * order before it allocates and decompresses. Each refusal sets the reason and returns nothing.
 */
#include "client/online/UpdatePackage.h"

#include <bzlib.h>
#include <climits>
#include <cstring>
#include <new>

namespace
{

constexpr size_t HeaderSize = 8;
// Must not fall below HeaderSize: the header is read and its size subtracted from the length after
// this check alone.
constexpr size_t SmallestPackage = 16;

} // namespace

std::string UpdatePackageAddress(const std::string& serviceAddress, const std::string& path)
{
	if (path.size() < 2 || path[0] != '/' || path[1] == '/')
		return "";
	for (unsigned char c : path)
	{
		// The loop variable is unsigned, so bytes from 128 up, as in UTF-8 names, count as above
		// the blank and pass.
		if (c <= ' ' || c == 127 || c == '@' || c == '\\')
			return "";
	}
	return serviceAddress + path;
}

std::string UpdateSignatureAddress(const std::string& packageAddress)
{
	return packageAddress + ".sig";
}

std::optional<std::vector<unsigned char>> UnpackUpdatePackage(const unsigned char* data, size_t length,
                                                              std::string& reason)
{
	if (length < SmallestPackage)
	{
		reason = "Unsufficient data, got " + std::to_string(length) + " bytes";
		return std::nullopt;
	}
	// An empty program is no update either.
	uint32_t size = uint32_t(data[4]) | uint32_t(data[5]) << 8 | uint32_t(data[6]) << 16 | uint32_t(data[7]) << 24;
	if (std::memcmp(data, "BuTT", 4) != 0 || size == 0)
	{
		reason = "Invalid update format";
		return std::nullopt;
	}
	std::string noMemory = "Unable to allocate " + std::to_string(size) + " bytes of memory for decompression";
	// bzip2 takes its lengths as unsigned int, so a longer input would be cut short by the cast
	// below.
	if (size > LargestUpdateSize || length - HeaderSize > UINT_MAX)
	{
		reason = noMemory;
		return std::nullopt;
	}
	std::vector<unsigned char> program;
	try
	{
		program.resize(size);
	}
	catch (const std::bad_alloc&)
	{
		reason = noMemory;
		return std::nullopt;
	}
	// Goes in as the buffer's capacity and comes back as the bytes written. A stream longer than
	// announced fails with BZ_OUTBUFF_FULL, so the comparison after the call only meets shorter
	// ones.
	unsigned int unpacked = size;
	int result = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(program.data()), &unpacked,
	                                        const_cast<char*>(reinterpret_cast<const char*>(data + HeaderSize)),
	                                        static_cast<unsigned int>(length - HeaderSize), 0, 0);
	if (result != BZ_OK)
	{
		reason = "Unable to decompress update: " + std::to_string(result);
		return std::nullopt;
	}
	if (unpacked != size)
	{
		reason = "Unable to decompress update: the stream holds " + std::to_string(unpacked) + " of the " +
		         std::to_string(size) + " bytes announced";
		return std::nullopt;
	}
	return program;
}
