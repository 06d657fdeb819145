// libcurl behind the request record. The request's states follow curl's progress: a socket
// being set up (connecting), the connection ready for the request (sending), and the request
// sent or the first reply byte in (receiving). Every byte that moves on the connection counts
// as progress for the idle limit, also a header line that is not complete yet: the kernel's
// count of the socket's bytes says so. The reply's body and header section are bounded here.

#include "client/http/HttpTransfer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <string_view>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{

CURL* Easy(HttpRequest* request)
{
	return static_cast<CURL*>(request->easy);
}

CURLM* Multi(HttpRequest* request)
{
	return static_cast<CURLM*>(request->multi);
}

void NoteProgress(HttpRequest* request)
{
	request->lastActivity = HttpNowMilliseconds();
}

bool IsHeaderNamed(std::string_view line, std::string_view name)
{
	return line.size() > name.size() && line[name.size()] == ':' &&
	       strncasecmp(line.data(), name.data(), name.size()) == 0;
}

std::string_view Trimmed(std::string_view text)
{
	while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
		text.remove_prefix(1);
	while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
		text.remove_suffix(1);
	return text;
}

int OnSocketOptions(void* data, curl_socket_t socket, curlsocktype purpose)
{
	auto* request = static_cast<HttpRequest*>(data);
	if (purpose == CURLSOCKTYPE_IPCXN)
	{
		if (request->state < HttpStateConnecting)
			request->state = HttpStateConnecting;
		request->socket = socket;
		request->socketBytes = 0;
	}
	NoteProgress(request);
	return CURL_SOCKOPT_OK;
}

// curl closes its sockets through here, so that the request never reads the counts of a
// socket number that the system has handed to someone else since.
int OnSocketClose(void* data, curl_socket_t socket)
{
	auto* request = static_cast<HttpRequest*>(data);
	if (request->socket == socket)
		request->socket = -1;
	return close(socket);
}

// Bytes the connection received, and sent bytes the peer acknowledged.
void NoteSocketProgress(HttpRequest* request)
{
	tcp_info info{};
	socklen_t size = sizeof(info);
	if (request->socket < 0 || getsockopt(request->socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
		return;
	uint64_t moved = info.tcpi_bytes_received + info.tcpi_bytes_acked;
	if (moved != request->socketBytes)
	{
		request->socketBytes = moved;
		NoteProgress(request);
	}
}

int OnConnectionReady(void* data, char*, char*, int, int)
{
	auto* request = static_cast<HttpRequest*>(data);
	request->state = HttpStateSending;
	request->connectedHost = request->host;
	NoteProgress(request);
	return CURL_PREREQFUNC_OK;
}

size_t OnHeaderLine(char* bytes, size_t size, size_t count, void* data)
{
	auto* request = static_cast<HttpRequest*>(data);
	size_t length = size * count;
	request->headerBytes += length;
	if (request->headerBytes > request->limits.headerBytes)
	{
		request->abortStatus = HttpInternalClientError;
		return 0;
	}
	request->state = HttpStateReceiving;
	NoteProgress(request);
	std::string_view line(bytes, length);
	if (line.starts_with("HTTP/"))
		request->closeRequested = false;
	else if (IsHeaderNamed(line, "Connection"))
	{
		std::string_view value = Trimmed(line.substr(line.find(':') + 1));
		request->closeRequested = value.size() == 5 && strncasecmp(value.data(), "close", 5) == 0;
	}
	else if (Trimmed(line).empty())
	{
		// The end of a header section: the length of a final reply is known now. An interim
		// reply (1xx) has no body of its own.
		long code = 0;
		curl_off_t announced = -1;
		curl_easy_getinfo(Easy(request), CURLINFO_RESPONSE_CODE, &code);
		curl_easy_getinfo(Easy(request), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
		if (code >= 200)
			request->contentLength = announced > 0 ? announced : 0;
	}
	return length;
}

size_t OnBodyBytes(char* bytes, size_t size, size_t count, void* data)
{
	auto* request = static_cast<HttpRequest*>(data);
	size_t length = size * count;
	if (length > request->limits.bodyBytes - request->bodyLength)
	{
		request->abortStatus = HttpInternalClientError;
		return 0;
	}
	// One byte always stays free for the terminator that HttpRequestFinish writes.
	size_t needed = request->bodyLength + length + 1;
	if (request->bodyCapacity < needed)
	{
		size_t capacity = request->bodyCapacity ? request->bodyCapacity : 256;
		while (capacity < needed)
			capacity = capacity > SIZE_MAX / 2 ? needed : capacity * 2;
		char* grown = static_cast<char*>(std::realloc(request->body, capacity));
		if (!grown)
		{
			request->abortStatus = HttpInternalClientError;
			return 0;
		}
		request->body = grown;
		request->bodyCapacity = capacity;
	}
	std::memcpy(request->body + request->bodyLength, bytes, length);
	request->bodyLength += length;
	request->state = HttpStateReceiving;
	NoteProgress(request);
	return length;
}

int OnBytesMoved(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
{
	static_cast<HttpRequest*>(data)->bytesSent = sent;
	return 0;
}

// The header lines in the order the request sends them after its request line and the
// Host line (which curl writes), followed by the names of curl's own headers that the
// request does not send.
std::vector<std::string> HeaderLines(const HttpRequest* request)
{
	std::vector<std::string> lines;
	if (request->post && !request->keepAlive)
		lines.push_back("Connection: close");
	for (size_t start = 0; start < request->extraHeaders.size();)
	{
		size_t end = request->extraHeaders.find("\r\n", start);
		if (end == std::string::npos)
			end = request->extraHeaders.size();
		lines.push_back(request->extraHeaders.substr(start, end - start));
		start = end + 2;
	}
	if (request->post)
		lines.push_back("Content-Length: " + std::to_string(request->postData.size()));
	else if (!request->keepAlive)
		lines.push_back("Connection: close");
	lines.push_back("User-Agent: " + request->userAgent);
	lines.insert(lines.end(), {"Accept:", "Expect:", "Content-Type:", "Proxy-Connection:"});
	return lines;
}

} // namespace

int64_t HttpNowMilliseconds()
{
	using namespace std::chrono;
	return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool HttpTransferLaunch(HttpRequest* request)
{
	if (!request->easy)
		request->easy = curl_easy_init();
	else
		curl_easy_reset(Easy(request));
	if (!request->multi)
	{
		request->multi = curl_multi_init();
		// A kept-alive request keeps only the connection of its latest host.
		if (request->multi)
			curl_multi_setopt(Multi(request), CURLMOPT_MAXCONNECTS, 1L);
	}
	if (!request->easy || !request->multi)
		return false;

	curl_slist_free_all(request->headerList);
	request->headerList = nullptr;
	for (const std::string& line : HeaderLines(request))
	{
		curl_slist* longer = curl_slist_append(request->headerList, line.c_str());
		if (!longer)
			return false;
		request->headerList = longer;
	}

	CURL* easy = Easy(request);
	bool ok = true;
	auto set = [&](CURLoption option, auto value) { ok = curl_easy_setopt(easy, option, value) == CURLE_OK && ok; };
	set(CURLOPT_URL, request->address.c_str());
	// Only web addresses, and no redirect is followed: a reply cannot send the client
	// anywhere else, least of all to a file: or ftp: address.
	set(CURLOPT_PROTOCOLS_STR, "http,https");
	set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
	set(CURLOPT_FOLLOWLOCATION, 0L);
	set(CURLOPT_PATH_AS_IS, 1L);
	set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
	set(CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
	// No signals: requests run on several threads, and a write to a closed connection must
	// never raise SIGPIPE (curl sends with MSG_NOSIGNAL).
	set(CURLOPT_NOSIGNAL, 1L);
	// The proxy is the layer's alone: an empty one also keeps curl from taking one from the
	// environment, and an empty exception list keeps the environment's from applying.
	set(CURLOPT_PROXY, request->proxy.c_str());
	set(CURLOPT_NOPROXY, "");
	set(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
	set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
	// The header list goes to the server only; a tunnel through the proxy gets just the
	// user agent.
	set(CURLOPT_HEADEROPT, static_cast<long>(CURLHEADER_SEPARATE));
	set(CURLOPT_USERAGENT, request->userAgent.c_str());
	set(CURLOPT_HTTPHEADER, request->headerList);
	set(CURLOPT_FORBID_REUSE, request->keepAlive ? 0L : 1L);
	if (request->post)
	{
		set(CURLOPT_POST, 1L);
		set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->postData.size()));
		set(CURLOPT_POSTFIELDS, request->postData.data());
	}
	else
		set(CURLOPT_HTTPGET, 1L);
	set(CURLOPT_WRITEFUNCTION, OnBodyBytes);
	set(CURLOPT_WRITEDATA, request);
	set(CURLOPT_HEADERFUNCTION, OnHeaderLine);
	set(CURLOPT_HEADERDATA, request);
	set(CURLOPT_NOPROGRESS, 0L);
	set(CURLOPT_XFERINFOFUNCTION, OnBytesMoved);
	set(CURLOPT_XFERINFODATA, request);
	set(CURLOPT_SOCKOPTFUNCTION, OnSocketOptions);
	set(CURLOPT_SOCKOPTDATA, request);
	set(CURLOPT_CLOSESOCKETFUNCTION, OnSocketClose);
	set(CURLOPT_CLOSESOCKETDATA, request);
	set(CURLOPT_PREREQFUNCTION, OnConnectionReady);
	set(CURLOPT_PREREQDATA, request);
	set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->limits.bodyBytes));
	set(CURLOPT_TIMEOUT_MS, static_cast<long>(request->limits.totalMilliseconds));
	if (!request->trustedCertificates.empty())
	{
		set(CURLOPT_CAINFO, request->trustedCertificates.c_str());
		set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
	}
	if (!ok || curl_multi_add_handle(Multi(request), easy) != CURLM_OK)
		return false;
	request->transferring = true;
	request->bytesSent = 0;
	request->headerBytes = 0;
	request->abortStatus = 0;
	return true;
}

void HttpTransferStep(HttpRequest* request)
{
	int running = 0;
	if (curl_multi_perform(Multi(request), &running) != CURLM_OK)
	{
		HttpTransferEnd(request);
		request->status = HttpInternalClientError;
		request->state = HttpStateFinished;
		return;
	}
	NoteSocketProgress(request);
	// The whole request is out once its body is: the request now waits for the reply.
	if (request->state == HttpStateSending && request->bytesSent >= static_cast<int64_t>(request->postData.size()))
		request->state = HttpStateReceiving;
	int queued = 0;
	while (CURLMsg* message = curl_multi_info_read(Multi(request), &queued))
	{
		if (message->msg != CURLMSG_DONE)
			continue;
		long code = 0;
		curl_easy_getinfo(Easy(request), CURLINFO_RESPONSE_CODE, &code);
		int status =
		    request->abortStatus ? request->abortStatus : HttpStatusOfTransportResult(message->data.result, code);
		HttpTransferEnd(request);
		request->status = status;
		request->state = HttpStateFinished;
		return;
	}
}

void HttpTransferWait(HttpRequest* request, int milliseconds)
{
	curl_multi_poll(Multi(request), nullptr, 0, milliseconds, nullptr);
}

void HttpTransferEnd(HttpRequest* request)
{
	if (request->transferring)
	{
		curl_multi_remove_handle(Multi(request), Easy(request));
		request->transferring = false;
	}
}

void HttpTransferFree(HttpRequest* request)
{
	HttpTransferEnd(request);
	if (request->easy)
		curl_easy_cleanup(Easy(request));
	if (request->multi)
		curl_multi_cleanup(Multi(request));
	curl_slist_free_all(request->headerList);
	request->easy = nullptr;
	request->multi = nullptr;
	request->headerList = nullptr;
}

int HttpStatusOfTransportResult(int result, long responseCode)
{
	switch (result)
	{
	case CURLE_OK:
		return responseCode > 0 ? static_cast<int>(responseCode) : HttpInternalClientError;
	case CURLE_URL_MALFORMAT:
		return HttpUnsupportedProtocol;
	case CURLE_COULDNT_RESOLVE_HOST:
		return HttpServerNotFound;
	// After our own check of the address, an unsupported protocol can only be a reply that
	// is no HTTP.
	case CURLE_UNSUPPORTED_PROTOCOL:
	case CURLE_WEIRD_SERVER_REPLY:
		return HttpMalformedResponse;
	case CURLE_COULDNT_RESOLVE_PROXY:
		return HttpNetworkNotAvailable;
	case CURLE_OPERATION_TIMEDOUT:
		return HttpRequestTimedOut;
	default:
		return HttpInternalClientError;
	}
}
