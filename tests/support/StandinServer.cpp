#include "support/StandinServer.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child
// inherits the test's environment.
extern char** environ;

namespace standin
{

namespace
{

// The child's answers never take long; a silent child for this long has hung or died.
constexpr int ANSWER_TIMEOUT_MS = 20000;

// Turns each three bytes into four digits of six bits; "Man" gives "TWFu". Used for bodies, which
// may hold any byte and could not stand in JSON as they are.
std::string Base64(const std::string& bytes)
{
	static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::string text;
	size_t i = 0;
	// Written as i + 2 < size because size - 2 would wrap round for strings shorter than two
	// bytes.
	for (; i + 2 < bytes.size(); i += 3)
	{
		// The casts keep bytes from 0x80 up from being sign-extended, which would set bits
		// belonging to the other bytes.
		unsigned value = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
		                 static_cast<unsigned char>(bytes[i + 2]);
		text += {digits[value >> 18], digits[(value >> 12) & 63], digits[(value >> 6) & 63], digits[value & 63]};
	}
	if (i + 1 == bytes.size())
	{
		// One byte left over fills two digits, the second padded with zero bits: "M" gives "TQ==".
		unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
		text += {digits[value >> 18], digits[(value >> 12) & 63], '=', '='};
	}
	else if (i + 2 == bytes.size())
	{
		// Two bytes left over fill three digits: "Ma" gives "TWE=".
		unsigned value = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
		text += {digits[value >> 18], digits[(value >> 12) & 63], digits[(value >> 6) & 63], '='};
	}
	return text;
}

// A JSON string of the bytes; bytes from 0x80 up become the code points U+0080..U+00FF, which
// the server turns back into those bytes.
std::string Quote(const std::string& text)
{
	std::string json = "\"";
	for (unsigned char c : text)
	{
		if (c == '"' || c == '\\')
			json += {'\\', static_cast<char>(c)};
		else if (c < 0x20 || c >= 0x7f)
		{
			// Six characters and the terminator, so seven of the eight are used.
			char escape[8];
			std::snprintf(escape, sizeof(escape), "\\u%04x", c);
			json += escape;
		}
		else
			json += static_cast<char>(c);
	}
	return json + "\"";
}

// Writes the status, the headers and one body source, and leaves out options that are not set, so
// the child applies its own defaults for them.
std::string ReplyJson(const Reply& reply)
{
	std::string json = "{\"status\":" + std::to_string(reply.status);
	if (!reply.reason.empty())
		json += ",\"reason\":" + Quote(reply.reason);
	json += ",\"headers\":[";
	// Pairs in an array rather than an object, so that order and repeated header names survive.
	for (size_t i = 0; i < reply.headers.size(); i++)
		json += (i ? ",[" : "[") + Quote(reply.headers[i].first) + "," + Quote(reply.headers[i].second) + "]";
	json += "]";
	// One body source is chosen: fill wins over the image, and the image over the body bytes. A
	// fill of 0 counts as not set.
	if (reply.fill)
		json += ",\"fill\":" + std::to_string(reply.fill);
	else if (reply.qzi)
	{
		const QziImage& image = *reply.qzi;
		json += ",\"qzi\":{\"width\":" + std::to_string(image.width) + ",\"height\":" + std::to_string(image.height) +
		        ",\"colour\":";
		if (image.gradient)
			json += "\"gradient\"}";
		else
			json += "[" + std::to_string(image.red) + "," + std::to_string(image.green) + "," +
			        std::to_string(image.blue) + "]}";
	}
	else
		json += ",\"body_base64\":\"" + Base64(reply.body) + "\"";
	if (reply.noLength)
		json += ",\"no_length\":true";
	if (reply.chunked)
		json += ",\"chunked\":true,\"chunk_size\":" + std::to_string(reply.chunkSize);
	if (!reply.raw.empty())
		json += ",\"raw_base64\":\"" + Base64(reply.raw) + "\"";
	if (reply.delay > 0)
		json += ",\"delay\":" + std::to_string(reply.delay);
	if (reply.byteDelay > 0)
		json += ",\"byte_delay\":" + std::to_string(reply.byteDelay);
	// Zero is a real value here, unlike for the delays above; a negative value means the option is
	// off.
	if (reply.closeAfter >= 0)
		json += ",\"close_after\":" + std::to_string(reply.closeAfter);
	if (reply.pauseAfter >= 0)
		json += ",\"pause_after\":" + std::to_string(reply.pauseAfter) + ",\"pause\":" + std::to_string(reply.pause);
	if (reply.skipBody)
		json += ",\"skip_body\":true";
	if (!reply.hold.empty())
		json += ",\"hold\":" + Quote(reply.hold);
	if (reply.close)
		json += ",\"close\":true";
	return json + "}";
}

// Header names compare without regard to case. The sizes are compared first, so that a name does
// not match a longer one it begins.
bool IsNoCase(const std::string& a, const std::string& b)
{
	return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

} // namespace

// Like the setters below, changes this reply and returns it, so calls chain, as in
// reply.Status(404).Close().
Reply& Reply::Status(int code)
{
	status = code;
	return *this;
}

// Appends instead of replacing, so calling it twice with one name gives two header lines.
Reply& Reply::Header(const std::string& name, const std::string& value)
{
	headers.emplace_back(name, value);
	return *this;
}

Reply& Reply::Headers(const HeaderList& list)
{
	headers.insert(headers.end(), list.begin(), list.end());
	return *this;
}

// Has no effect on the JSON when a fill or an image is also set.
Reply& Reply::Body(const std::string& bytes)
{
	body = bytes;
	return *this;
}

// Only the count goes to the child, so a very large body does not make the command itself large.
Reply& Reply::Fill(size_t count)
{
	fill = count;
	return *this;
}

Reply& Reply::Qzi(const QziImage& image)
{
	qzi = image;
	return *this;
}

Reply& Reply::NoLength()
{
	noLength = true;
	return *this;
}

Reply& Reply::Chunked(size_t size)
{
	chunked = true;
	chunkSize = size;
	return *this;
}

Reply& Reply::Raw(const std::string& bytes)
{
	raw = bytes;
	return *this;
}

Reply& Reply::Delay(double seconds)
{
	delay = seconds;
	return *this;
}

Reply& Reply::ByteDelay(double seconds)
{
	byteDelay = seconds;
	return *this;
}

Reply& Reply::CloseAfter(long bytes)
{
	closeAfter = bytes;
	return *this;
}

// The pause is sent only when bytes is zero or more; with a negative count the seconds are
// dropped.
Reply& Reply::PauseAfter(long bytes, double seconds)
{
	pauseAfter = bytes;
	pause = seconds;
	return *this;
}

Reply& Reply::SkipBody()
{
	skipBody = true;
	return *this;
}

// The name is the one a later Server::Release must give.
Reply& Reply::Hold(const std::string& name)
{
	hold = name;
	return *this;
}

Reply& Reply::Close()
{
	close = true;
	return *this;
}

// Interpreter and script come from macros set by the build. The constructor adds its own options
// to this list.
std::vector<std::string> StandaloneCommand()
{
	return {QUARZEL_PYTHON, QUARZEL_STANDIN_SCRIPT};
}

std::string CannedServiceRoutes()
{
	return QUARZEL_STANDIN_CANNED_ROUTES;
}

// Byte i is i modulo 256, so 300 bytes run from 0 to 255 and then from 0 to 43. A lost or shifted
// byte therefore shows when compared.
std::string FillPattern(size_t count)
{
	std::string bytes(count, '\0');
	for (size_t i = 0; i < count; i++)
		bytes[i] = static_cast<char>(i % 256);
	return bytes;
}

// Returns the first match. An absent header and an empty one both give an empty string; HasHeader
// tells them apart.
std::string Request::Header(const std::string& name) const
{
	for (const auto& [key, value] : headers)
	{
		if (IsNoCase(key, name))
			return value;
	}
	return "";
}

bool Request::HasHeader(const std::string& name) const
{
	for (const auto& header : headers)
	{
		if (IsNoCase(header.first, name))
			return true;
	}
	return false;
}

// Reads from the child with a deadline, so that a broken child fails the test instead of
// hanging it.
class Server::Reader
{
public:
	// Borrows the descriptor; Server closes it.
	explicit Reader(int fd) : fd(fd) {}

	// Serves from the buffer and waits only when that is used up, so the deadline applies to each
	// wait and not to a whole answer.
	char Byte()
	{
		if (position == buffered.size())
		{
			pollfd wait{fd, POLLIN, 0};
			if (poll(&wait, 1, ANSWER_TIMEOUT_MS) <= 0)
				throw std::runtime_error("stand-in server: no answer");
			char chunk[65536];
			// A result of 0 means the child has closed its end.
			ssize_t got = recv(fd, chunk, sizeof(chunk), 0);
			if (got <= 0)
				throw std::runtime_error("stand-in server: the child ended");
			buffered.assign(chunk, static_cast<size_t>(got));
			position = 0;
		}
		return buffered[position++];
	}

	std::string Line()
	{
		std::string line;
		for (char c = Byte(); c != '\n'; c = Byte())
			line += c;
		return line;
	}

	// Reads by count, not up to a delimiter, so a value may hold newlines and zero bytes.
	std::string Bytes(size_t count)
	{
		std::string bytes;
		bytes.reserve(count);
		while (bytes.size() < count)
			bytes += Byte();
		return bytes;
	}

private:
	int fd;
	std::string buffered;
	size_t position = 0;
};

Server::Server(Options options) : tls(options.tls)
{
	int ends[2];
	// Close-on-exec keeps the child from inheriting the parent's end, which would stop it from
	// ever seeing its input end. The copies made by dup2 below do not carry the flag.
	if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
		throw std::runtime_error("stand-in server: no socket pair");
	std::vector<std::string> arguments = StandaloneCommand();
	arguments.push_back("--control");
	if (tls)
	{
		// mkdtemp replaces the Xs in place, so the string must be writable and holds the real name
		// afterwards.
		std::string pattern = (std::filesystem::temp_directory_path() / "quarzel-standin-XXXXXX").string();
		if (!mkdtemp(pattern.data()))
			throw std::runtime_error("stand-in server: no temporary folder");
		directory = pattern;
		certificateFile = directory + "/cert.pem";
		arguments.insert(arguments.end(), {"--tls-dir", directory});
	}
	// The pointers lead into the strings of arguments, which must not change from here until the
	// spawn.
	std::vector<char*> argv;
	for (std::string& argument : arguments)
		argv.push_back(argument.data());
	argv.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	// One socket serves as the child's standard input and output; its error output stays that of
	// the test.
	posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
	posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
	int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	// With the parent's copy closed, a dead child shows up as end of stream at once instead of
	// after the timeout.
	close(ends[1]);
	if (spawned != 0)
	{
		close(ends[0]);
		throw std::runtime_error("stand-in server: cannot start " + arguments[0]);
	}
	channel = ends[0];
	reader = std::make_unique<Reader>(channel);
	try
	{
		// The child speaks first: its line "port N" tells that it has started and where it
		// listens.
		std::string line = reader->Line();
		if (std::sscanf(line.c_str(), "port %d", &port) != 1)
			throw std::runtime_error("stand-in server: unexpected first line " + line);
	}
	catch (...)
	{
		// A constructor that throws gets no destructor call, so the child and the folder must be
		// released here.
		Stop();
		throw;
	}
}

Server::~Server()
{
	Stop();
}

// Asks the child to quit, then closes the channel, then reaps the process and removes the folder.
// Channel and child are reset to -1, so a second call skips those steps.
void Server::Stop()
{
	if (channel >= 0)
	{
		try
		{
			// Failure is ignored: the child may already be gone, and this also runs from the
			// destructor, which must not throw.
			Command("{\"op\":\"quit\"}");
		}
		catch (const std::exception&)
		{
		}
		close(channel);
		channel = -1;
	}
	if (child > 0)
	{
		// The child stops once its standard input ends; give it a moment, then make sure.
		int status = 0;
		// Waits up to 500 times 10 ms, about five seconds.
		for (int wait = 0; wait < 500 && waitpid(child, &status, WNOHANG) == 0; wait++)
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		// If the loop has already reaped the child, this call returns -1 rather than 0, so only a
		// process still running is killed.
		if (waitpid(child, &status, WNOHANG) == 0)
		{
			kill(child, SIGKILL);
			waitpid(child, &status, 0);
		}
		child = -1;
	}
	if (!directory.empty())
	{
		std::error_code ignored;
		std::filesystem::remove_all(directory, ignored);
	}
}

// The path is appended as it is and must bring its own leading slash.
std::string Server::Url(const std::string& path) const
{
	return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + path;
}

// Sends one line and collects the answer, a run of records each made of a key, a space, the
// value's length, a newline, the value and another newline. "path 6", a newline and "/hello" give
// the pair path and /hello. The json must not contain a raw newline.
std::vector<std::pair<std::string, std::string>> Server::Command(const std::string& json)
{
	std::string line = json + "\n";
	for (size_t sent = 0; sent < line.size();)
	{
		// MSG_NOSIGNAL turns a dead child into an error here instead of a SIGPIPE that would end
		// the test program. A send may also take only part of the line, hence the loop.
		ssize_t wrote = send(channel, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
		if (wrote < 0 && errno == EINTR)
			continue;
		if (wrote <= 0)
			throw std::runtime_error("stand-in server: the child ended");
		sent += static_cast<size_t>(wrote);
	}
	std::vector<std::pair<std::string, std::string>> records;
	for (;;)
	{
		std::string header = reader->Line();
		size_t space = header.find(' ');
		if (space == std::string::npos)
			throw std::runtime_error("stand-in server: broken answer " + header);
		std::string key = header.substr(0, space);
		std::string value = reader->Bytes(std::strtoul(header.c_str() + space + 1, nullptr, 10));
		// Skips the newline after the value; leaving it would make the next header line come out
		// empty.
		reader->Byte();
		if (key == "done")
			return records;
		if (key == "error")
			throw std::runtime_error("stand-in server: " + value);
		records.emplace_back(key, value);
	}
}

// The match kind picks the key: a pattern goes under "pattern", the other two under "path", with a
// flag added for a prefix.
void Server::AddRoute(const std::string& method, const std::string& path, Match match,
                      const std::vector<Reply>& replies)
{
	std::string json = "{\"op\":\"route\",\"method\":" + Quote(method) + "," +
	                   (match == Match::Pattern ? "\"pattern\":" : "\"path\":") + Quote(path);
	if (match == Match::Prefix)
		json += ",\"prefix\":true";
	json += ",\"replies\":[";
	for (size_t i = 0; i < replies.size(); i++)
		json += (i ? "," : "") + ReplyJson(replies[i]);
	Command(json + "]}");
}

void Server::Route(const std::string& method, const std::string& path, const Reply& reply)
{
	AddRoute(method, path, Match::Exact, {reply});
}

void Server::Route(const std::string& method, const std::string& path, const std::vector<Reply>& replies)
{
	AddRoute(method, path, Match::Exact, replies);
}

void Server::RoutePrefix(const std::string& method, const std::string& prefix, const Reply& reply)
{
	AddRoute(method, prefix, Match::Prefix, {reply});
}

void Server::RoutePattern(const std::string& method, const std::string& pattern, const Reply& reply)
{
	AddRoute(method, pattern, Match::Pattern, {reply});
}

void Server::LoadRoutes(const std::string& file)
{
	Command("{\"op\":\"load\",\"file\":" + Quote(file) + "}");
}

void Server::Release(const std::string& hold)
{
	Command("{\"op\":\"release\",\"name\":" + Quote(hold) + "}");
}

void Server::Clear()
{
	Command("{\"op\":\"clear\"}");
}

// Rebuilds nested requests from the flat list of records. "request" opens a new one, and the
// records that follow belong to the last one opened; keys not listed are ignored.
std::vector<Request> Server::Requests()
{
	std::vector<Request> requests;
	// A header arrives as two records, so the name is kept until its value comes.
	std::string headerName;
	for (auto& [key, value] : Command("{\"op\":\"requests\"}"))
	{
		if (key == "request")
			requests.emplace_back();
		else if (requests.empty() || key == "end")
			continue;
		Request& request = requests.back();
		if (key == "connection")
			request.connection = std::atoi(value.c_str());
		else if (key == "method")
			request.method = value;
		else if (key == "target")
			request.target = value;
		else if (key == "path")
			request.path = value;
		else if (key == "query")
			request.query = value;
		else if (key == "version")
			request.version = value;
		else if (key == "head")
			request.head = value;
		else if (key == "body")
			request.body = value;
		else if (key == "header.name")
			headerName = value;
		else if (key == "header.value")
			request.headers.emplace_back(headerName, value);
		else if (key == "part")
			request.parts.emplace_back();
		else if (key == "part.name" && !request.parts.empty())
			request.parts.back().name = value;
		else if (key == "part.filename" && !request.parts.empty())
		{
			// Set apart from the name itself, so that an empty filename differs from none.
			request.parts.back().hasFilename = true;
			request.parts.back().filename = value;
		}
		else if (key == "part.headers" && !request.parts.empty())
			request.parts.back().headers = value;
		else if (key == "part.body" && !request.parts.empty())
			request.parts.back().body = value;
	}
	return requests;
}

// Asks again every 10 ms until enough requests have arrived. When time runs out it returns what
// there is, without an error, so the caller must check the size. It asks at least once, even with
// zero seconds.
std::vector<Request> Server::WaitForRequests(size_t count, double seconds)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
	for (;;)
	{
		std::vector<Request> requests = Requests();
		if (requests.size() >= count || std::chrono::steady_clock::now() > deadline)
			return requests;
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
}

} // namespace standin
