#pragma once
// A text label placed on the simulation at a pixel position. Two whole texts are live
// readouts ("{p}" the air pressure, "{t}" the temperature under the anchor) and a text of the
// form {c:number|label} or {t:number|label} is a link to a save or a discussion thread that
// shows only its label.

#include <string>

class Simulation;

class Sign
{
public:
	enum Justification : int
	{
		Left = 0,
		Centre = 1,
		Right = 2,
	};

	// The expression a whole sign text matches when it is a link.
	static constexpr const char* LinkPattern = "^{[c|t]:[0-9]*|.*}$";
	// Only this many leading characters of a sign's text are ever shown or examined.
	static constexpr std::size_t MaxTextLength = 255;

	int x;
	int y;
	Justification justification;
	std::string text;

	Sign(std::string text, int x, int y, Justification justification)
		: x(x), y(y), justification(justification), text(std::move(text))
	{
	}

	// The text to show: a readout, a link's label, or the text itself (at most 255 characters).
	std::string GetDisplayText(const Simulation& sim) const;
	// The box the display text occupies: it hangs below an anchor near the top of the grid and
	// stands above it elsewhere.
	void GetTextBox(const std::string& displayText, int& x0, int& y0, int& width, int& height) const;
	// The text is a link sign's.
	bool IsLink() const;
};
