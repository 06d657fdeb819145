// The Lua Slider class: a value from 0 to its steps, dragged with the mouse; a change calls
// onValueChanged(self, value).
#include "scripting/LuaWidgets.h"

#include "interface/Slider.h"
#include "scripting/LuaArguments.h"

// Each Lua object wraps one ui::Slider, created and adopted in the constructor. A change reaches
// the script through the action object, which leads to TriggerOnValueChanged and the stored Lua
// function.
const char LuaSlider::ClassName[] = "Slider";

const LuaMethod<LuaSlider> LuaSlider::Methods[] = {
    {"onValueChanged", &LuaSlider::onValueChanged},
    {"position", &LuaSlider::position},
    {"size", &LuaSlider::size},
    {"visible", &LuaSlider::visible},
    {"value", &LuaSlider::value},
    {"steps", &LuaSlider::steps},
    {nullptr, nullptr},
};

LuaSlider::LuaSlider(lua_State* L) : LuaComponent(L)
{
	luaui::Placement at = luaui::PlacementArguments(L);
	// The fifth argument is optional and gives 10 steps when left out.
	int startSteps = luaui::Coordinate(scripting::OptInt(L, 5, 10));
	slider = new ui::Slider(ui::Point(at.x, at.y), ui::Point(at.w, at.h), startSteps);
	Adopt(slider);
	valueAction = std::make_unique<ValueAction>(this);
	// The slider gets only a raw pointer; valueAction keeps the action alive and must do so while
	// the slider can still call it.
	slider->actionCallback = valueAction.get();
}

int LuaSlider::onValueChanged(lua_State* L)
{
	return luaui::SetCallback(L, onValueChangedFunction);
}

int LuaSlider::value(lua_State* L)
{
	// The object itself is not counted here, so an empty stack means a read and index 1 holds the
	// new value.
	if (lua_gettop(L) == 0)
	{
		lua_pushinteger(L, slider->GetValue());
		return 1;
	}
	slider->SetValue(luaui::IntArgument(L, 1));
	return 0;
}

int LuaSlider::steps(lua_State* L)
{
	if (lua_gettop(L) == 0)
	{
		lua_pushinteger(L, slider->GetSteps());
		return 1;
	}
	slider->SetSteps(luaui::CoordinateArgument(L, 1));
	return 0;
}

void LuaSlider::TriggerOnValueChanged()
{
	if (!BeginCall(onValueChangedFunction))
		return;
	lua_pushinteger(L, slider->GetValue());
	// The 1 counts the value pushed just above.
	EndCall(1);
}
