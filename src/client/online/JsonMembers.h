#pragma once
// Reading single members of JSON objects that came from outside (the preferences file, the
// credential store, the service's replies). A member never fails the read by itself: one that
// is missing, of another kind, or a number outside the int range reads as its default.

#include <nlohmann/json_fwd.hpp>
#include <string>

// The member's number truncated to an int; the fallback when there is none, the member is not a
// number or its value lies outside the int range.
int ReadMemberInt(const nlohmann::json& object, const char* name, int fallback = 0);

// The member's text; empty when there is none or the member is not a string.
std::string ReadMemberText(const nlohmann::json& object, const char* name);
