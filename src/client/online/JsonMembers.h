#pragma once
// Reading JSON that came from outside (the preferences file, the credential store, the
// service's replies). A member never fails the read by itself: one that is missing, of another
// kind, or a number outside the int range or not finite reads as its default.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// The whole text as one JSON document, or nothing when it is no JSON or nests deeper than
// any document of ours (the limit keeps later recursive walks off the end of the stack). A
// number beyond the range of a double reads as 0 instead of failing the whole document. The
// message, when asked for, is the parser's without the text it last read, which may be a
// secret.
std::optional<nlohmann::json> ParseOutsideJson(const char* begin, const char* end, std::string* message = nullptr);

// The member's number truncated to an int; the fallback when there is none, the member is not a
// number or its value lies outside the int range.
int ReadMemberInt(const nlohmann::json& object, const char* name, int fallback = 0);

// The member's number as it is; 0 when there is none, it is not a number or not finite.
double ReadMemberNumber(const nlohmann::json& object, const char* name);

// The member's truth value; false when there is none or it is not a boolean.
bool ReadMemberBool(const nlohmann::json& object, const char* name);

// The member's text; empty when there is none or the member is not a string.
std::string ReadMemberText(const nlohmann::json& object, const char* name);

// The member's array; an empty one when there is none or the member is not an array.
const nlohmann::json& ReadMemberArray(const nlohmann::json& object, const char* name);

// The member's object; an empty one when there is none or the member is not an object.
const nlohmann::json& ReadMemberObject(const nlohmann::json& object, const char* name);

// The texts of the member's array: an element that is not a string is an empty text.
std::vector<std::string> ReadMemberTexts(const nlohmann::json& object, const char* name);
