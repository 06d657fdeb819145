#pragma once
// A component that holds child components and draws them into a picture of its own, so that
// they can be shifted by a content offset and are clipped to the panel's rectangle. Input
// reaches the children through the panel, in panel coordinates less the content offset; the
// Panel* hooks let a derived panel (the scroll panel) see it first.
//
// A child's handler may add or remove children, or delete the whole panel: the walk over the
// children that called it then ends without touching the list again.

#include "common/Point.h"
#include "graphics/Pixel.h"
#include "interface/Component.h"

#include <memory>
#include <vector>

namespace ui
{

class Panel : public Component
{
public:
	Panel(Point position, Point size);
	// Deletes every child.
	~Panel() override;

	// Takes c out of its window, if it has one, and owns it from then on. c's window becomes
	// the panel's window of this moment.
	void AddChild(Component* c);
	// Takes c out without deleting it; it loses the window's focus if it had it.
	void RemoveChild(Component* c);
	void RemoveChild(int index, bool freeMem);
	// Null for an index out of range.
	Component* GetChild(int index) const;
	int GetChildCount() const { return static_cast<int>(childList.size()); }

	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	void OnMouseHover(int x, int y) override;
	void OnMouseMoved(int x, int y, int dx, int dy) override;
	void OnMouseMovedInside(int x, int y, int dx, int dy) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnMouseUnclick(int x, int y, unsigned button) override;
	void OnMouseWheel(int x, int y, int delta) override;
	void OnMouseWheelInside(int x, int y, int delta) override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	virtual void PanelTick(float dt);
	// Drawn on the screen before the children; only what lies outside the panel shows.
	virtual void PanelDraw(const Point& screenPos);
	virtual void PanelOnMouseHover(int x, int y);
	virtual void PanelOnMouseMoved(int x, int y, int dx, int dy);
	virtual void PanelOnMouseMovedInside(int x, int y, int dx, int dy);
	virtual void PanelOnMouseEnter(int x, int y);
	virtual void PanelOnMouseLeave(int x, int y);
	virtual void PanelOnMouseDown(int x, int y, unsigned button);
	virtual void PanelOnMouseUp(int x, int y, unsigned button);
	virtual void PanelOnMouseClick(int x, int y, unsigned button);
	virtual void PanelOnMouseUnclick(int x, int y, unsigned button);
	virtual void PanelOnMouseWheel(int x, int y, int delta);
	virtual void PanelOnMouseWheelInside(int x, int y, int delta);
	virtual void PanelOnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);
	virtual void PanelOnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);

	// The children are drawn here: always the size of the whole screen, whatever the panel's.
	std::unique_ptr<pixel[]> drawBuffer;
	Point ContentSize;   // owners enlarge its Y to scroll
	Point ContentOffset; // added to every child's position for drawing and hit tests

protected:
	// A panel point relative to the child, as the child sees its own input.
	Point ChildPoint(const Component* c, int x, int y) const { return Point(x, y) - c->Position - ContentOffset; }
	// The topmost unlocked child under a panel point, or null.
	Component* ChildAt(int x, int y) const;
	// Whether the child list is still the one a walk began with (and the panel still exists).
	using ListToken = std::shared_ptr<unsigned>;
	ListToken Token() const { return listVersion; }
	static bool Unchanged(const ListToken& token, unsigned version) { return *token == version; }

	std::vector<Component*> childList; // owned; later ones lie on top
	bool hasMouse = false;

private:
	friend class Component; // SetParent appends to the children
	void ListChanged() { ++*listVersion; }
	// Runs the panel's own hook, then `each` for every unlocked child, first to last, as long
	// as the child list stays as it was.
	template <typename Hook, typename Each> void HookThenChildren(Hook&& hook, Each&& each);

	// Bumped by every change of childList and by the destructor; walks hold a copy.
	ListToken listVersion = std::make_shared<unsigned>(0);
};

} // namespace ui
