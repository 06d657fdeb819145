#pragma once
// The wrapper behind the Lua Window class: a window of the script's own, which it fills with
// its widgets, shows through interface.showWindow and steers with fourteen event callbacks.
// The window draws a white frame around itself and does nothing on Escape or Enter by
// itself: closing it is up to the script.

#include "interface/Window.h"
#include "scripting/LuaClassBinding.h"

#include <initializer_list>

class LuaScriptInterface;

class LuaWindow
{
public:
	static const char ClassName[];
	static const LuaMethod<LuaWindow> Methods[];

	// The window's events, in the order of their callbacks.
	enum Event
	{
		OnInitialized,
		OnExit,
		OnTick,
		OnDraw,
		OnFocus,
		OnBlur,
		OnTryExit,
		OnTryOkay,
		OnMouseMove,
		OnMouseDown,
		OnMouseUp,
		OnMouseWheel,
		OnKeyPress,
		OnKeyRelease,
		EventCount
	};

	class DrawnWindow : public ui::Window
	{
	public:
		DrawnWindow(ui::Point position, ui::Point size, LuaWindow* owner) : ui::Window(position, size), owner(owner) {}
		// Deleted by anyone else (the window manager at exit), it tells its wrapper so.
		~DrawnWindow() override;

		void ToolTip(ui::Component*, ui::Point, std::string) override {}
		void OnInitialized() override;
		void OnExit() override;
		void OnTick(float dt) override;
		void OnDraw() override;
		void OnFocus() override;
		void OnBlur() override;
		void OnTryExit(ExitMethod method) override;
		void OnTryOkay(OkayMethod method) override;
		void OnMouseMove(int x, int y, int dx, int dy) override;
		void OnMouseDown(int x, int y, unsigned button) override;
		void OnMouseUp(int x, int y, unsigned button) override;
		void OnMouseWheel(int x, int y, int delta) override;
		void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
		void OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	private:
		friend class LuaWindow;
		LuaWindow* owner;
	};

	explicit LuaWindow(lua_State* L);
	// Deletes the window, which takes itself off the window stack wherever it is on it.
	~LuaWindow();
	LuaWindow(const LuaWindow&) = delete;
	LuaWindow& operator=(const LuaWindow&) = delete;

	DrawnWindow* GetWindow() const { return window; }

	int position(lua_State* L);
	int size(lua_State* L);
	int addComponent(lua_State* L);
	int removeComponent(lua_State* L);
	template <Event event> int SetCallback(lua_State* L);

	int selfReference = LUA_NOREF;

private:
	// Calls the event's callback with the values given.
	void Trigger(Event event, std::initializer_list<int> values = {});
	void TriggerTick(float dt);
	void TriggerKey(Event event, int key, std::uint16_t character, bool shift, bool ctrl, bool alt);

	int callbacks[EventCount] = {};
	DrawnWindow* window; // owned
	lua_State* L;        // the host's main state (see luaui::MainState)
	LuaScriptInterface* scriptInterface;
};
