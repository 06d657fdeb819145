// The save service's reads: searching saves, a save's record, data and comments, and the tags.

#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "client/online/JsonMembers.h"
#include "client/online/ServiceRequest.h"
#include "common/Format.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace
{

using format::NumberToString;
using format::UrlEncode;
using nlohmann::json;

// The query member of a search: the query, then for the sort "date" the sort words; any other
// sort adds nothing.
std::string SearchPart(const std::string& query, const std::string& sort)
{
	// With neither a query nor a sort the address gets no search member at all. A sort other than
	// "date" without a query still gives "&Search_Query=" with nothing after it.
	if (query.empty() && sort.empty())
		return "";
	std::string part = "&Search_Query=";
	if (!query.empty())
		part += UrlEncode(query);
	if (sort == "date")
	{
		// The space separates the sort words from the user's own, so the query "fire" sorted by
		// "date" reads "fire sort:date" once decoded. Without a query the value starts at "sort:".
		if (!query.empty())
			part += UrlEncode(" ");
		part += UrlEncode("sort:") + UrlEncode(sort);
	}
	return part;
}

} // namespace

// Fetches one page of saves. On a failed request the list is empty and resultCount is 0, since
// both are reset before anything is sent. After a good reply resultCount is the service's own
// "Count", which is not compared with the number of saves returned.
std::vector<std::unique_ptr<SaveRecord>> Client::SearchSaves(int start, int count, const std::string& query,
                                                             const std::string& sort, const std::string& category,
                                                             int& resultCount)
{
	std::vector<std::unique_ptr<SaveRecord>> saves;
	resultCount = 0;
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::IfSignedIn);
	std::string address =
	    "/Browse.json?Start=" + NumberToString(start) + "&Count=" + NumberToString(count) + SearchPart(query, sort);
	if (!category.empty())
		address += "&Category=" + UrlEncode(category);
	// ReadReplyJson gives nothing when there is no usable document, so the members are only read
	// past the check below.
	std::optional<json> reply = ReadReplyJson(ServiceGet(ServiceUrl(address), *signer));
	if (!reply)
		return saves;
	resultCount = ReadMemberInt(*reply, "Count");
	for (const json& found : ReadMemberArray(*reply, "Saves"))
	{
		// A search entry fills the shorter constructor. The user's own vote, the description and
		// the tags are read by GetSaveInfo only.
		auto save = std::make_unique<SaveRecord>(ReadMemberInt(found, "ID"), ReadMemberInt(found, "Date"),
		                                         ReadMemberInt(found, "ScoreUp"), ReadMemberInt(found, "ScoreDown"),
		                                         ReadMemberText(found, "Username"), ReadMemberText(found, "Name"));
		// The version and the published flag are not arguments of this constructor, so they are
		// set before the record moves into the list.
		save->version = ReadMemberInt(found, "Version");
		save->SetPublished(ReadMemberBool(found, "Published"));
		saves.push_back(std::move(save));
	}
	return saves;
}

// Returns the full record of one save, owned by the caller, or null when no reply could be read.
// Signing is optional, as in SearchSaves, while the data, comments and tags are requested with
// ServiceSignIn::None.
std::unique_ptr<SaveRecord> Client::GetSaveInfo(int saveID, int saveDate)
{
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::IfSignedIn);
	std::string address = "/Browse/View.json?ID=" + NumberToString(saveID);
	// Date 0 means that no particular version is asked for: save 12 gives "ID=12" alone, and with
	// date 500 "ID=12&Date=500".
	if (saveDate != 0)
		address += "&Date=" + NumberToString(saveDate);
	std::optional<json> reply = ReadReplyJson(ServiceGet(ServiceUrl(address), *signer));
	if (!reply)
		return nullptr;
	const json& info = *reply;
	auto save = std::make_unique<SaveRecord>(ReadMemberInt(info, "ID"), ReadMemberInt(info, "Date"),
	                                         ReadMemberInt(info, "ScoreUp"), ReadMemberInt(info, "ScoreDown"),
	                                         ReadMemberInt(info, "ScoreMine"), ReadMemberText(info, "Username"),
	                                         ReadMemberText(info, "Name"), ReadMemberText(info, "Description"),
	                                         ReadMemberBool(info, "Published"), ReadMemberTexts(info, "Tags"));
	save->favourite = ReadMemberBool(info, "Favourite");
	save->comments = ReadMemberInt(info, "Comments");
	save->views = ReadMemberInt(info, "Views");
	save->version = ReadMemberInt(info, "Version");
	return save;
}

// Downloads the save's raw bytes into an array the caller owns. A null result comes with length 0;
// the bytes carry no terminator, so length is the only way to know where they end.
std::unique_ptr<unsigned char[]> Client::GetSaveData(int saveID, int saveDate, int& length)
{
	length = 0;
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::None);
	std::string path = "/" + NumberToString(saveID);
	// The date becomes part of the file name here rather than a query member: "/12.qzc" without
	// one, "/12_500.qzc" for date 500.
	if (saveDate != 0)
		path += "_" + NumberToString(saveDate);
	// The body is a file and not JSON, so it comes from StaticUrl and is checked with IsReadable
	// instead of going through ReadReplyJson.
	ServiceReply reply = ServiceGet(StaticUrl(path + ".qzc"), *signer);
	if (!IsReadable(reply))
		return nullptr;
	auto data = std::make_unique<unsigned char[]>(reply.body.size());
	std::memcpy(data.get(), reply.body.data(), reply.body.size());
	length = static_cast<int>(reply.body.size());
	return data;
}

// Same download as a vector, through the overload above. A failed request and a save without bytes
// both come back as an empty vector, so callers who must tell them apart need the other overload.
std::vector<unsigned char> Client::GetSaveData(int saveID, int saveDate)
{
	int length = 0;
	std::unique_ptr<unsigned char[]> data = GetSaveData(saveID, saveDate, length);
	if (!data)
		return {};
	return std::vector<unsigned char>(data.get(), data.get() + length);
}

std::vector<SaveComment> Client::GetComments(int saveID, int start, int count)
{
	std::vector<SaveComment> comments;
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::None);
	std::string address = "/Browse/Comments.json?ID=" + NumberToString(saveID) + "&Start=" + NumberToString(start) +
	                      "&Count=" + NumberToString(count);
	// The comments are the top-level array of the reply, not a member of an object, so the shape
	// has to be given here.
	std::optional<json> reply = ReadReplyJson(ServiceGet(ServiceUrl(address), *signer), ReplyShape::Array);
	if (!reply)
		return comments;
	for (const json& found : *reply)
		comments.push_back({ReadMemberInt(found, "UserID"), ReadMemberText(found, "FormattedUsername"),
		                    ReadMemberText(found, "Text")});
	return comments;
}

// Returns one page of tags, each with its "Count" from the service. As with resultCount in
// SearchSaves, total starts at 0 and stays there on failure; otherwise it is the reply's
// "TagTotal", not the size of this page.
std::vector<std::pair<std::string, int>> Client::GetTags(int start, int count, const std::string& query, int& total)
{
	std::vector<std::pair<std::string, int>> tags;
	total = 0;
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::None);
	std::string address = "/Browse/Tags.json?Start=" + NumberToString(start) + "&Count=" + NumberToString(count);
	if (!query.empty())
		address += "&Search_Query=" + UrlEncode(query);
	std::optional<json> reply = ReadReplyJson(ServiceGet(ServiceUrl(address), *signer));
	if (!reply)
		return tags;
	total = ReadMemberInt(*reply, "TagTotal");
	for (const json& found : ReadMemberArray(*reply, "Tags"))
		tags.emplace_back(ReadMemberText(found, "Tag"), ReadMemberInt(found, "Count"));
	return tags;
}
