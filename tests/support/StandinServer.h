#pragma once
// The loopback stand-in of the online service, for tests in this process: it starts
// tests/support/standin_server.py as a child process on 127.0.0.1 and a free port, scripts
// its replies per method and path, and reads back every request it received. The child ends
// with the object (and on its own when this process dies, as its standard input closes).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace standin
{

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// A thumbnail the stand-in makes in the service's QZi format: width by height pixels of one
// colour, or a gradient (red growing to the right, green downwards, blue 128).
struct QziImage
{
	int width = 153;
	int height = 96;
	unsigned char red = 128, green = 128, blue = 128;
	bool gradient = false;
};

// One scripted reply; the members mirror the reply members of standin_server.py. Built with
// the setters: Reply().Status(404).Body("missing").
struct Reply
{
	int status = 200;
	std::string reason;          // empty: the usual text of the status
	HeaderList headers;          // sent in order, before the length or chunked header
	std::string body;            // bytes
	size_t fill = 0;             // when not 0: a body of this many bytes 0, 1, ..., 255, 0, ...
	std::optional<QziImage> qzi; // when set: that image as the body
	bool noLength = false;       // no Content-Length: the body ends when the connection closes
	bool chunked = false;
	size_t chunkSize = 0; // 0: the whole body in one chunk
	std::string raw;      // when not empty: these bytes exactly, in place of a built reply
	double delay = 0;     // seconds before the first byte
	double byteDelay = 0; // seconds between single bytes
	long closeAfter = -1; // when not -1: only that many bytes, then the connection closes
	long pauseAfter = -1; // when not -1: that many bytes, a pause of `pause` seconds, the rest
	double pause = 0;
	bool skipBody = false; // answer without reading the request's body, then close
	std::string hold;      // when not empty: waits until Release names it
	bool close = false;    // close the connection after the reply

	Reply& Status(int code);
	Reply& Header(const std::string& name, const std::string& value);
	Reply& Headers(const HeaderList& list);
	Reply& Body(const std::string& bytes);
	Reply& Fill(size_t count);
	Reply& Qzi(const QziImage& image);
	Reply& NoLength();
	Reply& Chunked(size_t size = 0);
	Reply& Raw(const std::string& bytes);
	Reply& Delay(double seconds);
	Reply& ByteDelay(double seconds);
	Reply& CloseAfter(long bytes);
	Reply& PauseAfter(long bytes, double seconds);
	Reply& SkipBody();
	Reply& Hold(const std::string& name);
	Reply& Close();
};

// The program and first argument that run the stand-in on its own (python3 and the script);
// its options follow (see standin_server.py).
std::vector<std::string> StandaloneCommand();

// The routes file that answers every endpoint of the online service with plausible replies
// (tests/support/canned_service.json): a search of two saves, save 1234 with its record, data,
// comments and thumbnail, a sign-in as user 1001, and yes to every change.
std::string CannedServiceRoutes();

// The bytes a Reply with `fill` = count sends as its body.
std::string FillPattern(size_t count);

struct FormPart
{
	std::string name;
	bool hasFilename = false;
	std::string filename;
	std::string headers; // the part's raw header lines
	std::string body;
};

struct Request
{
	int connection = 0; // the same number for requests on one connection
	std::string method, target, path, query, version;
	HeaderList headers;
	std::string head; // the raw request line and headers, blank line included
	std::string body;
	std::vector<FormPart> parts;

	// The first header of the name, compared without regard to case; empty when absent.
	std::string Header(const std::string& name) const;
	bool HasHeader(const std::string& name) const;
};

struct Options
{
	bool tls = false; // serve https with a self-signed certificate for 127.0.0.1
};

class Server
{
public:
	explicit Server(Options options = {});
	~Server();
	Server(const Server&) = delete;
	Server& operator=(const Server&) = delete;

	int Port() const { return port; }
	// "http://127.0.0.1:<port>" (https with TLS) followed by the path.
	std::string Url(const std::string& path) const;
	// The PEM file of the self-signed certificate (TLS only).
	const std::string& CertificateFile() const { return certificateFile; }

	// Later routes win over earlier ones. `method` "*" matches any method.
	void Route(const std::string& method, const std::string& path, const Reply& reply);
	// Each request takes the next reply; the last repeats.
	void Route(const std::string& method, const std::string& path, const std::vector<Reply>& replies);
	// The same for every path that begins with the prefix.
	void RoutePrefix(const std::string& method, const std::string& prefix, const Reply& reply);
	// The same for every path that the regular expression (Python's) matches as a whole.
	void RoutePattern(const std::string& method, const std::string& pattern, const Reply& reply);
	// Adds every route of a routes file (see standin_server.py), such as CannedServiceRoutes().
	void LoadRoutes(const std::string& file);

	// Lets held replies of that name go, now and later.
	void Release(const std::string& hold);
	std::vector<Request> Requests();
	// Waits up to the time given until at least `count` requests arrived; returns them all.
	std::vector<Request> WaitForRequests(size_t count, double seconds = 10);
	// Forgets routes, requests and releases.
	void Clear();

private:
	class Reader;

	void Stop();
	std::vector<std::pair<std::string, std::string>> Command(const std::string& json);
	enum class Match
	{
		Exact,
		Prefix,
		Pattern
	};
	void AddRoute(const std::string& method, const std::string& path, Match match, const std::vector<Reply>& replies);

	pid_t child = -1;
	int channel = -1; // the child's standard input and output
	std::unique_ptr<Reader> reader;
	int port = 0;
	bool tls = false;
	std::string directory;
	std::string certificateFile;
};

} // namespace standin
