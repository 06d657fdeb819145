// Fuzz target for the console command language: any bytes as one console line, coloured and
// then run on a game model's Simulation, which is emptied after each line. load and quit reach
// a stand-in that only counts them. The promise: every line gives a result text, with no crash,
// no read out of bounds and no exception out of Command.

#include "game/GameModel.h"
#include "graphics/Graphics.h"
#include "scripting/QZLScriptInterface.h"
#include "simulation/Simulation.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

class CountingInterpreter : public QZLScriptInterface
{
public:
	using QZLScriptInterface::QZLScriptInterface;
	int opened = 0;
	int quits = 0;

protected:
	void OpenSave(int) override { ++opened; }
	void Quit() override { ++quits; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	// Built once and kept to the end of the process: a game model is costly to make.
	static Graphics* graphics = new Graphics;
	static GameModel* model = new GameModel(graphics);
	static CountingInterpreter* console = new CountingInterpreter(nullptr, model);

	std::string line(reinterpret_cast<const char*>(data), size);
	// Every word gains its two-byte escape and a space.
	std::size_t spaces = 0;
	for (char c : line)
		spaces += c == ' ';
	if (console->FormatCommand(line).size() != line.size() + 2 * spaces + 3)
		std::abort();
	// Every line has a word, so it ends in a value or an error; neither has an empty text.
	if (console->Command(line) != 0 || console->GetLastError().empty())
		std::abort();
	model->GetSimulation()->Clear();
	return 0;
}
