// The interface table and the Lua UI classes: constructors and their arguments, the widgets'
// methods, events reaching the script's callbacks, and who deletes a script's widgets and
// windows whatever order the Lua state and the windows go in.
#include "LuaHostFixture.h"

#include "interface/Button.h"
#include "interface/Component.h"
#include "interface/Window.h"
#include "scripting/LuaInterface.h"

#include <vector>

namespace
{

// The window the host puts components on, standing in for the game screen's view; it has
// one widget of its own.
class GameWindow : public ui::Window
{
public:
	GameWindow() : ui::Window(ui::Point(0, 0), ui::Point(Graphics::WIDTH, Graphics::HEIGHT))
	{
		// Gives the window a count of one to come back to. At 300, 300 the button lies clear of
		// the spots the tests click.
		AddComponent(new ui::Button(ui::Point(300, 300), ui::Point(20, 20), "own"));
	}
	// Opens the base class's list for reading, so that tests can compare its pointers and their
	// order.
	const std::vector<ui::Component*>& Components() const { return components; }
};

class LuaInterfaceTest : public LuaHostTest
{
protected:
	void SetUp() override
	{
		LuaHostTest::SetUp();
		view = std::make_unique<GameWindow>();
		// SetWindow names the window that ui.addComponent and ui.removeComponent work on.
		// ShowWindow then makes it the bottom of the stack, so a script's windows come to lie
		// above it.
		host->SetWindow(view.get());
		manager.ShowWindow(view.get());
	}

	void TearDown() override
	{
		// The host and the window manager hold plain pointers to view, so both must let go of it
		// here before it is deleted.
		LuaHostTest::TearDown();
		view.reset();
	}

	// One pass of the main loop with a click in it.
	void Click(int x, int y)
	{
		manager.Tick();
		manager.onMouseMove(x, y);
		manager.onMouseClick(x, y, 1);
		manager.onMouseUnclick(x, y, 1);
	}

	// The widget of the Lua global of that name.
	ui::Component* WidgetOf(const char* name)
	{
		lua_State* L = host->GetLuaState();
		lua_getglobal(L, name);
		// The check raises a Lua error for anything that is not a widget, and no protected call
		// surrounds it here, so the name must belong to a global that holds one.
		ui::Component* widget = LuaCheckComponent(L, -1);
		// The global still refers to the object, so the widget pointer stays good after the pop.
		lua_pop(L, 1);
		return widget;
	}

	std::unique_ptr<GameWindow> view;
};

} // namespace

TEST_F(LuaInterfaceTest, AddingAndRemovingAWidgetLeavesTheGameWindowAsItWas)
{
	std::vector<ui::Component*> before = view->Components();
	Run("b = Button(1, 2, 30, 12, 'b') ui.addComponent(b)");
	ASSERT_EQ(view->Components().size(), before.size() + 1);
	// A new widget goes to the end of the list, so back() is the one behind b. The script's global
	// keeps it alive, which is why the pointer can still be used after the removal.
	ui::Component* button = view->Components().back();
	EXPECT_EQ(button->GetParentWindow(), view.get());
	Run("ui.removeComponent(b)");
	EXPECT_EQ(view->Components(), before);
	EXPECT_EQ(button->GetParentWindow(), nullptr);
	Run("ui.addComponent(b) ui.addComponent(b)");
	EXPECT_EQ(view->Components().size(), before.size() + 1) << "it can come back, once";
	// Put on a window of the script's own, it leaves the game window.
	Run("w = Window(0, 0, 100, 100) w:addComponent(b)");
	EXPECT_EQ(view->Components(), before);
	// The script window is known by its size, 100 by 100, as the test has no pointer to it.
	EXPECT_EQ(button->GetParentWindow()->Size, ui::Point(100, 100));
	Run("ui.removeComponent(b)");
	EXPECT_NE(button->GetParentWindow(), nullptr) << "removing from a window it is not on does nothing";
}

TEST_F(LuaInterfaceTest, OnlyWidgetsAreComponents)
{
	// A window is an interface object too, but no widget, so it is refused like a number or a
	// table, even when it is added to itself.
	const char* calls[] = {"ui.addComponent(Window())",
	                       "ui.addComponent(5)",
	                       "ui.removeComponent({})",
	                       "ui.addComponent()",
	                       "local w = Window() w:addComponent(w)",
	                       "Window():removeComponent('x')"};
	for (const char* call : calls)
		EXPECT_NE(ErrorOf(call).find("Component expected"), std::string::npos) << call;
	for (const char* kind : {"Button", "Label", "Textbox", "Checkbox", "Slider", "ProgressBar"})
		Run(std::string("ui.addComponent(") + kind + "()) Window():addComponent(" + kind + "())");
	// Six kinds of widget plus the window's own button make 7. The second widget of each kind went
	// to a script window and does not count here.
	EXPECT_EQ(view->Components().size(), 7u);
	EXPECT_NE(ErrorOf("ui.showWindow(Button())").find("Window expected"), std::string::npos);
	EXPECT_NE(ErrorOf("ui.closeWindow(nil)").find("Window expected"), std::string::npos);
}

TEST_F(LuaInterfaceTest, AWindowIsShownOnceAndClosedOnlyFromTheTop)
{
	// A position of -1 asks for centring, which the Position check below works out from the size
	// 100 by 50. A second entry for the same window would make two windows below the top instead
	// of one.
	Run("w = Window(-1, -1, 100, 50) ui.showWindow(w) ui.showWindow(w)");
	EXPECT_EQ(manager.WindowsBelowTop(), 1u);
	ui::Window* shown = manager.GetTopWindow();
	ASSERT_NE(shown, view.get());
	EXPECT_EQ(shown->Position, ui::Point((Graphics::WIDTH - 100) / 2, (Graphics::HEIGHT - 50) / 2));
	Run("v = Window() ui.showWindow(v) ui.closeWindow(w)");
	EXPECT_EQ(manager.WindowsBelowTop(), 2u) << "w is not on top";
	// v lies on top and has to go first; after that w is the top window and its close takes
	// effect.
	Run("ui.closeWindow(v) ui.closeWindow(w)");
	EXPECT_EQ(manager.GetTopWindow(), view.get());
}

TEST_F(LuaInterfaceTest, ConstructorsTakeTheirArgumentsCalledOrThroughNew)
{
	Run("a = Button(10, 20, 60, 16, 'go', 'tip') b = Button:new(10, 20, 60, 16, 'go', 'tip')"
	    " c = Button.new(10, 20, 60, 16)");
	EXPECT_EQ(Value("a:position()"), "10, 20");
	EXPECT_EQ(Value("b:position()"), "10, 20");
	EXPECT_EQ(Value("a:size()"), "60, 16");
	EXPECT_EQ(Value("b:size()"), "60, 16");
	EXPECT_EQ(Value("a:text(), b:text()"), "go, go");
	// c was made with a dot, so its first argument, 10, lands in the place of self. 20 and 60
	// become the position, 16 the width, and the missing height takes the default 10.
	EXPECT_EQ(Value("c:position()"), "20, 60");
	EXPECT_EQ(Value("c:size()"), "16, 10");
	EXPECT_EQ(Value("Window():position()"), "0, 0");
	EXPECT_EQ(Value("Window():size()"), "10, 10");

	struct Defaults
	{
		const char* expression;
		const char* result;
	};
	// The brackets make an empty text visible in the result.
	const Defaults defaults[] = {
	    {"'[' .. Button():text() .. ']', Button():size()", "[], 10, 10"},
	    {"'[' .. Label():text() .. ']', Label():position()", "[], 0, 0"},
	    {"'[' .. Textbox():text() .. ']', Textbox():readonly()", "[], false"},
	    {"Checkbox():checked(), '[' .. Checkbox():text() .. ']'", "false, []"},
	    {"Slider():steps(), Slider():value()", "10, 0"},
	    {"ProgressBar():progress(), '[' .. ProgressBar():status() .. ']'", "0, []"},
	    {"ProgressBar(1, 2, 3, 4, 55, 'half'):status(), ProgressBar(1, 2, 3, 4, 55):progress()", "half, 55"},
	    {"Slider(0, 0, 50, 10, 4):steps(), Textbox(0, 0, 9, 9, 'x', 'p'):text()", "4, x"},
	};
	for (const Defaults& d : defaults)
		EXPECT_EQ(Value(d.expression), d.result) << d.expression;

	std::string text = Value("tostring(a)");
	const std::string prefix = "Button (";
	// At least one character must stand between the prefix and the closing bracket. Otherwise the
	// length worked out for substr below would be 0 or wrap around, and std::stoull would throw.
	ASSERT_GT(text.size(), prefix.size() + 1) << text;
	EXPECT_EQ(text.substr(0, prefix.size()), prefix);
	EXPECT_EQ(text.back(), ')');
	std::string address = text.substr(prefix.size(), text.size() - prefix.size() - 1);
	// Base 16 accepts the address with or without a leading 0x, so the way the pointer is printed
	// does not matter.
	EXPECT_NE(std::stoull(address, nullptr, 16), 0u) << text;
	EXPECT_NE(Value("tostring(a)"), Value("tostring(b)"));
	EXPECT_EQ(Value("getmetatable(a) == Button"), "true") << "scripts see the methods, not the metatable";
}

TEST_F(LuaInterfaceTest, WrongKindsOfArgumentsFailWithTheStandardErrors)
{
	Run("b = Button() l = Label() t = Textbox() w = Window()");
	struct Failure
	{
		const char* call;
		const char* message;
	};
	const Failure failures[] = {
	    {"Button('x')", "bad argument #1 to '?' (number expected, got string)"},
	    {"Window(0, 0, {})", "bad argument #3 to '?' (number expected, got table)"},
	    {"Label(0, 0, 1, 1, {})", "bad argument #5 to '?' (string expected, got table)"},
	    {"b:text(5)", "bad argument #1 to '?' (string expected, got number)"},
	    {"b:action(5)", "bad argument #1 to '?' (function expected, got number)"},
	    {"b:action()", "bad argument #1 to '?' (function expected, got no value)"},
	    {"b:position('x', 1)", "bad argument #1 to '?' (number expected, got string)"},
	    {"b:size(1)", "bad argument #2 to '?' (number expected, got no value)"},
	    {"b:visible(1)", "bad argument #1 to '?' (boolean expected, got number)"},
	    {"t:readonly('yes')", "bad argument #1 to '?' (boolean expected, got string)"},
	    {"w:onTick()", "bad argument #1 to '?' (function expected, got no value)"},
	    {"w:onKeyPress(true)", "bad argument #1 to '?' (function expected, got boolean)"},
	    {"w:size(1, nil)", "bad argument #2 to '?' (number expected, got nil)"},
	    {"Button.text(l)", "bad argument #1 to '?' (Button expected, got userdata)"},
	    {"Window.position(5)", "bad argument #1 to '?' (Window expected, got number)"},
	};
	// Lua words the argument's place its own way (a method's first is its "self"); the kind
	// expected and got is what matters.
	for (const Failure& f : failures)
	{
		std::string message = f.message;
		std::string error = ErrorOf(f.call);
		// Keeps the part from the bracket on, such as "(number expected, got string)", so neither
		// the argument's number nor the function's name is compared.
		std::string kinds = message.substr(message.find('('));
		EXPECT_NE(error.find(kinds), std::string::npos) << f.call << ": " << error;
	}

	// The lenient text setters take numbers as text and anything else as the empty text.
	Run("l:text(12) t:text({}) c = Checkbox() c:text(nil)");
	// The 12 is the label's. The text box and the checkbox both give nothing, so the brackets
	// close at once.
	EXPECT_EQ(Value("l:text() .. '[' .. t:text() .. c:text() .. ']'"), "12[]");
	// The failed calls above must leave nothing on the stack either.
	EXPECT_EQ(lua_gettop(host->GetLuaState()), 0);
}

TEST_F(LuaInterfaceTest, WidgetMethodsSetWhatTheyRead)
{
	Run("b = Button(0, 0, 40, 12, 'b') ui.addComponent(b)");
	ui::Component* button = view->Components().back();
	// Set by hand, since nothing is drawn here. A setter that makes a new layout necessary clears
	// it again, and that is how the two setters below are told apart.
	button->wasDrawn = true;
	Run("b:position(5, 6)");
	EXPECT_TRUE(button->wasDrawn) << "moving keeps the layout";
	Run("b:size(50, 14)");
	EXPECT_FALSE(button->wasDrawn) << "resizing lays the text out again";
	Run("b:visible(false) b:enabled(false) b:text('new')");
	EXPECT_EQ(Value("b:position()"), "5, 6");
	EXPECT_EQ(Value("b:visible(), b:enabled(), b:text()"), "false, false, new");
	// checked goes by Lua's truth of its argument, so 1 ticks the box, whereas visible refuses a
	// number.
	Run("c = Checkbox() c:checked(1)");
	EXPECT_EQ(Value("c:checked()"), "true");
	// A nil that is passed counts as a value to set and clears the tick; it is not taken for a
	// read. The progress of -1 is kept as it is.
	Run("c:checked(nil) s = Slider(0, 0, 50, 10, 20) s:value(7) p = ProgressBar() p:progress(-1) p:status('wait')");
	EXPECT_EQ(Value("c:checked(), s:value(), p:progress(), p:status()"), "false, 7, -1, wait");
	Run("w = Window() w:position(3, 4) w:size(200, 100)");
	EXPECT_EQ(Value("w:position()"), "3, 4");
	EXPECT_EQ(Value("w:size()"), "200, 100");
}

TEST_F(LuaInterfaceTest, WidgetEventsCallTheScriptAndErrorsAreLogged)
{
	// The callback counts before it can fail, so clicks shows that it was called even when an
	// error follows. A wrong self would raise an error on every click, and the single log line
	// expected below rules that out.
	Run("clicks = 0 b = Button(10, 10, 40, 20, 'b') ui.addComponent(b)"
	    " b:action(function(self) clicks = clicks + 1 if self ~= b then error('not self') end"
	    " if clicks == 2 then error('second') end end)");
	Click(20, 20);
	Click(20, 20);
	Click(20, 20);
	EXPECT_EQ(Value("clicks"), "3") << "the button works on after its callback failed";
	ASSERT_EQ(observer.logLines.size(), 1u);
	EXPECT_NE(observer.logLines[0].find("second"), std::string::npos) << observer.logLines[0];
	Run("b:action(nil)");
	Click(20, 20);
	EXPECT_EQ(Value("clicks"), "3");

	Run("states = '' c = Checkbox(100, 10, 40, 20, 'c') ui.addComponent(c)"
	    " c:action(function(self, ticked) states = states .. tostring(ticked) .. tostring(self == c) end)");
	Click(105, 15);
	Click(105, 15);
	// ticked is the state after the click, first true and then false, each followed by the true of
	// self == c.
	EXPECT_EQ(Value("states"), "truetruefalsetrue");

	Run("t = Textbox(10, 100, 100, 16) ui.addComponent(t) changes = 0"
	    " t:onTextChanged(function(self) changes = changes + 1 seen = self:text() end)");
	// The click gives the text box the focus, without which the two keys would not reach it.
	Click(20, 105);
	manager.onKeyPress('a', 'a', false, false, false);
	manager.onKeyPress('b', 'b', false, false, false);
	// Each key makes one change, and the callback already reads the new text when it runs.
	EXPECT_EQ(Value("changes, seen"), "2, ab");

	Run("s = Slider(10, 200, 110, 10, 10) ui.addComponent(s) s:onValueChanged(function(self, v) got = v end)");
	// The slider spans x from 10 to 120, so 110 lies near its right end. The checks ask for a
	// value above 0 that agrees with value(), and leave the exact step to the widget.
	Click(110, 205);
	EXPECT_NE(Value("got"), "nil");
	EXPECT_EQ(Value("got == s:value()"), "true");
	EXPECT_EQ(Value("got > 0"), "true");
}

TEST_F(LuaInterfaceTest, AReplacedOrClearedCallbackIsReleased)
{
	// The table's weak keys do not keep the functions alive. f is dropped by being replaced and g
	// by being cleared, so after the collection an entry still in seen would mean that a reference
	// to one of them was kept.
	Run("seen = setmetatable({}, {__mode = 'k'}) b = Button() w = Window()"
	    " local f, g = function() end, function() end seen[f] = true seen[g] = true"
	    " b:action(f) b:action(function() end) w:onTick(g) w:onTick(nil) f, g = nil, nil collectgarbage()");
	EXPECT_EQ(Value("next(seen) == nil"), "true") << "scripts that set callbacks every tick do not pile them up";
}

TEST_F(LuaInterfaceTest, ObjectsMadeInACoroutineCallBackAfterItIsGone)
{
	// The button and its callback are set up on the coroutine's own Lua state. A callback that
	// held on to that state would run on freed memory once the coroutine is collected.
	Run("co = coroutine.create(function() local b = Button(10, 10, 40, 20) ui.addComponent(b)"
	    " b:action(function() clicked = true end) end) coroutine.resume(co)");
	// Lua frees an object that has a finalizer in the cycle after the one that runs it, hence the
	// second pass.
	Run("co = nil collectgarbage() collectgarbage()");
	// The button was a local of the coroutine, so being on the game window must be enough to keep
	// it alive.
	Click(20, 20);
	EXPECT_EQ(Value("clicked"), "true");
}

TEST_F(LuaInterfaceTest, WindowEventsCallTheScript)
{
	// note joins its arguments with table.concat, which takes no booleans, so the two key events
	// need notebool. w[n](w, f) is the method call w:onTick(f) with its name taken from the list.
	// Window callbacks get no self, unlike those of widgets: the 0.5 stands first in the onTick
	// entry.
	Run("w = Window(100, 100, 200, 100) events = {}"
	    " local function note(name) return function(...) events[#events + 1] = name .. ':' .. table.concat({...}, ',') "
	    "end end"
	    " local function notebool(name) return function(k, c, s, ctl, a) events[#events + 1] = name .. ':' .. k .. ',' "
	    ".. c .. ','"
	    " .. tostring(s) .. tostring(ctl) .. tostring(a) end end"
	    " for _, n in ipairs({'onInitialized', 'onExit', 'onTick', 'onFocus', 'onBlur', 'onTryOkay', 'onMouseMove',"
	    " 'onMouseDown', 'onMouseUp', 'onMouseWheel'}) do w[n](w, note(n)) end"
	    " w:onKeyPress(notebool('onKeyPress')) w:onKeyRelease(notebool('onKeyRelease')) w:onDraw(note('onDraw'))"
	    " ui.showWindow(w)");
	ui::Window* shown = manager.GetTopWindow();
	// Fixes where the next move starts from: going from 140, 145 to 150, 150 gives the 10,5 at the
	// end of the onMouseMove entry.
	manager.onMouseMove(140, 145);
	// Drops what showing the window and placing the pointer have recorded. The callbacks look
	// events up as a global at each call, so they write to the new table.
	Run("events = {}");
	manager.Dt = 0.5f;
	manager.Tick();
	// The script is given screen positions: the window starts at 100, 100 and the entry still says
	// 150,150.
	manager.onMouseMove(150, 150);
	manager.onMouseClick(150, 150, 1);
	manager.onMouseUnclick(150, 150, 3);
	manager.onMouseWheel(150, 150, -1);
	// Return makes two events, the key press itself and then onTryOkay.
	manager.onKeyPress(ui::KEY_RETURN, 13, true, false, true);
	manager.onKeyRelease('x', 'x', false, true, false);
	manager.onKeyPress(ui::KEY_ESCAPE, 27, false, false, false);
	EXPECT_EQ(manager.GetTopWindow(), shown) << "without onTryExit Escape leaves it open";
	graphics.Clear();
	manager.Draw();
	EXPECT_EQ(graphics.pixels[100 * Graphics::WIDTH + 100], PixRGB(255, 255, 255)) << "the frame's corner";
	// The window starts at x 100 and is 200 wide, so its last column is 299. Pixels are stored row
	// by row, hence y times the width plus x.
	EXPECT_EQ(graphics.pixels[150 * Graphics::WIDTH + 299], PixRGB(255, 255, 255)) << "its right side";
	Run("print(table.concat(events, ' '))");
	EXPECT_EQ(host->GetLastError(),
	          "onTick:0.5 onMouseMove:150,150,10,5 onMouseDown:150,150,1 onMouseUp:150,150,3 onMouseWheel:150,150,-1"
	          " onKeyPress:13,13,truefalsetrue onTryOkay: onKeyRelease:120,120,falsetruefalse"
	          " onKeyPress:27,27,falsefalsefalse onDraw:");

	Run("w:onTryExit(function() ui.closeWindow(w) end)");
	manager.onKeyPress(ui::KEY_ESCAPE, 27, false, false, false);
	EXPECT_EQ(manager.GetTopWindow(), view.get()) << "its own onTryExit closes it";
}

TEST_F(LuaInterfaceTest, ACallbackMayCloseItsWindowAndRemoveItsOwnWidget)
{
	// The callback takes its own button and a neighbour off the window and closes it, all while
	// the window is still handling the release that caused the call. The window must get through
	// its own list of widgets although that list shrinks meanwhile.
	Run("w = Window(0, 0, 200, 200) b = Button(10, 10, 40, 20) l = Label(10, 40, 40, 20) w:addComponent(l)"
	    " w:addComponent(b) b:action(function(self) w:removeComponent(self) w:removeComponent(l) ui.closeWindow(w) end)"
	    " ui.showWindow(w)");
	ui::Window* shown = manager.GetTopWindow();
	Click(20, 20);
	EXPECT_EQ(manager.GetTopWindow(), view.get());
	EXPECT_EQ(WidgetOf("b")->GetParentWindow(), nullptr);
	EXPECT_EQ(WidgetOf("l")->GetParentWindow(), nullptr);
	EXPECT_NE(shown, nullptr);
	// The label is not put back, so the same callback now also removes a widget that is not on the
	// window, which must do nothing.
	Run("ui.showWindow(w) w:addComponent(b)");
	Click(20, 20);
	EXPECT_EQ(manager.GetTopWindow(), view.get()) << "and the widget works again on the window";
	// A game screen widget that takes itself off during its own click.
	Run("g = Button(10, 10, 40, 20) ui.addComponent(g) g:action(function(self) ui.removeComponent(self) end)");
	Click(20, 20);
	EXPECT_EQ(view->Components().size(), 1u);
}

TEST_F(LuaInterfaceTest, ClosingTheLuaStateTakesEveryScriptObjectOffItsWindow)
{
	// Widgets on the game window, a script window with widgets under another script window
	// and one that is not shown: the state's finalizers run in an order of Lua's choosing.
	Run("ui.addComponent(Button(1, 1, 10, 10)) ui.addComponent(Label()) lower = Window(0, 0, 50, 50)"
	    " lower:addComponent(Textbox()) lower:addComponent(Slider()) ui.showWindow(lower)"
	    " upper = Window(10, 10, 50, 50) upper:addComponent(Checkbox()) ui.showWindow(upper)"
	    " lower:onFocus(function() print('must not run') end)"
	    " hidden = Window() hidden:addComponent(ProgressBar())");
	// The two windows below the top are the game window and lower; hidden was never shown.
	ASSERT_EQ(manager.WindowsBelowTop(), 2u);
	// Closes the Lua state while its widgets are on windows and its windows on the stack. Each
	// object has to take itself off before it is freed, or the manager and the game window would
	// keep pointers to freed memory.
	host.reset();
	EXPECT_EQ(manager.GetTopWindow(), view.get()) << "both script windows are off the stack";
	EXPECT_EQ(manager.WindowsBelowTop(), 0u);
	EXPECT_EQ(view->Components().size(), 1u) << "only its own button is left";
	// Outside a command print goes to the log, so lower's onFocus callback would show here if it
	// ran while the state was closing.
	EXPECT_TRUE(observer.logLines.empty());
}

TEST_F(LuaInterfaceTest, WindowsDestroyedFirstLetGoOfTheScriptsWidgets)
{
	// b is added to the game window first and then moves to w, so it is among the widgets of the
	// window that is destroyed first.
	Run("b = Button() ui.addComponent(b) w = Window() w:addComponent(Label()) w:addComponent(b) ui.showWindow(w)"
	    " ui.addComponent(Textbox())");
	// The window manager deletes the windows still shown at exit; here the script window, then
	// the game window, both before the Lua state goes.
	ui::Window* shown = manager.GetTopWindow();
	manager.CloseWindow();
	// CloseWindow took the window off the stack without deleting it. The script's w now stands for
	// a window that is gone, and the widgets that were on it must survive, since the script still
	// holds them.
	delete shown;
	// Run demands success, so calls on a destroyed window are quietly ignored rather than raised
	// as errors.
	Run("w:addComponent(Button()) ui.showWindow(w) w:position(1, 1)");
	EXPECT_EQ(manager.GetTopWindow(), view.get()) << "a window that is gone is not shown again";
	manager.CloseWindow();
	view.reset();
	// The host still has the address of the deleted game window, so this must come before the next
	// ui call. Without a window, adding and removing have nothing to act on and still succeed.
	host->SetWindow(nullptr);
	Run("ui.addComponent(b) ui.removeComponent(b) b:text('still here')");
	EXPECT_EQ(Value("b:text()"), "still here");
	// The finalizers run last here and meet windows that no longer exist. The widgets must have
	// forgotten their parents by now.
	host.reset();
}

// Extreme positions, sizes and steps on the game window and on a shown script window, through
// a few passes of input and drawing: the toolkit's sums must stay in range (UBSan watches).
TEST_F(LuaInterfaceTest, HugeNumbersAreHeldSoThatTheWidgetsSurviveThem)
{
	// c lies far off to one side and d to the other, with negative sizes. e starts at -1000 and is
	// so large that it covers the screen, so that the clicks meet it. The fifth number is the
	// steps of a slider, the progress of a progress bar and a text for the others.
	Run("for _, k in ipairs({'Button', 'Label', 'Textbox', 'Checkbox', 'Slider', 'ProgressBar'}) do"
	    " local c = _G[k](2147483647, -2147483648, 2147483647, 2147483647, 2147483647) ui.addComponent(c)"
	    " local d = _G[k](-2147483648, 2147483647, -2147483648, -2147483648, -2147483648) ui.addComponent(d)"
	    " local e = _G[k](-1000, -1000, 2147483647, 2147483647, 2147483647) ui.addComponent(e) end"
	    " w = Window(2147483647, 2147483647, 2147483647, 2147483647) w:addComponent(Button(1e300, -1e300, 0/0, 1e300))"
	    " ui.showWindow(w)");
	// w is on top in these passes and takes the input; once it is closed, the second loop sends
	// its input to the huge widgets of the game window.
	for (int i = 0; i < 3; ++i)
	{
		Click(20, 20);
		manager.Draw();
		manager.onKeyPress('a', 'a', false, false, false);
		manager.onMouseWheel(5, 5, 1);
	}
	Run("ui.closeWindow(w)");
	for (int i = 0; i < 3; ++i)
	{
		Click(20, 20);
		manager.Draw();
		manager.onMouseWheel(5, 5, 1);
	}
	Run("b = Button(1e300, -2147483648, 2147483647, 0/0) s = Slider(0, 0, 10, 10, 1e12)");
	// Numbers are held to 1048576, which is 2 to the power of 20: 1e300 ends at the upper limit
	// and -2147483648 at the lower one. 0/0 is not a number and becomes 0. Sums of several such
	// values stay far below 2147483647, the largest int.
	EXPECT_EQ(Value("b:position()"), "1048576, -1048576");
	EXPECT_EQ(Value("b:size()"), "1048576, 0");
	EXPECT_EQ(Value("s:steps()"), "1048576");
}
