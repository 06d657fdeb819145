// The game view's buttons and its answers to the model's notifications.
//
// [SECTION] Button actions
// [SECTION] Construction and destruction
// [SECTION] Menus, quick options and tools
// [SECTION] Colour row
// [SECTION] Notifications
// [SECTION] Save, user and the rest
// [SECTION] Tool row scrolling and shared helpers

#include "game/GameView.h"

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/IntroText.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/QuickOption.h"
#include "game/SplitButton.h"
#include "game/ToolButton.h"
#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"
#include "graphics/renderer/SaveRenderer.h"
#include "interface/Button.h"
#include "interface/InterfaceColours.h"
#include "interface/WindowManager.h"
#include "simulation/MenuSections.h"
#include "simulation/SimulationConstants.h"

#include <algorithm>

namespace
{

constexpr int WINDOW_WIDTH = Graphics::WIDTH;   // 629
constexpr int WINDOW_HEIGHT = Graphics::HEIGHT; // 424
constexpr int BAR_Y = WINDOW_HEIGHT - 16;       // 408
// The tool and colour rows sit above the bar.
constexpr int TOOL_ROW_Y = 385;
// The right-hand column is shared: quick options fill it from the top down, menu buttons from y
// 376 up, and the element search button sits below them at 392. A 15 pixel button here covers 613
// to 627 and leaves one free pixel at the window's edge.
constexpr int COLUMN_X = 613;

// Interface icons of the bottom bar.
enum BarIcon : int
{
	ICON_OPEN = 1,
	ICON_RELOAD = 2,
	ICON_SAVE = 3,
	ICON_VOTE_UP = 4,
	ICON_VOTE_DOWN = 5,
	ICON_TAG = 6,
	ICON_NEW = 7,
	ICON_USER = 8,
	ICON_RENDER_SETTINGS = 9,
	ICON_SIMULATION_SETTINGS = 10,
	ICON_PAUSE = 11,
	ICON_CLOSE = 22,
};

constexpr char MAGNIFIER_GLYPH = char(0xE5);

constexpr ui::Colour BLACK(0, 0, 0, 255);
constexpr ui::Colour WHITE(255, 255, 255, 255);
constexpr ui::Colour NO_VOTE_BORDER(100, 100, 100, 255);
// The two cast colours are used as disabled backgrounds, because a cast vote disables both vote
// buttons and only the background then tells which way it went.
constexpr ui::Colour UP_VOTE_CAST(0, 108, 10, 255);
constexpr ui::Colour DOWN_VOTE_CAST(108, 0, 10, 255);
constexpr ui::Colour NOTIFICATION_HOVER(255, 175, 0, 255);

} // namespace

// [SECTION] Button actions

namespace
{

// The actions of the fixed buttons are made with the view, before the controller attaches
// itself: each asks the view for the controller when it runs.
class ViewAction : public ui::ButtonAction
{
public:
	explicit ViewAction(GameView* view) : view(view) {}

protected:
	// Read from the view on each call rather than stored. The actions use the result at once, so
	// the controller must be attached before a button can be pressed.
	GameController* Controller() const { return view->GetController(); }
	GameView* view;
};

// Ctrl switches from the online browser to the local files. StyleCtrlButtons shows the same state
// by inverting the button's colours.
class SearchAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override
	{
		if (view->IsCtrlHeld())
			Controller()->OpenLocalBrowse();
		else
			Controller()->OpenSearch();
	}
};

class ReloadAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override { Controller()->ReloadSim(); }
	void AltActionCallback(ui::Button*) override { Controller()->OpenSavePreview(); }
};

// Both halves follow one scheme: the left one keeps the current name, the right one asks for a new
// one, and Ctrl sends either to the local save window, whose flag carries the same choice. It
// holds its own view pointer because its base is SplitButtonAction, not ViewAction.
class SaveSimulationAction : public SplitButtonAction
{
public:
	explicit SaveSimulationAction(GameView* view) : view(view) {}
	void LeftActionCallback(ui::Button*) override
	{
		if (view->IsCtrlHeld())
			view->GetController()->OpenLocalSaveWindow(true);
		else
			view->GetController()->SaveAsCurrent();
	}
	void RightActionCallback(ui::Button*) override
	{
		if (view->IsCtrlHeld())
			view->GetController()->OpenLocalSaveWindow(false);
		else
			view->GetController()->OpenSaveWindow();
	}

private:
	GameView* view;
};

class UpVoteAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	// The values 1 and -1 are the ones NotifySaveChanged compares with the save's vote to colour
	// the buttons.
	void ActionCallback(ui::Button*) override { Controller()->Vote(1); }
};

class DownVoteAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override { Controller()->Vote(-1); }
};

class TagSimulationAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override { Controller()->OpenTags(); }
};

class ClearSimAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override { Controller()->ClearSim(); }
};

class LoginAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override { Controller()->OpenLogin(); }
};

class SimulationOptionAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override { Controller()->OpenOptions(); }
};

class DisplayModeAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override { Controller()->OpenRenderOptions(); }
};

class PauseAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	// The press has toggled the button already.
	void ActionCallback(ui::Button* sender) override { Controller()->SetPaused(sender->GetToggleState()); }
};

class ElementSearchAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override { Controller()->OpenElementSearch(); }
};

class ColourPickerAction : public ViewAction
{
public:
	using ViewAction::ViewAction;
	void ActionCallback(ui::Button*) override { Controller()->OpenColourPicker(); }
};

class ColourPresetAction : public ViewAction
{
public:
	ColourPresetAction(GameView* view, int preset) : ViewAction(view), preset(preset) {}
	void ActionCallback(ui::Button* sender) override
	{
		auto* button = static_cast<ToolButton*>(sender);
		// Only a button whose selection state is 0 goes on to set the colour. Any other state is
		// put back to 0 and the press ends there, with the active preset and the colour unchanged.
		if (button->GetSelectionState() != 0)
		{
			button->SetSelectionState(0);
			return;
		}
		// Setting the colour rebuilds the preset row, which deletes this button with this
		// action: everything needed is taken first, and nothing of either is touched after.
		ui::Colour colour = button->Appearance.BackgroundNormal;
		GameController* controller = Controller();
		int index = preset;
		controller->SetActiveColourPreset(index);
		controller->SetColour(colour);
	}

private:
	int preset;
};

// Holds a plain pointer, so the notification must outlive its button. NotifyNotificationsChanged
// replaces the buttons whenever the list changes.
class NotificationButtonAction : public ui::ButtonAction
{
public:
	explicit NotificationButtonAction(Notification* notification) : notification(notification) {}
	void ActionCallback(ui::Button*) override { notification->Action(); }

private:
	Notification* notification;
};

class CloseNotificationButtonAction : public ViewAction
{
public:
	CloseNotificationButtonAction(GameView* view, Notification* notification)
	    : ViewAction(view), notification(notification)
	{
	}
	// Nothing may follow this call: removing the notification can rebuild the notification
	// buttons, which deletes this button.
	void ActionCallback(ui::Button*) override { Controller()->RemoveNotification(notification); }
	void AltActionCallback(ui::Button*) override { Controller()->RemoveNotification(notification); }

private:
	Notification* notification;
};

// A button of the bottom bar with its icon and tool tip.
template <typename ButtonType = ui::Button, typename... Extra>
ButtonType* BarButton(ui::Point position, ui::Point size, std::string text, std::string toolTip, int icon,
                      Extra... extra)
{
	// The extra arguments go to the constructor after the tool tip, which is how the save button
	// gets its second tip and the width 19. The button returned belongs to the caller until it is
	// added to the window.
	auto* button = new ButtonType(position, size, std::move(text), std::move(toolTip), extra...);
	// Icon 0 means a button without an icon.
	if (icon)
		button->SetIcon(icon);
	return button;
}

void SetBothBackgrounds(ui::Button* button, ui::Colour normal, ui::Colour hover)
{
	button->Appearance.BackgroundNormal = normal;
	button->Appearance.BackgroundHover = hover;
}

void SetBothTexts(ui::Button* button, ui::Colour colour)
{
	button->Appearance.TextNormal = colour;
	button->Appearance.TextHover = colour;
}

} // namespace

// Ties a menu button to its menu. NotifyToolListChanged casts the callback of every button in
// menuButtons to this type to find the menu, so no other action may be set on those buttons.
class GameView::MenuAction : public ui::ButtonAction
{
public:
	MenuAction(GameView* view, Menu* menu, bool needsClick) : view(view), menu(menu), needsClick(needsClick) {}
	// Ordinary menus open on hover, but not while a stroke or a drag holds a button.
	void MouseEnterCallback(ui::Button*) override
	{
		if (!needsClick && Singleton<ui::WindowManager>::Instance().mouseButtons == 0)
			view->controller->SetActiveMenu(menu);
	}
	void ActionCallback(ui::Button* sender) override
	{
		if (needsClick)
			view->controller->SetActiveMenu(menu);
		else
			MouseEnterCallback(sender);
	}
	Menu* GetMenu() const { return menu; }

private:
	GameView* view;
	Menu* menu;
	bool needsClick; // the decoration menu opens only on a click
};

// Keeps a quick option's button in step with the option's value. The view owns the listener while
// the option holds only a plain pointer to it, so it has to be removed from the option before it
// is destroyed.
class GameView::OptionListener : public QuickOptionListener
{
public:
	explicit OptionListener(ui::Button* button) : button(button) {}
	void OnValueChanged(QuickOption* option) override
	{
		// Options of other types have no on or off state to show, so their buttons are left alone.
		if (option->GetType() != QuickOption::Toggle)
			return;
		button->SetTogglable(true);
		button->SetToggleState(option->GetToggle());
	}

private:
	ui::Button* button;
};

class GameView::OptionAction : public ui::ButtonAction
{
public:
	explicit OptionAction(QuickOption* option) : option(option) {}
	void ActionCallback(ui::Button*) override
	{
		option->perform();
		// The listeners are told here, after the option has run, so that the button's toggle state
		// is read from the new value.
		for (QuickOptionListener* listener : option->GetListeners())
			listener->OnValueChanged(option);
	}

private:
	QuickOption* option;
};

// Ties a tool button to its tool. NotifyActiveToolsChanged casts the callbacks of toolButtons to
// this type, so those buttons must carry no other action.
class GameView::ToolAction : public ui::ButtonAction
{
public:
	ToolAction(GameView* view, Tool* tool) : view(view), tool(tool) {}
	void ActionCallback(ui::Button* sender) override
	{
		// The button's selection state at the time of the press names the tool slot to fill.
		// States outside 0 to 2, such as the -1 of an unselected button, change nothing.
		int selection = static_cast<ToolButton*>(sender)->GetSelectionState();
		if (selection >= 0 && selection <= 2)
			view->controller->SetActiveTool(selection, tool);
	}
	Tool* GetTool() const { return tool; }

private:
	GameView* view;
	Tool* tool;
};

// [SECTION] Construction and destruction

GameView::GameView() : ui::Window(ui::Point(0, 0), ui::Point(WINDOW_WIDTH, WINDOW_HEIGHT)), introText(GameIntroText())
{
	// The bar fills y 405 and 406, between the tool row, which ends at 402, and the bottom bar at
	// 408. The width given here is only a start: ScrollToolRow sets width and position from the
	// number of tools.
	toolScrollBar = new ui::Button(ui::Point(0, 405), ui::Point(XRES, 2));
	toolScrollBar->Appearance.BackgroundNormal = WHITE;
	toolScrollBar->Appearance.HorizontalAlign = ui::Style::AlignCentre;
	toolScrollBar->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	AddComponent(toolScrollBar);

	searchButton = BarButton(ui::Point(1, BAR_Y), ui::Point(17, 15), "", "Find & open a simulation", ICON_OPEN);
	searchButton->SetActionCallback(new SearchAction(this));
	AddComponent(searchButton);

	reloadButton = BarButton(ui::Point(19, BAR_Y), ui::Point(17, 15), "", "Reload the simulation", ICON_RELOAD);
	reloadButton->Appearance.Margin.Left += 2;
	reloadButton->SetActionCallback(new ReloadAction(this));
	AddComponent(reloadButton);

	saveButton =
	    BarButton<SplitButton>(ui::Point(37, BAR_Y), ui::Point(150, 15), "[untitled simulation]",
	                           "Save game as current name", ICON_SAVE, std::string("Save game as new name"), 19);
	saveButton->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	saveButton->splitActionCallback = new SaveSimulationAction(this);
	AddComponent(saveButton);

	upVoteButton = BarButton(ui::Point(188, BAR_Y), ui::Point(15, 15), "", "Like this save", ICON_VOTE_UP);
	upVoteButton->Appearance.Margin.Top += 2;
	upVoteButton->Appearance.Margin.Left += 2;
	upVoteButton->SetActionCallback(new UpVoteAction(this));
	AddComponent(upVoteButton);

	// Starts at 202, the last column of the like button (188 to 202), so the two share one border
	// line.
	downVoteButton = BarButton(ui::Point(202, BAR_Y), ui::Point(15, 15), "", "Dislike this save", ICON_VOTE_DOWN);
	downVoteButton->Appearance.Margin.Bottom += 2;
	downVoteButton->Appearance.Margin.Left += 2;
	downVoteButton->SetActionCallback(new DownVoteAction(this));
	AddComponent(downVoteButton);

	tagsButton = BarButton(ui::Point(218, BAR_Y), ui::Point(251, 15), "[no tags set]", "Add simulation tags", ICON_TAG);
	tagsButton->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	tagsButton->SetActionCallback(new TagSimulationAction(this));
	AddComponent(tagsButton);

	// The buttons from here on are placed from the right edge. With a width of 629 this one covers
	// 470 to 486, the sign-in button 488 to 579, and the last three start at 581, 597 and 613,
	// each one pixel from its neighbour.
	clearButton = BarButton(ui::Point(WINDOW_WIDTH - 159, BAR_Y), ui::Point(17, 15), "", "Erase everything", ICON_NEW);
	clearButton->Appearance.Margin.Left += 2;
	clearButton->SetActionCallback(new ClearSimAction(this));
	AddComponent(clearButton);

	loginButton = BarButton(ui::Point(WINDOW_WIDTH - 141, BAR_Y), ui::Point(92, 15), "[sign in]",
	                        "Sign into simulation server", ICON_USER);
	loginButton->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	loginButton->SetActionCallback(new LoginAction(this));
	AddComponent(loginButton);

	simulationOptionsButton = BarButton(ui::Point(WINDOW_WIDTH - 48, BAR_Y), ui::Point(15, 15), "",
	                                    "Simulation options", ICON_SIMULATION_SETTINGS);
	simulationOptionsButton->Appearance.Margin.Left += 2;
	simulationOptionsButton->SetActionCallback(new SimulationOptionAction(this));
	AddComponent(simulationOptionsButton);

	renderOptionsButton =
	    BarButton(ui::Point(WINDOW_WIDTH - 32, BAR_Y), ui::Point(15, 15), "", "Renderer options", ICON_RENDER_SETTINGS);
	renderOptionsButton->Appearance.Margin.Left += 2;
	renderOptionsButton->SetActionCallback(new DisplayModeAction(this));
	AddComponent(renderOptionsButton);

	pauseButton = BarButton(ui::Point(WINDOW_WIDTH - 16, BAR_Y), ui::Point(15, 15), "", "Pause/Resume the simulation",
	                        ICON_PAUSE);
	pauseButton->SetTogglable(true);
	pauseButton->SetActionCallback(new PauseAction(this));
	AddComponent(pauseButton);

	// The view keeps no pointer to this button because nothing changes it later; the window
	// deletes it. At y 392 it stands one 16 pixel step below the lowest menu button.
	auto* elementSearchButton = new ui::Button(ui::Point(COLUMN_X, 392), ui::Point(15, 15),
	                                           std::string(1, MAGNIFIER_GLYPH), "Search for elements");
	elementSearchButton->Appearance.Margin = ui::Edges{0, 2, 3, 2};
	elementSearchButton->SetActionCallback(new ElementSearchAction(this));
	AddComponent(elementSearchButton);

	// Not added to the window here: NotifyColourSelectorVisibilityChanged puts it in and takes it
	// out. Until it is added the destructor has to delete it.
	colourPickerButton = new ui::Button(ui::Point(298, TOOL_ROW_Y), ui::Point(16, 16), "", "Pick Colour");
	colourPickerButton->SetActionCallback(new ColourPickerAction(this));
}

GameView::~GameView()
{
	// The colour row's buttons are the view's own while they are out of the window; the window
	// deletes what it holds.
	if (!colourPickerButton->parentWindow)
		delete colourPickerButton;
	for (ToolButton* button : colourPresetButtons)
		if (!button->parentWindow)
			delete button;
}

// Deletes the buttons and empties the list so that the caller can refill it. It works for buttons
// in the window and for colour presets that are currently out of it.
template <typename ButtonType> void GameView::DeleteButtons(std::vector<ButtonType*>& buttons)
{
	for (ButtonType* button : buttons)
	{
		// RemoveComponent only takes the button out. Without it the window would keep a pointer to
		// a deleted button and delete it again at the end.
		if (button->parentWindow == this)
			RemoveComponent(button);
		delete button;
	}
	buttons.clear();
}

// [SECTION] Menus, quick options and tools

void GameView::NotifyMenuListChanged(GameModel* model)
{
	DeleteButtons(menuButtons);
	// The tool buttons go too, as their tools come from the old menus. NotifyToolListChanged fills
	// the row again.
	DeleteButtons(toolButtons);
	std::vector<Menu*> menus = model->GetMenuList();
	// The notification can arrive before a controller is attached; the model's own list then
	// serves instead.
	std::vector<Menu*> controllerMenus = controller ? controller->GetMenuList() : menus;
	// The decoration menu is known by its place in the list and later matched by pointer. With a
	// list too short to hold it the result is null, and every menu opens on hover.
	Menu* decorationMenu = controllerMenus.size() > SC_DECO ? controllerMenus[SC_DECO] : nullptr;
	int y = 376;
	// Walks the list backwards so that the last menu ends up lowest: three menus stand at y 344,
	// 360 and 376 from first to last.
	for (auto menu = menus.rbegin(); menu != menus.rend(); ++menu, y -= 16)
	{
		auto* button = new ui::Button(ui::Point(COLUMN_X, y), ui::Point(15, 15), std::string(1, (*menu)->GetIcon()),
		                              (*menu)->GetDescription());
		button->Appearance.Margin = ui::Edges{0, 2, 3, 2};
		button->SetTogglable(true);
		button->SetActionCallback(new MenuAction(this, *menu, *menu == decorationMenu));
		AddComponent(button);
		menuButtons.push_back(button);
	}
}

void GameView::NotifyQuickOptionsChanged(GameModel* model)
{
	std::vector<QuickOption*> options = model->GetQuickOptions();
	// Options that outlived a rebuild must not keep listeners that go now.
	for (QuickOption* option : options)
		for (const auto& listener : quickOptionListeners)
			option->RemoveListener(listener.get());
	// The order matters: the listeners have just been taken off the options and point at these
	// buttons, so neither buttons nor listeners may go before that.
	DeleteButtons(quickOptionButtons);
	quickOptionListeners.clear();
	int y = 1;
	for (QuickOption* option : options)
	{
		auto* button =
		    new ui::Button(ui::Point(COLUMN_X, y), ui::Point(15, 15), option->GetIcon(), option->GetDescription());
		button->SetTogglable(true);
		button->SetActionCallback(new OptionAction(option));
		// Each listener has its own heap allocation, so the pointer handed to the option stays
		// valid when the vector grows.
		quickOptionListeners.push_back(std::make_unique<OptionListener>(button));
		option->AddListener(quickOptionListeners.back().get());
		AddComponent(button);
		quickOptionButtons.push_back(button);
		y += 16;
	}
}

void GameView::NotifyToolListChanged(GameModel* model)
{
	// The new buttons are placed at their resting positions, so the offset has to start again from
	// 0. With an old value left here, ScrollToolRow would move them by the wrong distance.
	toolScrollOffset = 0;
	Menu* activeMenu = model->GetActiveMenu();
	for (ui::Button* button : menuButtons)
		button->SetToggleState(static_cast<MenuAction*>(button->GetActionCallback())->GetMenu() == activeMenu);

	DeleteButtons(toolButtons);
	std::vector<Tool*> tools = model->GetToolList();
	for (size_t i = 0; i < tools.size(); ++i)
	{
		Tool* tool = tools[i];
		// The first tool is the rightmost, and each next one is 31 pixels further left: 573, 542,
		// 511. The nineteenth stands at 15 and the twentieth at -16, outside the window, until
		// ScrollToolRow brings it in.
		ui::Point position(573 - 31 * int(i), TOOL_ROW_Y);
		std::unique_ptr<PixelBuffer> texture = tool->GetTexture(26, 14);
		// The name is the label only when the tool has no texture to draw.
		auto* button =
		    new ToolButton(position, ui::Point(30, 18), texture ? "" : tool->GetName(), tool->GetDescription());
		if (texture)
			button->Appearance.SetTexture(texture.get());
		button->SetActionCallback(new ToolAction(this, tool));
		button->Appearance.BackgroundNormal = ui::Colour(tool->GetRed(), tool->GetGreen(), tool->GetBlue(), 255);
		// The lowest matching slot wins, so a tool held in slots 0 and 1 is marked as 0.
		for (int selection = 0; selection < GameModel::TOOL_SELECTIONS; ++selection)
			if (model->GetActiveTool(selection) == tool)
			{
				button->SetSelectionState(selection);
				break;
			}
		button->Appearance.HorizontalAlign = ui::Style::AlignCentre;
		button->Appearance.VerticalAlign = ui::Style::AlignMiddle;
		AddComponent(button);
		toolButtons.push_back(button);
	}

	std::vector<Menu*> menus = model->GetMenuList();
	// lastMenu keeps the last active menu other than decoration. If the list has no decoration
	// entry, every active menu is remembered.
	if (menus.size() <= SC_DECO || activeMenu != menus[SC_DECO])
		lastMenu = activeMenu;
}

void GameView::NotifyActiveToolsChanged(GameModel* model)
{
	for (ToolButton* button : toolButtons)
	{
		Tool* tool = static_cast<ToolAction*>(button->GetActionCallback())->GetTool();
		// Stays -1 for a tool in no slot, which clears a mark left from before. The slots are
		// searched in the same order as when the row is built.
		int selection = -1;
		for (int candidate = 0; candidate < GameModel::TOOL_SELECTIONS; ++candidate)
			if (model->GetActiveTool(candidate) == tool)
			{
				selection = candidate;
				break;
			}
		button->SetSelectionState(selection);
	}
}

void GameView::NotifyLastToolChanged(GameModel* model)
{
	Tool* lastTool = model->GetLastTool();
	// With no last tool the brush is not aligned to cells.
	cellAlignedBrush = lastTool && lastTool->GetResolution() == CELL;
}

// [SECTION] Colour row

void GameView::NotifyColourPresetsChanged(GameModel* model)
{
	DeleteButtons(colourPresetButtons);
	std::vector<ui::Colour> presets = model->GetColourPresets();
	for (size_t i = 0; i < presets.size(); ++i)
	{
		auto* button = new ToolButton(ui::Point(5 + 31 * int(i), TOOL_ROW_Y), ui::Point(30, 18), "", "");
		button->Appearance.BackgroundNormal = presets[i];
		button->SetActionCallback(new ColourPresetAction(this, int(i)));
		// While the selector is hidden the new buttons stay out of the window and belong to the
		// view alone. NotifyColourSelectorVisibilityChanged adds them when the row is shown.
		if (model->GetColourSelectorVisibility())
			AddComponent(button);
		colourPresetButtons.push_back(button);
	}
	// The new buttons carry no mark yet, so the active preset has to be applied again.
	NotifyColourActivePresetChanged(model);
}

void GameView::NotifyColourActivePresetChanged(GameModel* model)
{
	int active = model->GetActiveColourPreset();
	// An index that matches no button, such as -1, leaves the whole row unmarked.
	for (size_t i = 0; i < colourPresetButtons.size(); ++i)
		colourPresetButtons[i]->SetSelectionState(int(i) == active ? 0 : -1);
}

void GameView::NotifyColourSelectorColourChanged(GameModel* model)
{
	ui::Colour colour = model->GetColourSelectorColour();
	// Hovering uses the same colour, so the button always shows the selected colour itself.
	SetBothBackgrounds(colourPickerButton, colour, colour);
}

void GameView::NotifyColourSelectorVisibilityChanged(GameModel* model)
{
	// Taken out and unlinked, so that they can be added again.
	auto takeOut = [this](ui::Button* button)
	{
		if (button->parentWindow == this)
			RemoveComponent(button);
		button->parentWindow = nullptr;
	};
	// Everything is taken out first, whatever the new state. A second notification with the row
	// already visible therefore does not add a button twice.
	for (ToolButton* button : colourPresetButtons)
		takeOut(button);
	takeOut(colourPickerButton);
	if (!model->GetColourSelectorVisibility())
		return;
	for (ToolButton* button : colourPresetButtons)
		AddComponent(button);
	AddComponent(colourPickerButton);
}

// [SECTION] Notifications

void GameView::NotifyNotificationsChanged(GameModel* model)
{
	DeleteButtons(notificationButtons);
	auto style = [](ui::Button* button)
	{
		button->Appearance.TextNormal = button->Appearance.BorderNormal = PromptTitleColour;
		button->Appearance.TextHover = button->Appearance.BorderHover = NOTIFICATION_HOVER;
	};
	// The first notification is lowest and later ones stack upwards by 17 pixels: 361, 344, 327.
	int y = 361;
	for (Notification* notification : model->GetNotifications())
	{
		std::string message = notification->GetMessage();
		int width = Graphics::TextWidth(message);
		// The message button grows to the left from a fixed right edge. A text 100 pixels wide
		// gives x 482 and width 108, so it ends before 590 and leaves two pixels to the close
		// button at 592.
		auto* messageButton = new ui::Button(ui::Point(582 - width, y), ui::Point(width + 8, 15), message);
		messageButton->SetActionCallback(new NotificationButtonAction(notification));
		auto* closeButton = new ui::Button(ui::Point(592, y), ui::Point(15, 15));
		closeButton->SetIcon(ICON_CLOSE);
		closeButton->Appearance.Margin.Left += 2;
		closeButton->Appearance.Margin.Top += 2;
		closeButton->SetActionCallback(new CloseNotificationButtonAction(this, notification));
		for (ui::Button* button : {messageButton, closeButton})
		{
			style(button);
			AddComponent(button);
			notificationButtons.push_back(button);
		}
		y -= 17;
	}
}

// [SECTION] Save, user and the rest

void GameView::NotifySaveChanged(GameModel* model)
{
	User user = model->GetUser();
	// Shared by the local file and the empty simulation, which have neither votes nor tags. The
	// backgrounds are reset as well, since a previous online save may have left its cast vote
	// colour there.
	auto noVotes = [this]
	{
		for (ui::Button* button : {upVoteButton, downVoteButton})
		{
			button->Enabled = false;
			button->Appearance.BackgroundDisabled = BLACK;
			button->Appearance.BorderDisabled = NO_VOTE_BORDER;
		}
		tagsButton->Enabled = false;
		tagsButton->SetText("[no tags set]");
	};
	if (SaveRecord* save = model->GetSave())
	{
		// Cuts the rest of the intro text short once a save is there, but never lengthens a
		// countdown already below 50.
		if (introCountdown > 50)
			introCountdown = 50;
		saveButton->SetText(save->GetName());
		// Saving under the current name is offered apart from saving under a new one only when the
		// save carries the user's own name.
		saveButton->showSplit = save->GetUserName() == user.Username;
		reloadButton->Enabled = true;
		// Voting and tagging need both a save with an ID on the server and a signed-in user.
		bool online = save->GetID() != 0 && user.ID != 0;
		bool mayVote = online && save->GetVote() == 0;
		upVoteButton->Enabled = downVoteButton->Enabled = mayVote;
		// With a vote of 1 both buttons are disabled, the like button turns green and the other
		// stays black; with -1 the dislike button turns red instead. When signed out, neither is
		// coloured.
		upVoteButton->Appearance.BackgroundDisabled = online && save->GetVote() == 1 ? UP_VOTE_CAST : BLACK;
		downVoteButton->Appearance.BackgroundDisabled = online && save->GetVote() == -1 ? DOWN_VOTE_CAST : BLACK;
		for (ui::Button* button : {upVoteButton, downVoteButton})
			button->Appearance.BorderDisabled = user.ID ? button->Appearance.BorderNormal : NO_VOTE_BORDER;
		tagsButton->Enabled = online;
		std::vector<std::string> tags = save->GetTags();
		std::string tagText;
		for (const std::string& tag : tags)
			tagText += (tagText.empty() ? "" : " ") + tag;
		// The tags depend on the save's ID alone, so a signed-out user still reads them although
		// the button is disabled.
		tagsButton->SetText(save->GetID() != 0 && !tags.empty() ? tagText : "[no tags set]");
		// 1 stands for a save record, 2 for a local file and 0 for neither. StyleCtrlButtons
		// relies on 2 to decide whether Ctrl controls the split.
		saveKind = 1;
	}
	else if (SaveFile* file = model->GetSaveFile())
	{
		// Ctrl may already be held when the file arrives, so the split starts from the current
		// state; StyleCtrlButtons changes it later.
		saveButton->showSplit = ctrlHeld;
		saveButton->SetText(file->GetDisplayName());
		reloadButton->Enabled = true;
		noVotes();
		saveKind = 2;
	}
	else
	{
		saveButton->showSplit = false;
		saveButton->SetText("[untitled simulation]");
		reloadButton->Enabled = false;
		noVotes();
		saveKind = 0;
	}
}

void GameView::NotifyUserChanged(GameModel* model)
{
	User user = model->GetUser();
	loginButton->SetText(user.ID == 0 ? "[sign in]" : user.Username);
	// The vote buttons, the tags button and the split of the save button all depend on who is
	// signed in, so they are worked out again for the new user.
	NotifySaveChanged(model);
}

void GameView::NotifyPausedChanged(GameModel* model)
{
	pauseButton->SetToggleState(model->GetPaused());
}

void GameView::NotifyRendererChanged(GameModel* model)
{
	renderer = model->GetRenderer();
}

void GameView::NotifyBrushChanged(GameModel* model)
{
	activeBrush = model->GetBrush();
}

void GameView::NotifyInfoTipChanged(GameModel* model)
{
	infoTip = model->GetInfoTip();
	infoTipCountdown = 120;
}

void GameView::NotifyLogChanged(GameModel*, std::string line)
{
	// The newest line is at the front, so the one dropped from the back when a twenty-first
	// arrives is the oldest. Each new line also restarts the fade for the whole log.
	logLines.push_front(std::move(line));
	logFade = 100;
	if (logLines.size() > 20)
		logLines.pop_back();
}

void GameView::NotifyPlaceSaveChanged(GameModel* model)
{
	// The old preview goes first, so none is left when the model has no save to place. In that
	// case the selection mode is cleared as well, whichever mode was active.
	placePreview.reset();
	if (GameSave* save = model->GetPlaceSave())
	{
		placePreview = Singleton<SaveRenderer>::Instance().Render(save, true, true);
		selectMode = SelectPlace;
	}
	else
		selectMode = SelectNone;
}

void GameView::NotifyZoomChanged(GameModel* model)
{
	zoomEnabled = model->GetZoomEnabled();
}

// [SECTION] Tool row scrolling and shared helpers

void GameView::ScrollToolRow(int x, int y)
{
	if (toolButtons.empty())
		return;
	// Each button takes its width plus a one pixel gap: 30 tools of 30 pixels make 930. The bar
	// shrinks as the row grows, here to 597 / 930 * 597, or 383 pixels.
	float total = float((toolButtons[0]->Size.X + 1) * int(toolButtons.size()));
	int bar = std::min(int(597.0f / total * 597.0f), XRES);
	toolScrollBar->Size.X = bar;
	// Up to 19 tools, 589 pixels, fit without scrolling, so the bar rests at the left and the
	// buttons stay put.
	if (total <= 597)
	{
		toolScrollBar->Position.X = 0;
		return;
	}
	int mx = std::min(x, XRES);
	// The factor is 1 / 597, which turns the mouse position into a share of the room the bar
	// leaves free.
	toolScrollBar->Position.X = int(float(mx) * 0.0016750419f * float(XRES - bar));
	// At the right edge the row rests where it was built.
	int offset = mx == XRES ? 0 : int((total - 597.0f) / (float(XRES) / float(mx - XRES)));
	// Positions change only by the difference from the last offset, so repeated calls with the
	// same mouse position move nothing. toolScrollOffset must therefore match where the buttons
	// stand.
	int delta = offset - toolScrollOffset;
	toolScrollOffset = offset;
	for (ToolButton* button : toolButtons)
	{
		button->Position.X -= delta;
		// Buttons that would reach past either end of the row are hidden whole rather than drawn
		// cut off.
		button->Visible = button->Position.X > 0 && button->Position.X + button->Size.X <= 610;
	}

	// The buttons moved under a mouse that may have stood still.
	const ToolButton* first = toolButtons[0];
	// The buttons share one y and one height, so the first one stands for the row.
	if (y <= first->Position.Y || y >= first->Position.Y + first->Size.Y)
		return;
	for (ToolButton* button : toolButtons)
	{
		int localX = x - button->Position.X, localY = y - button->Position.Y;
		if (x > button->Position.X && x < button->Position.X + button->Size.X)
			button->OnMouseEnter(localX, localY);
		else
			button->OnMouseLeave(localX, localY);
	}
}

// Inverts the open and save buttons while Ctrl is held, to show that they now act on local files.
void GameView::StyleCtrlButtons(bool ctrl)
{
	for (ui::Button* button : {searchButton, static_cast<ui::Button*>(saveButton)})
	{
		if (ctrl)
		{
			SetBothBackgrounds(button, WHITE, WHITE);
			SetBothTexts(button, BLACK);
		}
		else
		{
			SetBothBackgrounds(button, BLACK, ui::Colour(20, 20, 20, 255));
			SetBothTexts(button, WHITE);
		}
	}
	// Only a local file's split follows Ctrl. For an online save it depends on the owner and must
	// keep the value NotifySaveChanged gave it.
	if (saveKind == 2)
		saveButton->showSplit = ctrl;
}

// Needs an attached controller, as does ToStroke; both leave the conversion to it.
ui::Point GameView::ToSimulation(ui::Point point) const
{
	return controller->PointToSimulation(point);
}

ui::Point GameView::ToStroke(ui::Point point) const
{
	return controller->StrokeToSimulation(point);
}

bool GameView::InSimulationArea(ui::Point point) const
{
	// The upper limits are exclusive: XRES and YRES themselves are already outside.
	return point.X >= 0 && point.X < XRES && point.Y >= 0 && point.Y < YRES;
}
