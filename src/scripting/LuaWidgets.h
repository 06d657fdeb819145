#pragma once
// The wrappers behind the Lua widget classes. Each constructor reads x, y, w, h (defaults 0,
// 0, 10, 10) and the class's own arguments from the Lua stack; each method reads its
// arguments from 1 on. The action objects forward the widget's events to the wrapper, which
// calls the script's callback with the object itself.

#include "interface/ActionInterfaces.h"
#include "scripting/LuaClassBinding.h"
#include "scripting/LuaComponent.h"

#include <memory>

namespace ui
{
class Button;
class Checkbox;
class Label;
class ProgressBar;
class Slider;
class Textbox;
} // namespace ui

class LuaButton : public LuaComponent
{
public:
	static const char ClassName[];
	static const LuaMethod<LuaButton> Methods[];

	class ClickAction : public ui::ButtonAction
	{
	public:
		explicit ClickAction(LuaButton* owner) : owner(owner) {}
		void ActionCallback(ui::Button*) override { owner->TriggerAction(); }

	private:
		LuaButton* owner;
	};

	explicit LuaButton(lua_State* L);
	int action(lua_State* L);
	int text(lua_State* L);
	int enabled(lua_State* L);
	void TriggerAction();

private:
	ui::Button* button;
	int actionFunction = 0;
};

class LuaCheckbox : public LuaComponent
{
public:
	static const char ClassName[];
	static const LuaMethod<LuaCheckbox> Methods[];

	class ClickAction : public ui::CheckboxAction
	{
	public:
		explicit ClickAction(LuaCheckbox* owner) : owner(owner) {}
		void ActionCallback(ui::Checkbox*) override { owner->TriggerAction(); }

	private:
		LuaCheckbox* owner;
	};

	explicit LuaCheckbox(lua_State* L);
	int action(lua_State* L);
	int text(lua_State* L);
	int checked(lua_State* L);
	void TriggerAction();

private:
	ui::Checkbox* checkbox;
	int actionFunction = 0;
};

class LuaLabel : public LuaComponent
{
public:
	static const char ClassName[];
	static const LuaMethod<LuaLabel> Methods[];

	explicit LuaLabel(lua_State* L);
	int text(lua_State* L);

private:
	ui::Label* label;
};

class LuaProgressBar : public LuaComponent
{
public:
	static const char ClassName[];
	static const LuaMethod<LuaProgressBar> Methods[];

	explicit LuaProgressBar(lua_State* L);
	int progress(lua_State* L);
	int status(lua_State* L);

private:
	ui::ProgressBar* progressBar;
};

class LuaSlider : public LuaComponent
{
public:
	static const char ClassName[];
	static const LuaMethod<LuaSlider> Methods[];

	class ValueAction : public ui::SliderAction
	{
	public:
		explicit ValueAction(LuaSlider* owner) : owner(owner) {}
		void ValueChangedCallback(ui::Slider*) override { owner->TriggerOnValueChanged(); }

	private:
		LuaSlider* owner;
	};

	explicit LuaSlider(lua_State* L);
	int onValueChanged(lua_State* L);
	int value(lua_State* L);
	int steps(lua_State* L);
	void TriggerOnValueChanged();

private:
	ui::Slider* slider;
	int onValueChangedFunction = 0;
	// The slider does not delete its action, so the wrapper keeps it; the slider goes first.
	std::unique_ptr<ValueAction> valueAction;
};

class LuaTextbox : public LuaComponent
{
public:
	static const char ClassName[];
	static const LuaMethod<LuaTextbox> Methods[];

	class TextChangedAction : public ui::TextboxAction
	{
	public:
		explicit TextChangedAction(LuaTextbox* owner) : owner(owner) {}
		void TextChangedCallback(ui::Textbox*) override { owner->TriggerOnTextChanged(); }

	private:
		LuaTextbox* owner;
	};

	explicit LuaTextbox(lua_State* L);
	int text(lua_State* L);
	int readonly(lua_State* L);
	int onTextChanged(lua_State* L);
	void TriggerOnTextChanged();

private:
	int onTextChangedFunction = 0;
	ui::Textbox* textbox;
};
