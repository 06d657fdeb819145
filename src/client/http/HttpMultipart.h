#pragma once
// The body of a multipart/form-data request: a boundary that occurs in no part, and the
// parts framed by it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t HTTP_BOUNDARY_MAX_LENGTH = 31;

// Built one character at a time: after each occurrence of the boundary so far (with a byte
// after it inside a part) the following byte is counted when it is a digit or an ASCII
// letter, and the character of 0-9, A-Z, a-z (in that order) counted least is appended.
// Building stops when that character was counted 0 times: the boundary then occurs in no
// part. Nothing when maxLength characters do not suffice.
std::optional<std::string> HttpMultipartBoundary(const std::vector<std::string_view>& parts,
                                                 size_t maxLength = HTTP_BOUNDARY_MAX_LENGTH);

// Each part as "--boundary", its transfer encoding and disposition lines, a blank line, the
// bytes and a line end, then "--boundary--". A name "field:file" makes a file part.
std::string HttpMultipartBody(const std::vector<std::string_view>& names, const std::vector<std::string_view>& parts,
                              const std::string& boundary);
