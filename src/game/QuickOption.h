#pragma once
// A one-letter toggle of the game screen's right-hand column for a frequently used setting,
// and the listener through which the view shows its state.

#include <string>
#include <vector>

class GameModel;
class QuickOption;

class QuickOptionListener
{
public:
	virtual ~QuickOptionListener() = default;
	virtual void OnValueChanged(QuickOption*) {}
};

class QuickOption
{
public:
	enum Type : int
	{
		Toggle = 0, // the only kind there is
	};

	QuickOption(std::string icon, std::string description, GameModel* model, Type type = Toggle)
	    : model(model), type(type), icon(std::move(icon)), description(std::move(description))
	{
	}
	virtual ~QuickOption() = default;
	QuickOption(const QuickOption&) = delete;
	QuickOption& operator=(const QuickOption&) = delete;

	// Carries the option out. The view then tells the option's listeners.
	virtual void perform() {}
	// The option's current state, for the button.
	virtual bool GetToggle() { return true; }

	// Not owned.
	void AddListener(QuickOptionListener* listener) { listeners.push_back(listener); }
	// Every occurrence; the listener is about to go.
	void RemoveListener(QuickOptionListener* listener) { std::erase(listeners, listener); }
	const std::vector<QuickOptionListener*>& GetListeners() const { return listeners; }
	std::string GetIcon() const { return icon; }
	std::string GetDescription() const { return description; }
	Type GetType() const { return type; }

protected:
	std::vector<QuickOptionListener*> listeners;
	GameModel* model; // not owned
	Type type;
	std::string icon;
	std::string description;
};
