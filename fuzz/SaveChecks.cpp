#include "SaveChecks.h"

#include "client/GameSave.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

// Reads our own output, which must never be refused, and writes it again.
std::vector<unsigned char> Rewrite(const std::vector<unsigned char>& file)
{
	try
	{
		GameSave save(file.data(), file.size());
		std::vector<unsigned char> written = save.Serialise();
		if (written.empty())
			std::abort();
		return written;
	}
	catch (const ParseException&)
	{
		std::abort();
	}
}

} // namespace

void CheckSaveFile(const uint8_t* data, size_t size)
{
	std::unique_ptr<GameSave> save;
	try
	{
		save = std::make_unique<GameSave>(data, size);
	}
	catch (const ParseException&)
	{
		return; // refused cleanly: that is all bad input may do
	}

	std::vector<unsigned char> first = save->Serialise();
	if (first.empty())
		std::abort(); // a save that was read always lies within its own area
	std::vector<unsigned char> second = Rewrite(first);
	if (Rewrite(second) != second)
		std::abort();

	save->Transform(Mat2New(0, -1, 1, 0), Vec2New(0, 0));
	if (save->Serialise().empty())
		std::abort();
}
