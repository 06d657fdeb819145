#pragma once
// One entry of the game screen's notification list, shown as a button; pressing it runs the
// entry's action.

#include <string>

class Notification
{
public:
	explicit Notification(std::string message) : Message(std::move(message)) {}
	virtual ~Notification() = default;

	virtual void Action() {}
	std::string GetMessage() const { return Message; }

	std::string Message; // the text of its button
};
