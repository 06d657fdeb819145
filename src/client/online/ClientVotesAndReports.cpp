// What a signed-in user tells the service about a save: votes, favourites and reports.

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/ServiceRequest.h"
#include "common/Format.h"

#include <nlohmann/json.hpp>

using format::NumberToString;
using format::UrlEncode;

// Only direction 1 votes up; every other value, 0 included, is sent as "Down".
RequestStatus Client::Vote(int saveID, int direction)
{
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::Required);
	if (!signer)
		return RequestFailure;
	ServiceReply reply = ServicePost(
	    ServiceUrl("/Vote.api"), {{"ID", NumberToString(saveID)}, {"Action", direction == 1 ? "Up" : "Down"}}, *signer);
	// A reply that is not "OK" can still be readable, so the refusal text and a transport failure
	// are told apart only after this test.
	if (IsOkayText(reply))
		return RequestOkay;
	// The vote's answer is plain text: anything but "OK" is the reason.
	SetLastServiceError(IsReadable(reply) ? reply.body : HttpStatusText(reply.status));
	return RequestFailure;
}

RequestStatus Client::FavouriteSave(int saveID, bool favourite)
{
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::Required);
	if (!signer)
		return RequestFailure;
	std::string address =
	    "/Browse/Favourite.json?ID=" + NumberToString(saveID) + "&Key=" + UrlEncode(signer->SessionKey);
	// Adding is the request without a mode; only removal is spelled out.
	if (!favourite)
		address += "&Mode=Remove";
	std::optional<nlohmann::json> reply = ReadReplyJson(ServiceGet(ServiceUrl(address), *signer));
	// Two stages can fail: without a document the result is RequestFailure at once, otherwise
	// StatusOneOrError judges the document's content.
	return reply ? StatusOneOrError(*reply) : RequestFailure;
}

RequestStatus Client::ReportSave(int saveID, const std::string& reason)
{
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::Required);
	if (!signer)
		return RequestFailure;
	// The save's id and the session key travel in the address, and only the reason is posted as a
	// field, so it needs no UrlEncode here.
	std::string address = "/Browse/Report.json?ID=" + NumberToString(saveID) + "&Key=" + UrlEncode(signer->SessionKey);
	std::optional<nlohmann::json> reply =
	    ReadReplyJson(ServicePost(ServiceUrl(address), {{"Reason", reason}}, *signer));
	return reply ? StatusOneOrError(*reply) : RequestFailure;
}
