#pragma once
// The small objects through which a widget reports to its screen. A widget holds at most one,
// owns it and deletes it when it is replaced or when the widget goes, unless the widget says
// otherwise. Every callback does nothing by default, so an action overrides only what it needs.

#include <string>
#include <utility>

namespace ui
{

class Button;
class Checkbox;
class DropDown;
class SaveButton;
class Slider;
class Textbox;

class ButtonAction
{
public:
	virtual void ActionCallback(Button*) {}
	virtual void AltActionCallback(Button*) {}
	virtual void MouseEnterCallback(Button*) {}
	virtual ~ButtonAction() = default;
};

class CheckboxAction
{
public:
	virtual void ActionCallback(Checkbox*) {}
	virtual ~CheckboxAction() = default;
};

class TextboxAction
{
public:
	virtual void TextChangedCallback(Textbox*) {}
	virtual ~TextboxAction() = default;
};

class DropDownAction
{
public:
	// The option chosen: its text and its value.
	virtual void OptionChangedCallback(DropDown*, std::pair<std::string, int>) {}
	virtual ~DropDownAction() = default;
};

class SliderAction
{
public:
	virtual void ValueChangedCallback(Slider*) {}
	virtual ~SliderAction() = default;
};

class SaveButtonAction
{
public:
	virtual void ActionCallback(SaveButton*) {}
	virtual void HistoryCallback(SaveButton*) {}
	virtual void AuthorCallback(SaveButton*) {}
	virtual void SelectedCallback(SaveButton*) {}
	virtual ~SaveButtonAction() = default;
};

} // namespace ui
