#pragma once
// The update package the service offers: the bytes "BuTT", the size of the program it holds
// (unsigned 32-bit little-endian) and a bzip2 stream of the program. Reading it survives any
// bytes: the size is checked against a cap before anything is allocated, and the stream must
// unpack to exactly the announced size.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The address of the package that the update information names by its path on the service:
// the service's base address ("http://host[:port]") and the path. Empty for a path that does
// not begin with exactly one "/", or that holds a blank, a control byte, "@" or "\", so that
// the update information can never send the download to another host, user or scheme.
std::string UpdatePackageAddress(const std::string& serviceAddress, const std::string& path);
// Where the package's signature is: the package's address and ".sig".
std::string UpdateSignatureAddress(const std::string& packageAddress);

// The largest program a package may announce.
inline constexpr uint32_t LargestUpdateSize = 256u << 20;

// The program the package holds, or nothing with the reason why not (one of "Unsufficient data,
// got N bytes", "Invalid update format", "Unable to allocate N bytes of memory for
// decompression", "Unable to decompress update: " and bzip2's error code, or the sizes when the
// stream holds less than announced).
std::optional<std::vector<unsigned char>> UnpackUpdatePackage(const unsigned char* data, size_t length,
                                                              std::string& reason);
