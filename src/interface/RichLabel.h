#pragma once
// A one-line label whose text may hold clickable regions ({a:address|shown text}, see
// RichText.h). It shows the plain text; a click inside a region whose action is the letter a
// opens the region's address in the browser. Text that is not sound mark-up is shown as the
// reason, in red, and nothing in it can be clicked.

#include "interface/Component.h"
#include "interface/RichText.h"

#include <string>
#include <vector>

namespace ui
{

class RichLabel : public Component
{
public:
	RichLabel(Point position, Point size, std::string richText);

	void Draw(const Point& screenPos) override;
	// Any button: every region under the character clicked, in list order, whose action is
	// the letter a opens its data; regions inside one another each open.
	void OnMouseClick(int x, int y, unsigned button) override;

	// Takes the mark-up and reads it at once.
	virtual void SetText(std::string text);
	virtual std::string GetDisplayText();
	virtual std::string GetText();

	const std::vector<RichTextRegion>& GetRegions() const { return regions; }

	static constexpr int OpenAction = 'a';

protected:
	// Hands the address to the desktop's browser (web addresses only); a test puts a
	// recorder in its place.
	virtual void OpenLink(const std::string& address);

private:
	std::string sourceText;
	std::string displayText;
	std::vector<RichTextRegion> regions;
};

} // namespace ui
