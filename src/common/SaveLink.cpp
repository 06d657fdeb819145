/*
 * Splits a link into scheme, digits and an ignored tail from '#', and rejects it at the first part
 * that does not fit.
 */
#include "common/SaveLink.h"

namespace
{

constexpr const char* Scheme = "qzsave:";
constexpr size_t SchemeLength = 7;
constexpr size_t MaxIdDigits = 9; // the largest id, 999999999, fits an int

} // namespace

SaveLink ParseSaveLink(const std::string& link)
{
	if (link.compare(0, SchemeLength, Scheme) != 0)
		return {SaveLink::OtherScheme, 0};
	size_t end = link.find('#', SchemeLength);
	if (end == std::string::npos)
		end = link.size();
	// Checked before the loop, so that id * 10 cannot overflow; leading zeros count as digits too.
	size_t digits = end - SchemeLength;
	if (digits == 0 || digits > MaxIdDigits)
		return {SaveLink::Invalid, 0};
	int id = 0;
	for (size_t i = SchemeLength; i < end; ++i)
	{
		char c = link[i];
		if (c < '0' || c > '9')
			return {SaveLink::Invalid, 0};
		id = id * 10 + (c - '0');
	}
	if (id == 0)
		return {SaveLink::Invalid, 0};
	return {SaveLink::Save, id};
}
