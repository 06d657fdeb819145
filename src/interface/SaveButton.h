#pragma once
// The tile of a save in the save browsers: its thumbnail, drawn or downloaded through the
// thumbnail broker, its name, and for an online save the author, the vote bar beside the
// picture and, when asked, the score. A click opens the save, the author line and the history
// spot have actions of their own, the middle button or the checkbox selects the tile, and the
// right button opens its context menu.

#include "client/online/ThumbnailListener.h"
#include "interface/ActionInterfaces.h"
#include "interface/Component.h"

#include <string>

class SaveFile;
class SaveRecord;
class Thumbnail;

namespace ui
{

class SaveButton : public Component, public ThumbnailListener
{
public:
	// Context menus (AddContextMenu): the online save browser's and the local save browser's.
	enum MenuType
	{
		OnlineSaveMenu = 0,
		LocalSaveMenu = 1,
	};

	// The button takes ownership of the file or the save.
	SaveButton(Point position, Point size, SaveFile* file);
	SaveButton(Point position, Point size, SaveRecord* save);
	// Detaches from the broker first, so that a thumbnail still on its way is dropped.
	~SaveButton() override;

	void OnContextMenuAction(int item) override;
	// Asks for the thumbnail while the button has none and awaits none.
	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	void OnMouseMovedInside(int x, int y, int dx, int dy) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnMouseUnclick(int x, int y, unsigned button) override;

	// Each tells the action, when there is one. The action may delete the button.
	virtual void DoAction();
	virtual void DoHistoryAction();
	virtual void DoAuthorAction();
	// Brings the menu's select entry in line with the selection, then tells the action when
	// the button is selectable.
	virtual void DoSelection();

	// A null thumbnail is ignored (and the button asks no more); another replaces the one held.
	void OnThumbnailReady(Thumbnail* thumbnail) override;

	// MenuType values; any other makes no menu.
	void AddContextMenu(int menuType);
	// Takes ownership; the previous action is deleted.
	void SetActionCallback(SaveButtonAction* action);

	SaveFile* GetSaveFile() const { return file; }
	SaveRecord* GetSave() const { return save; }
	Thumbnail* GetThumbnail() const { return thumbnail; }
	const std::string& GetShownName() const { return name; }
	const std::string& GetVotesText() const { return votesString; }
	const std::string& GetVotesBackground() const { return votesBackground; }
	const std::string& GetVotesBorder() const { return votesBackground2; }
	int GetVoteBarUp() const { return voteBarHeightUp; }
	int GetVoteBarDown() const { return voteBarHeightDown; }
	bool WaitingForThumbnail() const { return waitingForThumb; }

	bool showVotes = false;
	bool selected = false;
	bool selectable = false;

private:
	SaveButton(Point position, Point size, SaveFile* file, SaveRecord* save);
	void CutNameToWidth();
	void BuildVotes(int votesUp, int votesDown);
	// The online save's picture, with its vote bar beside it, and its texts.
	void DrawOnlineSave(int x, int y, int thumbnailWidth, int thumbnailHeight);
	bool OnlineSaveWithID() const;
	bool InCheckbox(int x, int y) const;

	SaveFile* file;                 // owned
	SaveRecord* save;               // owned
	Thumbnail* thumbnail = nullptr; // owned
	std::string name;
	std::string votesString;
	std::string votesBackground;  // the score box's fill
	std::string votesBackground2; // its outline
	int voteBarHeightUp = 0;
	int voteBarHeightDown = 0;
	bool waitingForThumb = false;
	bool isMouseInsideAuthor = false;
	bool isMouseInsideHistory = false;
	bool isButtonDown = false;
	bool isMouseInside = false;
	SaveButtonAction* actionCallback = nullptr; // owned
};

} // namespace ui
