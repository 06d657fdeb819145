/*
 * Turns the handler calls of components and windows into lines of text in an EventLog that the
 * test owns, so that the order of calls across several objects can be compared as one list. Each
 * handler passes its event name and numbers through the private Note to Record, which appends the
 * line and then looks for a reaction. The log is held by reference and is written even in the
 * destructors, so it has to outlive the windows and components made with it.
 */
#pragma once
// Windows and components that write every event they get into one shared log, as
// "name.Event x,y", and can run a test's action inside any handler.

#include "interface/Component.h"
#include "interface/Window.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using EventLog = std::vector<std::string>;

// An action run after an event of the given name is logged.
using Reactions = std::map<std::string, std::function<void()>>;

// Logs "name.event n1,n2,..." and then runs the reaction to the event's first word, if any.
inline void Record(EventLog& log, const Reactions& on, const std::string& name, const std::string& event,
                   const std::vector<int>& numbers)
{
	std::string line = name + "." + event;
	// The first number follows a space and later ones a comma: "Down" with {3, 4, 1} ends as
	// "name.Down 3,4,1". With no numbers the line ends at the event.
	for (size_t i = 0; i < numbers.size(); ++i)
		line += (i ? "," : " ") + std::to_string(numbers[i]);
	// Logged before the reaction runs, so events that the reaction causes come after the one that
	// started it.
	log.push_back(line);
	// The key stops at the first space, so "OnTryExit Escape" is looked up as "OnTryExit". Without
	// a space, find gives npos and substr takes the whole event.
	auto reaction = on.find(event.substr(0, event.find(' ')));
	if (reaction != on.end())
		reaction->second();
}

class RecordingComponent : public ui::Component
{
public:
	RecordingComponent(EventLog& log, std::string name, ui::Point position, ui::Point size)
	    : ui::Component(position, size), log(log), name(std::move(name))
	{
	}
	// Writes to the log directly instead of through Note, so deletion never runs a reaction.
	~RecordingComponent() override { log.push_back(name + ".Deleted"); }

	void Tick(float) override { Note("Tick", {}); }
	void Draw(const ui::Point& at) override
	{
		// The one handler here that still calls the base class; the others replace its behaviour
		// with the log line.
		ui::Component::Draw(at);
		Note("Draw", {at.X, at.Y});
	}
	void OnMouseHover(int x, int y) override { Note("Hover", {x, y}); }
	void OnMouseMoved(int x, int y, int dx, int dy) override { Note("Moved", {x, y, dx, dy}); }
	void OnMouseMovedInside(int x, int y, int dx, int dy) override { Note("MovedInside", {x, y, dx, dy}); }
	void OnMouseEnter(int x, int y) override { Note("Enter", {x, y}); }
	void OnMouseLeave(int x, int y) override { Note("Leave", {x, y}); }
	// The cast is needed because a braced list of int rejects the narrowing from unsigned.
	void OnMouseDown(int x, int y, unsigned b) override { Note("Down", {x, y, int(b)}); }
	void OnMouseUp(int x, int y, unsigned b) override { Note("Up", {x, y, int(b)}); }
	void OnMouseClick(int x, int y, unsigned b) override { Note("Click", {x, y, int(b)}); }
	void OnMouseUnclick(int x, int y, unsigned b) override { Note("Unclick", {x, y, int(b)}); }
	void OnMouseWheel(int x, int y, int d) override { Note("Wheel", {x, y, d}); }
	void OnMouseWheelInside(int x, int y, int d) override { Note("WheelInside", {x, y, d}); }
	// The three flags are left out of the line, so a test cannot tell from the log whether they
	// were set.
	void OnKeyPress(int key, std::uint16_t c, bool, bool, bool) override { Note("Key", {key, c}); }
	void OnKeyRelease(int key, std::uint16_t c, bool, bool, bool) override { Note("KeyUp", {key, c}); }

	// Keyed by the event alone, such as "Down", without the component's name in front.
	Reactions on;

private:
	void Note(const std::string& event, const std::vector<int>& numbers) { Record(log, on, name, event, numbers); }

	EventLog& log;
	std::string name;
};

class RecordingWindow : public ui::Window
{
public:
	RecordingWindow(EventLog& log, std::string name, ui::Point position, ui::Point size)
	    : ui::Window(position, size), log(log), name(std::move(name))
	{
	}
	~RecordingWindow() override { log.push_back(name + ".Deleted"); }

	RecordingComponent* Add(const std::string& componentName, ui::Point position, ui::Point size)
	{
		// The component gets the window's own log, so the lines of both interleave in call order.
		// The pointer is returned so that a test can set reactions on it.
		auto* c = new RecordingComponent(log, componentName, position, size);
		AddComponent(c);
		return c;
	}

	void OnTick(float) override { Note("OnTick"); }
	void OnDraw() override { Note("OnDraw"); }
	void OnFocus() override { Note("OnFocus"); }
	void OnBlur() override { Note("OnBlur"); }
	// Any method other than Escape is logged as Outside. A reaction under "OnTryExit" runs for
	// both.
	void OnTryExit(ExitMethod method) override { Note(method == Escape ? "OnTryExit Escape" : "OnTryExit Outside"); }
	void OnTryOkay(OkayMethod) override { Note("OnTryOkay"); }
	void OnMouseMove(int x, int y, int dx, int dy) override { Note("OnMouseMove", {x, y, dx, dy}); }
	void OnMouseDown(int x, int y, unsigned b) override { Note("OnMouseDown", {x, y, int(b)}); }
	void OnMouseUp(int x, int y, unsigned b) override { Note("OnMouseUp", {x, y, int(b)}); }
	void OnMouseWheel(int x, int y, int d) override { Note("OnMouseWheel", {x, y, d}); }
	// Logs the key alone, where the component's version also logs the character.
	void OnKeyPress(int key, std::uint16_t, bool, bool, bool) override { Note("OnKeyPress", {key}); }
	void OnKeyRelease(int key, std::uint16_t, bool, bool, bool) override { Note("OnKeyRelease", {key}); }

	// The protected state, for the tests to look at.
	const std::vector<ui::Component*>& Components() const { return components; }
	ui::Component* Focused() const { return focusedComponent; }
	bool Halted() const { return halt; }
	bool Stopped() const { return stop; }

	Reactions on;

private:
	void Note(const std::string& event, const std::vector<int>& numbers = {}) { Record(log, on, name, event, numbers); }

	EventLog& log;
	std::string name;
};
