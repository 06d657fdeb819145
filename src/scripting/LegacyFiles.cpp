// The legacy table's screenshots and script downloads.
#include "scripting/LegacyFunctions.h"

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "common/Format.h"
#include "common/Singleton.h"
#include "common/ImageEncoding.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/renderer/Renderer.h"
#include "interface/ConfirmPrompt.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "scripting/LuaScriptInterface.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using scripting::OptInt;
using scripting::OptString;

namespace
{

// Pads to six digits, so 7 gives "screenshot_000007.png". A longer number widens the name, and
// even the longest int fits in the 32 bytes.
std::string ScreenshotName(int number)
{
	char name[32];
	std::snprintf(name, sizeof name, "screenshot_%06d.png", number);
	return name;
}

// An author or file name becomes part of a path in the "Lua" folder: it may not leave the
// folder or carry bytes that a file name should not hold.
bool UsableInFileName(const std::string& text)
{
	// Two dots are refused anywhere, so "a..b" fails as well as "..".
	if (text.find("..") != std::string::npos)
		return false;
	// Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, pass; as negative chars they
	// would count as below 0x20.
	for (unsigned char c : text)
		if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
			return false;
	return true;
}

// Lets a unique_ptr release the HTTP body with free, which a buffer from the C-style call needs
// instead of delete.
struct FreeDeleter
{
	void operator()(char* data) const { std::free(data); }
};

} // namespace

namespace legacy
{

int Screenshot(lua_State* L)
{
	// Counts every call of the run; a number whose file exists already is passed over.
	static int counter = 0;
	bool full = OptInt(L, 1, 0) != 0;
	LuaHostState& host = CurrentHost();
	std::unique_ptr<PixelBuffer> picture;
	if (full && host.graphics)
		picture.reset(host.graphics->CopyScreen());
	else if (!full && host.renderer)
		picture.reset(host.renderer->CopySimulationArea());
	// The number is used up even when there turns out to be no picture. With files 000000 and
	// 000001 present, the first call of a run settles on 000002.
	std::string name = ScreenshotName(counter++);
	while (Client::FileExists(name))
		name = ScreenshotName(counter++);
	if (!picture)
	{
		HostLog(0, "Screenshot failed: there is no picture to take");
		return 0;
	}
	auto png = EncodePng(picture->width, picture->height, picture->pixels);
	// A failed encoding or write is only logged, so the calling script carries on.
	if (!png || !Client::WriteFile(*png, name))
		HostLog(0, "Screenshot failed: could not write " + name);
	return 0;
}

int GetScript(lua_State* L)
{
	std::string author = OptString(L, 1, "");
	std::string fileName = OptString(L, 2, "");
	bool run = OptInt(L, 3, 0) != 0;
	if (author.empty() || fileName.empty())
		return 0;
	// Checked before the user is asked or anything is fetched, since both names go unencoded into
	// the file's path below.
	if (!UsableInFileName(author) || !UsableInFileName(fileName))
		return luaL_error(L, "Invalid author or file name");
	std::string message = fileName;
	if (run)
		message += "\nThe script runs as soon as it is installed.";
	if (!ConfirmPrompt::Blocking("Do you want to install script?", message, "Install"))
		return 0;

	std::string url = Singleton<Client>::Instance().GetServiceAddresses().service + "/GetScript.api?Author=" +
	                  format::UrlEncode(author) + "&Filename=" + format::UrlEncode(fileName);
	int status = 0;
	int length = 0;
	std::unique_ptr<char, FreeDeleter> body(HttpGet(url.c_str(), &status, &length));
	// Tested before the status, so an error reply with no body is reported as missing data, not by
	// its status text.
	if (!body || length <= 0)
		return luaL_error(L, "Server did not return data.");
	if (status != 200)
		return luaL_error(L, "%s", HttpStatusText(status));

	// Author "ann" and file "clock" give "Lua/ann_clock.lua".
	std::string path = "Lua/" + author + "_" + fileName + ".lua";
	Client::MakeDirectory("Lua");
	// Declining leaves the existing file as it was and also skips the run, even when the caller
	// asked for one.
	if (Client::FileExists(path) && !ConfirmPrompt::Blocking("File already exists, overwrite?", path, "Overwrite"))
		return 0;
	std::vector<unsigned char> bytes(body.get(), body.get() + length);
	body.reset();
	if (!Client::WriteFile(bytes, path))
		return luaL_error(L, "Unable to write to file");
	if (!run)
		return 0;
	int top = lua_gettop(L);
	// A load failure skips the call; either way the error message is left on the stack for
	// LogLuaError. An error in the new script is logged and does not spread to the caller.
	if (luaL_loadfile(L, path.c_str()) || lua_pcall(L, 0, LUA_MULTRET, 0))
		LogLuaError(L);
	// Drops whatever the script returned, as LUA_MULTRET keeps all its results.
	lua_settop(L, top);
	return 0;
}

} // namespace legacy
