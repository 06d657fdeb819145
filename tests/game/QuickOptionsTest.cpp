/*
 * Checks the quick options that the game model builds: their number and order, what each one
 * switches, and who is told. A test builds the menu, fetches the options by position and calls
 * perform on them. The result is then read from the simulation or renderer itself, from the info
 * tip and from listeners that record each call. Because options are picked by index, a change of
 * their order affects every test here.
 */
#include "GameModelFixture.h"

#include "game/QuickOption.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

namespace
{

// Keeps each call in order, repeats included, so tests can check both how often and for which
// option a listener was told.
class CountingListener : public QuickOptionListener
{
public:
	void OnValueChanged(QuickOption* option) override { told.push_back(option); }
	std::vector<QuickOption*> told;
};

} // namespace

TEST_F(GameModelTest, SixQuickOptionsOnceHoweverOftenBuilt)
{
	Build();
	int consoles = 0;
	model->BuildQuickOptionMenu([&] { consoles++; });
	Observe();
	// The observer joined after the first build, so it must hear of this one once. The list has to
	// stay at six, not grow to twelve.
	model->BuildQuickOptionMenu([&] { consoles++; });
	EXPECT_EQ(observer.calls, Calls{"QuickOptions"});
	std::vector<QuickOption*> options = model->GetQuickOptions();
	ASSERT_EQ(options.size(), 6u);
	const char* icons[] = {"P", "G", "D", "N", "A", "C"};
	const char* descriptions[] = {"Sand effect",       "Draw gravity field", "Draw decorations",
	                              "Newtonian Gravity", "Ambient heat",       "Show Console"};
	for (int i = 0; i < 6; ++i)
	{
		EXPECT_EQ(options[i]->GetIcon(), icons[i]);
		EXPECT_EQ(options[i]->GetDescription(), descriptions[i]);
		EXPECT_EQ(options[i]->GetType(), QuickOption::Toggle);
	}
	// The console option only runs the callback and has no state to switch, so its toggle still
	// reads false afterwards.
	options[5]->perform();
	EXPECT_EQ(consoles, 1);
	EXPECT_FALSE(options[5]->GetToggle());
}

TEST_F(GameModelTest, EachQuickOptionTogglesItsSetting)
{
	Build();
	model->BuildQuickOptionMenu({});
	std::vector<QuickOption*> options = model->GetQuickOptions();
	Simulation* sim = model->GetSimulation();
	Renderer* renderer = model->GetRenderer();
	struct Case
	{
		int option;
		// Reads the setting at its source, so the option's own toggle is checked against something
		// independent.
		std::function<bool()> setting;
		// What the model tells the option's listeners itself; the view tells them once more
		// after every perform.
		std::size_t listenerCalls;
		// Null means that the option leaves the info tip empty, as the sand effect does.
		const char* tipOn;
		const char* tipOff;
	};
	const Case cases[] = {
	    {0, [&] { return sim->sandEffect != 0; }, 0, nullptr, nullptr},
	    {1, [&] { return renderer->gravityFieldEnabled; }, 0, "Gravity Grid: On", "Gravity Grid: Off"},
	    {2, [&] { return renderer->decorations != 0; }, 1, "Decorations Layer: On", "Decorations Layer: Off"},
	    {3, [&] { return sim->gravity->enabled; }, 0, "Newtonian Gravity: On", "Newtonian Gravity: Off"},
	    {4, [&] { return sim->ambientHeat != 0; }, 1, "Ambient Heat: On", "Ambient Heat: Off"},
	};
	// One listener per option, counting only what it hears of its own option.
	CountingListener listeners[5];
	for (const Case& c : cases)
		options[c.option]->AddListener(&listeners[c.option]);
	for (const Case& c : cases)
	{
		QuickOption* option = options[c.option];
		SCOPED_TRACE(option->GetDescription());
		// Two flips cover both directions and return the setting to where it began.
		for (int flip = 0; flip < 2; ++flip)
		{
			bool before = c.setting();
			EXPECT_EQ(option->GetToggle(), before);
			// The tip and the records are cleared before each flip, so what is found afterwards
			// comes from this perform alone.
			model->SetInfoTip("");
			for (CountingListener& listener : listeners)
				listener.told.clear();
			option->perform();
			EXPECT_EQ(c.setting(), !before);
			EXPECT_EQ(option->GetToggle(), !before);
			EXPECT_EQ(listeners[c.option].told.size(), c.listenerCalls);
			// The tip names the new state: if gravity was on before, "Newtonian Gravity: Off" is
			// expected.
			std::string tip = c.tipOn ? (before ? c.tipOff : c.tipOn) : "";
			EXPECT_EQ(model->GetInfoTip(), tip);
		}
	}
}

TEST_F(GameModelTest, EveryListenerOfEveryOptionIsUpdated)
{
	Build();
	model->BuildQuickOptionMenu({});
	std::vector<QuickOption*> options = model->GetQuickOptions();
	CountingListener first, second;
	options[0]->AddListener(&first);
	options[4]->AddListener(&first);
	options[4]->AddListener(&second);
	model->UpdateQuickOptions();
	// One listener on two options is told once for each, in the order of the options.
	EXPECT_EQ(first.told, (std::vector<QuickOption*>{options[0], options[4]}));
	EXPECT_EQ(second.told, std::vector<QuickOption*>{options[4]});
	// A new observer brings the options up to date too.
	first.told.clear();
	model->AddObserver(&observer);
	// The two calls come from options 0 and 4, where this listener is registered.
	EXPECT_EQ(first.told.size(), 2u);
}
