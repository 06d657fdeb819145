// The save tile: its texts and vote bar built once, the thumbnail asked for from its tick, the
// drawing, and what its mouse buttons and menu entries do.

#include "interface/SaveButton.h"
#include "interface/ContextMenu.h"
#include "interface/Surface.h"

#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/online/ThumbnailBroker.h"
#include "common/Colour.h"
#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"

#include <algorithm>
#include <cstdint>

namespace ui
{

namespace
{

// The score's fill glyphs lie this far above the outline's.
constexpr unsigned char SCORE_OUTLINE_OFFSET = 14;
// A digit of the score is drawn as the font's score glyph this far above it.
constexpr unsigned char SCORE_GLYPH_OFFSET = 127;

// The right button opens the context menu, the middle one selects, the left one acts.
constexpr unsigned LEFT_BUTTON = 1;
constexpr unsigned MIDDLE_BUTTON = 2;
constexpr unsigned RIGHT_BUTTON = 3;

} // namespace

SaveButton::SaveButton(Point position, Point size, SaveFile* file, SaveRecord* save)
    : Component(position, size), file(file), save(save)
{
}

SaveButton::SaveButton(Point position, Point size, SaveFile* file) : SaveButton(position, size, file, nullptr)
{
	if (file)
		name = file->GetDisplayName();
	CutNameToWidth();
}

SaveButton::SaveButton(Point position, Point size, SaveRecord* save) : SaveButton(position, size, nullptr, save)
{
	if (save)
	{
		name = save->GetName();
		BuildVotes(save->GetVotesUp(), save->GetVotesDown());
	}
	CutNameToWidth();
}

SaveButton::~SaveButton()
{
	if (ThumbnailBroker* broker = ThumbnailBroker::Existing())
		broker->DetachThumbnailListener(this);
	delete thumbnail;
	delete actionCallback;
	delete save;
	delete file;
}

void SaveButton::CutNameToWidth()
{
	if (Graphics::TextWidth(name) > Size.X)
	{
		int fitting = Graphics::CharsFittingWidth(name.c_str(), Size.X - 22);
		name = name.substr(0, static_cast<size_t>(std::max(fitting, 0))) + "...";
	}
}

void SaveButton::BuildVotes(int votesUp, int votesDown)
{
	// The score in 64 bits: the difference of two counts from the service need not fit in an int.
	votesString = std::to_string(static_cast<int64_t>(votesUp) - static_cast<int64_t>(votesDown));
	for (char& character : votesString)
	{
		if (character != '-')
			character = static_cast<char>(static_cast<unsigned char>(character) + SCORE_GLYPH_OFFSET);
	}
	votesBackground = "\xBB" + std::string(votesString.size() - 1, '\xBC') + "\xB9\xBA";
	votesBackground2 = votesBackground;
	for (char& character : votesBackground2)
		character = static_cast<char>(static_cast<unsigned char>(character) - SCORE_OUTLINE_OFFSET);

	// A count below zero is no count: the bars grow only with votes, so that nothing a reply
	// holds can stretch them beyond the tile.
	int up = std::max(votesUp, 0), down = std::max(votesDown, 0);
	int most = std::max(up, down);
	if (most == 0)
	{
		voteBarHeightUp = voteBarHeightDown = 0;
		return;
	}
	float scale;
	if (most <= 33)
	{
		scale = 33.0f / most;
		if (most < 8)
			scale /= float(8 - most);
	}
	else
		scale = 1.0f / (float(most) * 0.030303031f);
	voteBarHeightUp = static_cast<int>(float(up) * scale) - 1;
	voteBarHeightDown = static_cast<int>(float(down) * scale) - 1;
}

bool SaveButton::OnlineSaveWithID() const
{
	return save && save->GetID() != 0;
}

void SaveButton::Tick(float)
{
	if (thumbnail || waitingForThumb)
		return;
	const int width = Size.X - 3, height = Size.Y - 25;
	ThumbnailBroker& broker = ThumbnailBroker::Instance();
	// A request the broker refuses (too much is queued) is made again at a later tick.
	if (save)
	{
		if (save->GetGameSave())
			waitingForThumb = broker.RenderThumbnail(save->GetGameSave(), true, true, width, height, this);
		else if (save->GetID())
			waitingForThumb = broker.RetrieveThumbnail(save->GetID(), save->GetVersion(), width, height, this);
	}
	else if (file && file->GetGameSave())
		waitingForThumb = broker.RenderThumbnail(file->GetGameSave(), true, true, width, height, this);
}

void SaveButton::OnThumbnailReady(Thumbnail* ready)
{
	if (!ready)
		return;
	delete thumbnail;
	thumbnail = ready;
	waitingForThumb = false;
}

void SaveButton::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = DrawingSurface();
	if (!g)
		return;
	const int x = screenPos.X, y = screenPos.Y, w = Size.X, h = Size.Y;

	if (selected && selectable)
		g->FillRect(x, y, w, h, 100, 170, 255, 100);

	int thumbnailWidth, thumbnailHeight;
	if (thumbnail)
	{
		thumbnailWidth = thumbnail->width;
		thumbnailHeight = thumbnail->height;
	}
	else
	{
		// Until the picture comes, its frame has the world's shape at the height it may have.
		float scale = float(h - 25) * 0.0026041667f;
		thumbnailWidth = static_cast<int>(scale * 612);
		thumbnailHeight = static_cast<int>(scale * 384);
	}
	const int boxX = x + (w - thumbnailWidth) / 2;
	const int boxY = y + (h - thumbnailHeight - 21) / 2;

	if (thumbnail && thumbnail->pixels)
		g->DrawImage(thumbnail->pixels, OnlineSaveWithID() ? boxX - 3 : boxX, boxY, thumbnail->width, thumbnail->height,
		             255);

	const Colour frame = isMouseInside ? Colour(210, 230, 255) : Colour(180, 180, 180);
	auto drawFrame = [&](int left, int top, int width, int height)
	{ g->DrawRect(left, top, width, height, frame.Red, frame.Green, frame.Blue, frame.Alpha); };
	if (save)
	{
		if (save->GetID())
		{
			drawFrame(boxX - 3, boxY, thumbnailWidth, thumbnailHeight);
			drawFrame(boxX + thumbnailWidth - 4, boxY, 7, thumbnailHeight);
			g->FillRect(boxX + thumbnailWidth - 3, y + (h - thumbnailHeight - 20) / 2 + 1, 5,
			            (thumbnailHeight + 1) / 2 - 1, 0, 107, 10, 255);
			g->FillRect(boxX + thumbnailWidth - 3, y + (h - 20) / 2, 5, thumbnailHeight / 2 - 1, 107, 10, 0, 255);
			g->FillRect(boxX + thumbnailWidth - 2, y + (h - 20) / 2 - voteBarHeightUp, 3, voteBarHeightUp, 57, 187, 57,
			            255);
			g->FillRect(boxX + thumbnailWidth - 2, y + (h - 20) / 2, 3, voteBarHeightDown, 187, 57, 57, 255);
		}
		else
			drawFrame(boxX, boxY, thumbnailWidth, thumbnailHeight);
		DrawOnlineSave(x, y, thumbnailWidth, thumbnailHeight);
	}
	else if (file)
	{
		drawFrame(boxX, boxY, thumbnailWidth, thumbnailHeight);
		int grey = isMouseInside ? 255 : 180;
		g->DrawText(x + (w - Graphics::TextWidth(name)) / 2, y + h - 21, name, grey, grey, grey, 255);
	}

	if (isMouseInside && selectable)
	{
		g->ClearRect(x + w - 20, y + 6, 14, 14);
		g->DrawRect(x + w - 20, y + 6, 14, 14, 255, 255, 255, 255);
		if (selected)
			g->FillRect(x + w - 18, y + 8, 10, 10, 255, 255, 255, 255);
	}
}

void SaveButton::DrawOnlineSave(int x, int y, int thumbnailWidth, int thumbnailHeight)
{
	Graphics* g = DrawingSurface();
	const int w = Size.X, h = Size.Y;
	int nameGrey = isMouseInside && !isMouseInsideAuthor ? 255 : 180;
	g->DrawText(x + (w - Graphics::TextWidth(name)) / 2, y + h - 21, name, nameGrey, nameGrey, nameGrey, 255);
	std::string author = save->GetUserName();
	if (isMouseInsideAuthor)
		g->DrawText(x + (w - Graphics::TextWidth(author)) / 2, y + h - 10, author, 200, 230, 255, 255);
	else
		g->DrawText(x + (w - Graphics::TextWidth(author)) / 2, y + h - 10, author, 100, 130, 160, 255);

	if (showVotes)
	{
		int votesX = x + (w - thumbnailWidth) / 2 + thumbnailWidth - Graphics::TextWidth(votesBackground) - 7;
		int votesY = y + (h - thumbnailHeight) / 2 + thumbnailHeight - 23;
		// A score too wide for the tile (counts no real save has) is left out rather than drawn
		// over the tile to the left.
		if (votesX >= x)
		{
			g->DrawText(votesX, votesY, votesBackground, 16, 72, 16, 255);
			g->DrawText(votesX, votesY, votesBackground2, 192, 192, 192, 255);
			g->DrawText(votesX + 3, votesY, votesString, 255, 255, 255, 255);
		}
	}
	if (isMouseInsideHistory)
	{
		int historyY = y + (h - thumbnailHeight) / 2 + thumbnailHeight - 15;
		g->FillRect(x + 1, historyY + 1, 7, 8, 255, 255, 255, 255);
		g->DrawText(x, historyY, "\xA6", 200, 100, 80, 255);
	}
	if (!save->GetPublished())
	{
		g->DrawText(x, y - 2, "\xCD", 255, 255, 255, 255);
		g->DrawText(x, y - 2, "\xCE", 212, 151, 81, 255);
	}
}

void SaveButton::OnMouseMovedInside(int x, int y, int, int)
{
	// Only an online save has an author line; on a local one the bottom of the tile opens it
	// like the rest (its author action is the local browser's "Delete").
	isMouseInsideAuthor = save && y > Size.Y - 11;
	isMouseInsideHistory = showVotes && y > Size.Y - 29 && y < Size.Y - 18 && x >= 1 && x <= 8;
}

void SaveButton::OnMouseEnter(int, int)
{
	isMouseInside = true;
}

void SaveButton::OnMouseLeave(int, int)
{
	isMouseInside = false;
	isMouseInsideAuthor = false;
	isMouseInsideHistory = false;
}

void SaveButton::OnMouseClick(int x, int y, unsigned button)
{
	if (button == RIGHT_BUTTON)
	{
		if (contextMenu)
			contextMenu->Show(GetScreenPos() + Point(x, y));
		return;
	}
	isButtonDown = true;
	if (button == MIDDLE_BUTTON && selectable)
	{
		selected = !selected;
		DoSelection();
	}
}

bool SaveButton::InCheckbox(int x, int y) const
{
	return x >= Size.X - 20 && x <= Size.X - 6 && y >= 6 && y <= 20;
}

void SaveButton::OnMouseUnclick(int x, int y, unsigned button)
{
	if (button != LEFT_BUTTON)
		return;
	if (selectable && InCheckbox(x, y))
	{
		selected = !selected;
		DoSelection();
		return;
	}
	if (!isButtonDown)
		return;
	isButtonDown = false;
	if (isMouseInsideHistory)
		DoHistoryAction();
	else if (isMouseInsideAuthor)
		DoAuthorAction();
	else
		DoAction();
}

void SaveButton::AddContextMenu(int menuType)
{
	if (menuType != OnlineSaveMenu && menuType != LocalSaveMenu)
		return;
	// A second call replaces the menu instead of losing the first.
	ContextMenu::Discard(contextMenu);
	contextMenu = new ContextMenu(this);
	contextMenu->AddItem(MenuItem("Open", 0, true));
	if (menuType == OnlineSaveMenu)
	{
		contextMenu->AddItem(MenuItem("Select", 1, true));
		contextMenu->AddItem(MenuItem("View History", 2, true));
		contextMenu->AddItem(MenuItem("More by this user", 3, true));
	}
	else
	{
		contextMenu->AddItem(MenuItem("Rename", 2, true));
		contextMenu->AddItem(MenuItem("Delete", 3, true));
	}
}

void SaveButton::OnContextMenuAction(int item)
{
	switch (item)
	{
	case 0:
		DoAction();
		break;
	case 1:
		selected = !selected;
		DoSelection();
		break;
	case 2:
		DoHistoryAction();
		break;
	case 3:
		DoAuthorAction();
		break;
	default:
		break;
	}
}

void SaveButton::SetActionCallback(SaveButtonAction* action)
{
	if (action == actionCallback)
		return;
	delete actionCallback;
	actionCallback = action;
}

void SaveButton::DoAction()
{
	if (actionCallback)
		actionCallback->ActionCallback(this);
}

void SaveButton::DoHistoryAction()
{
	if (actionCallback)
		actionCallback->HistoryCallback(this);
}

void SaveButton::DoAuthorAction()
{
	if (actionCallback)
		actionCallback->AuthorCallback(this);
}

void SaveButton::DoSelection()
{
	if (contextMenu)
		contextMenu->SetItem(1, selected ? "Deselect" : "Select");
	if (selectable && actionCallback)
		actionCallback->SelectedCallback(this);
}

} // namespace ui
