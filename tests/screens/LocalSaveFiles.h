#pragma once
// What the tests of the local save screens share: small saves that can be told apart, save
// files written as the program writes them, and waiting, with the main loop's steps, until
// something has happened.

#include "client/GameSave.h"
#include "client/online/ThumbnailBroker.h"
#include "common/TemporaryFolder.h"
#include "interface/Button.h"
#include "interface/Label.h"
#include "interface/Window.h"
#include "interface/WindowParts.h"
#include "simulation/ElementNumbers.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// A save of 8 by 8 cells with one particle of the element at (x, 10).
inline std::unique_ptr<GameSave> SmallSave(int type = PT_DUST, int x = 10)
{
	auto save = std::make_unique<GameSave>(8, 8);
	Particle part{};
	part.type = type;
	part.x = static_cast<float>(x);
	part.y = 10;
	part.temp = 295.15f;
	*save << part;
	return save;
}

// A save of the whole world, 612 by 384 pixels, with a band of sand over a pool of water, for
// pictures of the world's proportions.
inline std::unique_ptr<GameSave> WholeWorldSave()
{
	auto save = std::make_unique<GameSave>(153, 96);
	for (int y = 200; y < 380; y++)
		for (int x = 100; x < 500; x += 2)
		{
			Particle part{};
			part.type = y < 260 ? PT_SAND : PT_WATR;
			part.x = static_cast<float>(x + (y & 1));
			part.y = static_cast<float>(y);
			part.temp = 295.15f;
			*save << part;
		}
	return save;
}

inline std::vector<unsigned char> SaveBytes(int type = PT_DUST, int x = 10)
{
	return SmallSave(type, x)->Serialise();
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
	WriteText(path, std::string(bytes.begin(), bytes.end()));
}

// The element and position of a save file's one particle; (0, 0) when it is no such save.
inline std::pair<int, int> SavedParticle(const std::string& path)
{
	std::string text = FileText(path);
	try
	{
		GameSave save(reinterpret_cast<const unsigned char*>(text.data()), text.size());
		if (save.particlesCount != 1)
			return {0, 0};
		return {save.particles[0].type, static_cast<int>(save.particles[0].x)};
	}
	catch (const ParseException&)
	{
		return {0, 0};
	}
}

inline int FolderEntries(const std::string& folder)
{
	int count = 0;
	std::error_code ignored;
	for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder, ignored))
		count++;
	return count;
}

// Runs the step (a pass of the main loop) until the condition holds, for at most ten seconds.
inline bool RunUntil(const std::function<bool()>& condition, const std::function<void()>& step)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!condition())
	{
		if (std::chrono::steady_clock::now() > end)
			return false;
		step();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}

// Hands finished thumbnails out, as the Client's tick does.
inline void FlushThumbnails()
{
	Singleton<ThumbnailBroker>::Instance().FlushThumbQueue();
}

// The texts of a window's labels (text boxes among them) and buttons, in the order they were
// added, each followed by "|": what a person reads on a dialogue.
inline std::string WindowText(ui::Window* window)
{
	std::string text;
	if (!window)
		return text;
	for (ui::Component* c : Parts<ui::Component>(window))
	{
		if (auto* label = dynamic_cast<ui::Label*>(c))
			text += label->GetText() + "|";
		else if (auto* button = dynamic_cast<ui::Button*>(c))
			text += button->GetText() + "|";
	}
	return text;
}
