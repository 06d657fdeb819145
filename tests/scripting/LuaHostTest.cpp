// The Lua host: console commands, "autorun.lua", the key, mouse and step handlers, the
// watchdog, and the element behaviours and appearances it lends the Simulation.
#include "LuaHostFixture.h"

#include "graphics/renderer/Renderer.h"
#include "simulation/ElementNumbers.h"

#include <vector>

namespace
{

// status is what Command returns, 0 for success and 1 for failure. result is what GetLastError
// gives afterwards: the printed text after a success, the error message after a failure.
struct CommandCase
{
	const char* text;
	int status;
	const char* result;
};

} // namespace

TEST_F(LuaHostTest, CommandsGiveTheirStatusAndResultText)
{
	// A leading nil adds neither text nor separator to the result, and returned values do not
	// show. An error without a message, or with an empty one, falls back to "failed to execute";
	// error('') at its default level gets the position put in front, so its text is not empty and
	// is kept.
	const CommandCase cases[] = {
	    {"print(\"a\", 5)", 0, "a, 5"},
	    {"print(nil, true)", 0, "true"},
	    {"", 0, ""},
	    {"return 1, 2", 0, ""},
	    {"error()", 1, "failed to execute"},
	    {"error('', 0)", 1, "failed to execute"},
	    {"error('')", 1, "[string \"error('')\"]:1: "},
	    {"error('boom', 0)", 1, "boom"},
	    {"this is no Lua", 1, "[string \"this is no Lua\"]:1: '=' expected near 'is'"},
	    // The console language's lines.
	    {"!", 0, "0"},
	    {"!set type all dust", 0, "0"},
	    {"!create dust", 0, "Invalid conversion from Null to Point"},
	};
	// One host runs the rows in turn, so a result text left over from the row before would show:
	// the empty command follows "true" and must give an empty text.
	for (const CommandCase& c : cases)
	{
		EXPECT_EQ(host->Command(c.text), c.status) << c.text;
		EXPECT_EQ(host->GetLastError(), c.result) << c.text;
	}
	EXPECT_EQ(host->FormatCommand("!x"), "!\bgx ");
	EXPECT_EQ(host->FormatCommand("x = 1"), "x = 1");
	EXPECT_TRUE(observer.logLines.empty()) << "console output goes to the result, not the log";
	EXPECT_EQ(lua_gettop(host->GetLuaState()), 0) << "nothing is left on the stack";
}

TEST_F(LuaHostTest, PrintOutsideACommandWritesOneLogLinePerArgument)
{
	// debug.getinfo(1, 'f').func is the running function itself, so a function without a name can
	// unregister itself while the host is calling it. It runs from OnTick rather than from
	// Command, which is why its print has no result text to go to.
	Run("qzl.register_step(function() print('a', 'b') qzl.unregister_step(debug.getinfo(1, 'f').func) end)");
	host->OnTick();
	EXPECT_EQ(observer.logLines, (std::vector<std::string>{"a", "b"}));
}

TEST_F(LuaHostTest, AutorunRunsOnceWhenThereIsOne)
{
	host->Init();
	EXPECT_TRUE(observer.logLines.empty()) << "no autorun.lua, nothing at all";

	// ran is a global of the Lua state, so a file executed twice by one Init would leave 2 there.
	WriteText("autorun.lua", "ran = (ran or 0) + 1\nprint('autorun')\n");
	host->Init();
	EXPECT_EQ(Value("ran"), "1");
	EXPECT_EQ(observer.logLines, std::vector<std::string>{"autorun"});

	// The next Init must read the file anew. Level 0 keeps the position out of the message, so the
	// log line can be compared whole.
	WriteText("autorun.lua", "error('broken', 0)");
	host->Init();
	EXPECT_EQ(observer.logLines.back(), "broken");
}

TEST_F(LuaHostTest, KeyHandlersAnswerInOrderUntilOneReturnsFalse)
{
	// Nil, the number 5 and an error all let the next handler run; false ends the pass, so 'after'
	// is missing from calls. The second handler goes in through register_keyevent and still runs
	// in its turn, so both names fill one list.
	Run("calls = {}\n"
	    "qzl.register_keypress(function(c, k, m, e) calls[#calls + 1] = 'nil ' .. c .. ' ' .. k .. ' ' .. m .. ' ' .. e end)\n"
	    "qzl.register_keyevent(function() calls[#calls + 1] = 'number' return 5 end)\n"
	    "qzl.register_keypress(function() calls[#calls + 1] = 'error' error('handler failed', 0) end)\n"
	    "qzl.register_keypress(function() calls[#calls + 1] = 'false' return false end)\n"
	    "qzl.register_keypress(function() calls[#calls + 1] = 'after' end)\n");
	// A key press takes its modifiers from the platform: 0x0040 is the 64 in the result. The 122
	// before it is the code of 'z', and the 1 after it marks a press.
	platform.modifiers = 0x0040;
	EXPECT_FALSE(host->OnKeyPress('z', 'z', false, false, false)) << "the false answer took the key";
	EXPECT_EQ(Value("table.concat(calls, '|')"), "nil z 122 64 1|number|error|false");
	EXPECT_EQ(observer.logLines, std::vector<std::string>{"handler failed"});

	Run("calls = {}");
	// 0x100 + 'q' is 256 + 113 = 369, and its low byte 113 is 'q' again. The modifiers 257 are 256
	// + 1, from the two flags that are true; the platform's 64 plays no part in a release.
	EXPECT_FALSE(host->OnKeyRelease(0x100 + 'q', 0, true, false, true));
	EXPECT_EQ(Value("calls[1]"), "nil q 369 257 2") << "the low byte is the character; release builds the modifiers";
	Run("calls = {}");
	host->OnKeyPress(0x200, 0, false, false, false);
	EXPECT_EQ(Value("calls[1]"), "nil  512 64 1") << "a zero low byte is the empty character";
}

TEST_F(LuaHostTest, WithoutShortcutsEveryKeyIsTaken)
{
	// No handler is registered, so true means that no script took the key. After set_shortcuts(0)
	// the answer is false although no script refused anything.
	EXPECT_TRUE(host->OnKeyPress('a', 'a', false, false, false));
	Run("qzl.set_shortcuts(0)");
	EXPECT_FALSE(host->OnKeyPress('a', 'a', false, false, false));
	EXPECT_FALSE(host->OnKeyRelease('a', 'a', false, false, false));
	EXPECT_TRUE(host->OnMouseDown(5, 5, 1)) << "the mouse does not depend on the shortcuts";
}

TEST_F(LuaHostTest, HandlersRegisterOnceAndUnregisterKeepingTheOrder)
{
	// g goes in by the mouseclick name and comes out by the mouseevent name, so these two names
	// share a list as well. f and h close up around the gap.
	Run("order = ''\n"
	    "function f() order = order .. 'f' end\n"
	    "function g() order = order .. 'g' end\n"
	    "function h() order = order .. 'h' end\n"
	    "qzl.register_mouseclick(f) qzl.register_mouseclick(g) qzl.register_mouseevent(h)\n"
	    "qzl.unregister_mouseevent(g)");
	host->OnMouseDown(1, 2, 1);
	EXPECT_EQ(Value("order"), "fh");
	EXPECT_EQ(ErrorOf("qzl.register_mouseclick(f)"), "Function already registered");
	EXPECT_EQ(ErrorOf("qzl.unregister_mouseclick(g)"), "Function not registered");
	EXPECT_EQ(ErrorOf("qzl.unregister_keypress(5)"), "Function not registered");
	// Run demands status 0, so registering a number raises no error.
	Run("qzl.register_keypress(5)");
}

TEST_F(LuaHostTest, MouseEventsCarryTheHeldButton)
{
	Run("seen = {} qzl.register_mouseclick(function(x, y, b, e, w) seen[#seen + 1] = x .. ',' .. y .. ',' .. b .. ',' .. e .. ',' .. w end)");
	// A move alone calls no handler. The wheel turn after it reports button 0, since nothing is
	// held yet.
	host->OnMouseMove(30, 40, 0, 0);
	host->OnMouseWheel(30, 40, 1);
	host->OnMouseDown(30, 40, 3);
	// With button 3 held, a tick makes an event of its own: e is 3, at the last known position.
	host->OnTick();
	host->OnMouseWheel(31, 41, -1);
	host->OnMouseUp(32, 42, 3);
	// The button is up again, so this tick adds nothing: the seven calls leave five entries.
	host->OnTick();
	EXPECT_EQ(Value("table.concat(seen, ' ')"), "30,40,0,0,1 30,40,3,1,0 30,40,3,3,0 31,41,3,0,-1 32,42,3,2,0");
}

TEST_F(LuaHostTest, StepFunctionsSeeTheTickFieldsAndAreLimitedToSix)
{
	host->OnBrushChanged(0, 4, 6);
	host->OnMouseMove(100, 50, 0, 0);
	Run("qzl.register_step(function() seen = qzl.mousex .. ' ' .. qzl.mousey .. ' ' .. qzl.brushx .. ' ' .. qzl.brushy .. ' ' .. qzl.selectedl end)");
	host->OnTick();
	EXPECT_EQ(Value("seen"), "100 50 4 6 0");
	// Value puts its text inside print(...), so a list works too and comes back joined by ", ".
	EXPECT_EQ(Value("qzl.version.major, qzl.version.minor, qzl.version.build"), "86, 1, 262");

	// One step function is registered already, so these five fill the list to its limit of six.
	Run("for i = 1, 5 do qzl.register_step(function() end) end");
	EXPECT_EQ(ErrorOf("qzl.register_step(function() end)"), "Step function limit reached");
	EXPECT_EQ(ErrorOf("qzl.register_step(qzl.log)"), "Step function limit reached");
}

// An ordinary error costs a step function that one run, not its place in the list, unlike a stop
// by the watchdog.
TEST_F(LuaHostTest, AFailingStepFunctionStaysAndFailsOnEveryTick)
{
	Run("qzl.register_step(function() error('again', 0) end)");
	host->OnTick();
	host->OnTick();
	EXPECT_EQ(observer.logLines, (std::vector<std::string>{"again", "again"}));
}

TEST_F(LuaHostTest, TheTickFieldsAreWrittenPastAnyMetatableOfTheTable)
{
	// Lua calls __newindex for a key the table does not have yet, so an ordinary write of a new
	// field would end in this error. rawget below reads past the metatable in the same way.
	Run("setmetatable(qzl, {__newindex = function() error('no new fields') end})");
	host->OnBrushChanged(0, 3, 3);
	host->OnTick();
	EXPECT_EQ(Value("rawget(qzl, 'brushx')"), "3");
}

TEST_F(LuaHostTest, TheWatchdogStopsAnEndlessStepFunctionAndUnregistersIt)
{
	// Each reading of the clock adds a millisecond, so the endless loop reaches the time limit
	// without real waiting.
	platform.step = 1;
	int prompts = 0;
	// Stands in for the user at the watchdog's question. Answer also breaks the nested loop,
	// without which the dialogue would never return to the script.
	platform.nestedLoop = [&]
	{
		++prompts;
		Answer(ui::KEY_RETURN);
	};
	Run("qzl.register_step(function() while true do end end)");
	host->OnTick();
	EXPECT_EQ(prompts, 1);
	ASSERT_EQ(observer.logLines, std::vector<std::string>{"Error: Script not responding"});
	host->OnTick();
	EXPECT_EQ(prompts, 1) << "the stopped function is gone";

	// A loop inside a called function carries its position and is no watchdog stop of the step
	// function itself: that stays registered.
	Run("function spin() while true do end end\nqzl.register_step(function() spin() end)");
	host->OnTick();
	EXPECT_EQ(prompts, 2);
	EXPECT_NE(observer.logLines.back(), "Error: Script not responding");
	EXPECT_NE(observer.logLines.back().find("Error: Script not responding"), std::string::npos);
	host->OnTick();
	EXPECT_EQ(prompts, 3) << "still registered";
}

TEST_F(LuaHostTest, TheWatchdogLetsAScriptGoOnWhenNotStopped)
{
	platform.step = 1;
	int prompts = 0;
	platform.nestedLoop = [&]
	{
		++prompts;
		Answer(ui::KEY_ESCAPE);
	};
	Run("n = 0 while n < 2000000 do n = n + 1 end");
	// How many prompts come depends on how often the watchdog reads the clock, so at least one is
	// asked for. The full count in n shows that the loop went on where it was interrupted.
	EXPECT_GE(prompts, 1);
	EXPECT_EQ(Value("n"), "2000000");

	// A console command stopped by the watchdog fails with the message.
	AnswerDialogues(true);
	EXPECT_EQ(host->Command("while true do end"), 1);
	EXPECT_EQ(host->GetLastError(), "Error: Script not responding");
}

TEST_F(LuaHostTest, AnUpdateFunctionRunsAfterOrInsteadOfTheElementsOwn)
{
	Simulation& sim = Sim();
	// Unpaused, so that StepFrame really updates the particles.
	sim.paused = 0;
	// ACEL's own update clears its tmp; the Lua function sees whether it ran first.
	int acel = sim.CreateParticle(-3, 50, 50, PT_ACEL);
	ASSERT_GE(acel, 0);
	// 7 is a mark: it reads as 0 once ACEL's own update has run.
	sim.particles[acel].tmp = 7;
	Run("seen = {} qzl.element_func(function(i, x, y, empty, unlike) seen[#seen + 1] = qzl.parts[i].tmp .. ' ' .. x .. ' ' .. y .. ' ' .. empty return false end, qzl.element('acel'))");
	sim.StepFrame();
	EXPECT_EQ(Value("seen[1]"), "0 50 50 8") << "mode 1: after ACEL's own update";

	sim.particles[acel].tmp = 7;
	// The third argument 1 selects replacing, and the new function takes the place of the one set
	// before.
	Run("seen = {} qzl.element_func(function(i) seen[#seen + 1] = qzl.parts[i].tmp return true end, qzl.element('acel'), 1)");
	sim.StepFrame();
	EXPECT_EQ(Value("seen[1]"), "7") << "mode 2: instead of it";
	EXPECT_EQ(sim.particles[acel].tmp, 7);

	// A true answer keeps a falling dust where it is.
	int dust = sim.CreateParticle(-3, 100, 100, PT_DUST);
	// True ends the particle's turn before it moves, so y is still 100 after five frames.
	Run("qzl.element_func(function() return true end, 1)");
	for (int frame = 0; frame < 5; ++frame)
		sim.StepFrame();
	EXPECT_EQ(PixelOf(sim.particles[dust].y), 100);
	Run("qzl.element_func(nil, 1)");
	for (int frame = 0; frame < 5; ++frame)
		sim.StepFrame();
	EXPECT_GT(PixelOf(sim.particles[dust].y), 100) << "without the function it falls again";

	// An error is logged and counts as false.
	Run("qzl.element_func(function() error('bad update', 0) end, 1)");
	sim.StepFrame();
	EXPECT_EQ(observer.logLines.back(), "bad update");
	EXPECT_EQ(ErrorOf("qzl.element_func(5, 1)"), "Not a function");
	// nil is a valid first argument, so the failure comes from the number.
	EXPECT_EQ(ErrorOf("qzl.element_func(nil, 256)"), "Invalid element");
}

TEST_F(LuaHostTest, AGraphicsFunctionReplacesOnlyTheValuesItReturns)
{
	struct GraphicsCase
	{
		const char* function;
		int flag;
		std::vector<int> outputs; // pixel mode, colour a r g b, fire a r g b
	};
	const std::vector<int> before = {1, 255, 10, 20, 30, 0, 0, 0, 0};
	// The first returned value is the flag and the nine after it go to the outputs in order; a nil
	// or missing one keeps what was there. In the second row two nils skip pixel mode and alpha,
	// and r + 1 turns 10 into 11. An error or a value of the wrong kind gives flag 0 and changes
	// nothing, even when a flag of 1 came with it.
	const GraphicsCase cases[] = {
	    {"function(i, r, g, b) return 1 end", 1, before},
	    {"function(i, r, g, b) return 0, nil, nil, r + 1, g + 1, b + 1 end", 0, {1, 255, 11, 21, 31, 0, 0, 0, 0}},
	    {"function(i, r, g, b) return 1, 2, 3, 4, 5, 6, 7, 8, 9, i end", 1, {2, 3, 4, 5, 6, 7, 8, 9, 77}},
	    {"function() error('bad look', 0) end", 0, before},
	    {"function() return 1, {} end", 0, before},
	};
	Particle particle{};
	particle.type = PT_DUST;
	for (const GraphicsCase& c : cases)
	{
		Run(std::string("qzl.graphics_func(") + c.function + ", 1)");
		std::vector<int> values = before;
		// The outputs are passed by address and changed in place, hence the new copy of before for
		// each row. 77 is the index that the script sees as i.
		int flag = LuaRunElementGraphics(model->GetRenderer(), &particle, 0, 0, &values[0], &values[1], &values[2],
			&values[3], &values[4], &values[5], &values[6], &values[7], &values[8], 77);
		EXPECT_EQ(flag, c.flag) << c.function;
		EXPECT_EQ(values, c.outputs) << c.function;
	}
	// The first line is checked, which leaves open whether the row with the table logs one too.
	EXPECT_EQ(observer.logLines.front(), "bad look");
	EXPECT_EQ(lua_gettop(host->GetLuaState()), 0);
}

TEST_F(LuaHostTest, TheHostLendsItsHooksToTheGameSimulationOnly)
{
	ASSERT_NE(Sim().scriptHooks, nullptr);
	Run("qzl.element_func(function() end, 1, 1)");
	EXPECT_EQ(Sim().scriptHooks->LuaElementUpdateModes[1], SCRIPT_UPDATE_REPLACE);
	// The Simulation outlives the host here, so a pointer left behind would lead its next frame
	// into freed memory.
	host.reset();
	EXPECT_EQ(Sim().scriptHooks, nullptr) << "a host that is gone lends nothing";
}
