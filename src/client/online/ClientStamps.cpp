// The stamps: the list file "stamps/stamps.def" (ids of 10 bytes back to back, newest first,
// then one zero byte), one save file per stamp, and the operations of the game screen and the
// stamp browser on them.

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/online/Client.h"
#include "common/FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <iostream>

namespace
{

std::string FormatStampID(int64_t second, int count)
{
	char text[16];
	std::snprintf(text, sizeof(text), "%08x%02x", static_cast<unsigned>(static_cast<uint32_t>(second)),
	              static_cast<unsigned>(count));
	return text;
}

} // namespace

bool Client::IsStampID(const std::string& text)
{
	return text.size() == StampIDLength &&
	       std::all_of(text.begin(), text.end(),
	                   [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Client::StampPath(const std::string& stampID)
{
	return std::string(StampsFolder) + "/" + stampID + ".stm";
}

void Client::SetStampClock(std::function<int64_t()> clock)
{
	stampClock = std::move(clock);
}

void Client::LoadStamps()
{
	stampIDs.clear();
	std::vector<unsigned char> data = ReadFile(StampsListFile);
	for (size_t at = 0; at < data.size() && data[at] != 0; at += StampIDLength)
	{
		size_t end = std::min(at + StampIDLength, data.size());
		std::string record(data.begin() + at, std::find(data.begin() + at, data.begin() + end, 0));
		if (!IsStampID(record))
		{
			// What follows a damaged record cannot be trusted to be aligned on ids either.
			std::cerr << "Client: " << StampsListFile << " is damaged after " << stampIDs.size()
			          << " stamps; the rest of it is left out" << std::endl;
			break;
		}
		stampIDs.push_back(record);
	}
}

void Client::WriteStamps()
{
	MakeDirectory(StampsFolder);
	std::vector<unsigned char> data;
	data.reserve(stampIDs.size() * StampIDLength + 1);
	for (const std::string& stampID : stampIDs)
		data.insert(data.end(), stampID.begin(), stampID.begin() + StampIDLength);
	data.push_back(0);
	WriteFileAtomically(StampsListFile, data);
}

bool Client::StampIDTaken(const std::string& stampID) const
{
	return std::find(stampIDs.begin(), stampIDs.end(), stampID) != stampIDs.end() || FileExists(StampPath(stampID));
}

std::string Client::AddStamp(GameSave* save)
{
	if (!save)
		return "";
	std::vector<unsigned char> data;
	try
	{
		data = save->Serialise();
	}
	catch (const std::exception& error)
	{
		std::cerr << "Client: Cannot write the stamp: " << error.what() << std::endl;
		return "";
	}
	if (data.empty())
	{
		std::cerr << "Client: Cannot write the stamp" << std::endl;
		return "";
	}

	// The counter restarts every run and the clock may go back, so an id is taken only when no
	// listed stamp and no stamp file has it; past 255 stamps in a second the next second's ids
	// are used, since the list file holds exactly 10 characters an id.
	int64_t now = stampClock();
	int64_t second = now;
	int count = 0;
	if (now <= lastStampTime)
	{
		second = lastStampTime;
		count = lastStampCount + 1;
	}
	std::string stampID;
	for (;; count++)
	{
		if (count > 0xff)
		{
			second++;
			count = 0;
		}
		stampID = FormatStampID(second, count);
		if (!StampIDTaken(stampID))
			break;
	}
	lastStampTime = second;
	lastStampCount = count;

	MakeDirectory(StampsFolder);
	std::string problem;
	if (!WriteFileAtomically(StampPath(stampID), data, &problem))
	{
		std::cerr << "Client: Cannot write the stamp: " << problem << std::endl;
		return "";
	}
	stampIDs.insert(stampIDs.begin(), stampID);
	WriteStamps();
	return stampID;
}

std::unique_ptr<SaveFile> Client::GetStamp(const std::string& stampID) const
{
	if (!IsStampID(stampID) || !FileExists(StampPath(stampID)))
		return nullptr;
	auto stamp = std::make_unique<SaveFile>(stampID);
	try
	{
		stamp->SetGameSave(new GameSave(ReadFile(StampPath(stampID))));
	}
	catch (const std::exception& error)
	{
		std::cerr << "Client: Invalid stamp file, " << stampID << " " << error.what() << std::endl;
		stamp->SetReadError(error.what());
	}
	return stamp;
}

std::vector<std::string> Client::GetStamps(int start, int count) const
{
	int64_t size = static_cast<int64_t>(stampIDs.size());
	if (start < 0 || count <= 0 || start >= size)
		return {};
	int64_t stop = std::min<int64_t>(size, int64_t(start) + count);
	return std::vector<std::string>(stampIDs.begin() + start, stampIDs.begin() + stop);
}

int Client::GetStampsCount() const
{
	return static_cast<int>(stampIDs.size());
}

bool Client::DeleteStamp(const std::string& stampID)
{
	bool deleted = true;
	auto found = std::find(stampIDs.begin(), stampIDs.end(), stampID);
	if (found != stampIDs.end())
	{
		// A file that is gone already counts as deleted; one that stays keeps its entry, so the
		// list never hides a stamp that is still there.
		deleted = std::remove(StampPath(stampID).c_str()) == 0 || errno == ENOENT;
		if (deleted)
			stampIDs.erase(found);
	}
	WriteStamps();
	return deleted;
}

void Client::MoveStampToFront(const std::string& stampID)
{
	auto found = std::find(stampIDs.begin(), stampIDs.end(), stampID);
	if (found != stampIDs.end())
		stampIDs.erase(found);
	if (IsStampID(stampID))
		stampIDs.insert(stampIDs.begin(), stampID);
	WriteStamps();
}

void Client::RescanStamps()
{
	DIR* folder = opendir(StampsFolder);
	if (!folder)
		return;
	stampIDs.clear();
	while (dirent* entry = readdir(folder))
	{
		std::string name = entry->d_name;
		// Only "<id>.stm": a name of 14 characters with ".stm" in it whose first 10 are an id.
		if (name.size() == StampIDLength + 4 && name.find(".stm") != std::string::npos &&
		    IsStampID(name.substr(0, StampIDLength)))
			stampIDs.insert(stampIDs.begin(), name.substr(0, StampIDLength));
	}
	closedir(folder);
	WriteStamps();
}
