// A helper of the save screens' end-to-end test, which checks what the program wrote with the
// program's own readers and prepares what a person would have made before:
//
//   save_file_checker read FILE          prints the save's particle count, its element numbers
//                                        and its paused flag as one line of JSON; status 1 when
//                                        the file is no save
//   save_file_checker stamps FOLDER N    makes N stamps in FOLDER/stamps, stamp i a block of
//                                        metal 40 + 20 i by 30 pixels, through the Client,
//                                        oldest first, and prints their ids newest first
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/online/Client.h"
#include "common/Singleton.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

int Read(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
	try
	{
		GameSave save(std::move(data));
		save.Expand();
		std::map<int, int> types;
		for (int i = 0; i < save.particlesCount; ++i)
			types[save.particles[i].type]++;
		std::cout << "{\"particles\": " << save.particlesCount << ", \"paused\": " << (save.paused ? "true" : "false")
		          << ", \"types\": {";
		const char* separator = "";
		for (auto [type, count] : types)
		{
			std::cout << separator << "\"" << type << "\": " << count;
			separator = ", ";
		}
		std::cout << "}}" << std::endl;
		return 0;
	}
	catch (const ParseException& error)
	{
		std::cerr << path << ": " << error.what() << std::endl;
		return 1;
	}
}

int MakeStamps(const std::string& folder, int count)
{
	std::filesystem::current_path(folder);
	Client& client = Singleton<Client>::Instance();
	client.LoadStamps();
	for (int i = 0; i < count; ++i)
	{
		auto sim = std::make_unique<Simulation>();
		const int width = 40 + 20 * i;
		for (int y = 100; y < 130; ++y)
			for (int x = 100; x < 100 + width; ++x)
				sim->CreateParticle(-1, x, y, PT_METL);
		std::unique_ptr<GameSave> save = sim->SaveArea(100, 100, 100 + width - 1, 129);
		if (client.AddStamp(save.get()).empty())
			return 1;
	}
	for (const std::string& id : client.GetStamps(0, count))
		std::cout << id << std::endl;
	return 0;
}

} // namespace

int main(int argc, char* argv[])
{
	std::vector<std::string> arguments(argv + 1, argv + argc);
	if (arguments.size() == 2 && arguments[0] == "read")
		return Read(arguments[1]);
	if (arguments.size() == 3 && arguments[0] == "stamps")
		return MakeStamps(arguments[1], std::stoi(arguments[2]));
	std::cerr << "usage: save_file_checker read FILE | stamps FOLDER COUNT" << std::endl;
	return 2;
}
