// The game model's menus, tools, brushes and quick options, rebuilt from the Simulation's
// tables at start-up and whenever scripts change the element table.

#include "game/GameModel.h"

#include "game/DecorationTool.h"
#include "game/ElementTools.h"
#include "game/Menu.h"
#include "game/PropertyTool.h"
#include "game/QuickOptions.h"
#include "game/SampleTool.h"
#include "game/SignTool.h"
#include "game/WallTool.h"
#include "game/WindTool.h"
#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/SimTools.h"
#include "simulation/Simulation.h"

#include <string>

namespace
{

// The decoration tools in menu order: blend mode, name, description, identifier.
struct DecorationToolRow
{
	int mode;
	const char* name;
	const char* description;
	// What the toolset tables below and GetToolFromIdentifier match on, so a change here has to be
	// made there too.
	const char* identifier;
};
constexpr DecorationToolRow DECORATION_TOOLS[] = {
    {DECO_ADD, "ADD", "Colour blending: Add", "DEFAULT_DECOR_ADD"},
    {DECO_SUBTRACT, "SUB", "Colour blending: Subtract", "DEFAULT_DECOR_SUB"},
    {DECO_MULTIPLY, "MUL", "Colour blending: Multiply", "DEFAULT_DECOR_MUL"},
    {DECO_DIVIDE, "DIV", "Colour blending: Divide", "DEFAULT_DECOR_DIV"},
    {DECO_SMUDGE, "SMDG", "Smudge colour", "DEFAULT_DECOR_SMDG"},
    {DECO_DRAW, "SET", "Set colour (No blending)", "DEFAULT_DECOR_SET"},
    {DECO_CLEAR, "CLR", "Clear any set decoration", "DEFAULT_DECOR_CLR"},
};

// Indexed by selection: set on the left button, clear on the right, sampling on the third. The
// sampler is not in the table above; the lookup goes through all menus, so it can come from
// another one.
const char* const DECORATION_TOOLSET[GameModel::TOOL_SELECTIONS] = {"DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR",
                                                                    "DEFAULT_UI_SAMPLE"};
// Used for a slot with no remembered identifier, as on the first build.
const char* const REGULAR_TOOLSET[GameModel::TOOL_SELECTIONS] = {"DEFAULT_PT_DUST", "DEFAULT_PT_NONE",
                                                                 "DEFAULT_UI_SAMPLE"};

// The radius every built-in brush starts with.
constexpr ui::Point BRUSH_RADIUS(4, 4);

// Scripts may leave an element's texts unset.
std::string Text(const char* text)
{
	// Building a std::string from a null pointer is undefined, so null becomes an empty text.
	return text ? text : "";
}

int Red(int colour)
{
	// Colours are packed as 0xRRGGBB: 0xFF8020 gives red 255, green 128 and blue 32. The mask
	// drops whatever lies above the red byte.
	return (colour >> 16) & 0xFF;
}
int Green(int colour)
{
	return (colour >> 8) & 0xFF;
}
int Blue(int colour)
{
	return colour & 0xFF;
}

// The tool class of an element: the figures are placed by a click, lightning and the Tesla
// coil have their own rules.
Tool* MakeElementTool(int element, const Element& record)
{
	std::string name = Text(record.Name), description = Text(record.Description);
	std::string identifier = Text(record.Identifier);
	int r = Red(record.Colour), g = Green(record.Colour), b = Blue(record.Colour);
	// All the classes take the same arguments; only the behaviour differs. The result is a plain
	// pointer that the caller must hand to an owner.
	switch (element)
	{
	case PT_STKM:
	case PT_STKM2:
	case PT_FIGH:
		return new PlopTool(element, name, description, r, g, b, identifier, record.IconGenerator);
	case PT_LIGH:
		return new Element_LIGH_Tool(element, name, description, r, g, b, identifier, record.IconGenerator);
	case PT_TESC:
		return new Element_TESC_Tool(element, name, description, r, g, b, identifier, record.IconGenerator);
	default:
		return new ElementTool(element, name, description, r, g, b, identifier, record.IconGenerator);
	}
}

} // namespace

void GameModel::BuildMenus()
{
	// The old menus and tools are about to be destroyed, so the choice is remembered by icon and
	// identifier, not by pointer. On the first build nothing is set, which leaves 0 and empty
	// texts. Only the regular tools are remembered; the decoration slots return to their defaults.
	char rememberedIcon = activeMenu ? activeMenu->GetIcon() : 0;
	std::string rememberedTools[TOOL_SELECTIONS];
	for (int i = 0; i < TOOL_SELECTIONS; ++i)
		if (regularToolset[i])
			rememberedTools[i] = regularToolset[i]->GetIdentifier();

	// Every pointer into the old menus goes with them.
	activeMenu = nullptr;
	toolList.clear();
	lastTool = nullptr;
	regularToolset.fill(nullptr);
	decoToolset.fill(nullptr);
	elementTools.clear();
	unlistedTools.clear();
	menuList.clear();

	// Every section gets a menu, even one that stays empty, so that a menu's index equals its
	// section number. The SC_ lookups rely on it.
	for (int section = 0; section < MENU_SECTION_COUNT; ++section)
	{
		const MenuSection& row = sim->menuSections[section];
		// A null or empty icon text gives 0, which also counts as nothing remembered on the next
		// rebuild.
		char icon = row.icon ? row.icon[0] : 0;
		menuList.push_back(std::make_unique<Menu>(icon, Text(row.name)));
	}
	// The tools must be in the menus before the identifier lookups below, which would otherwise
	// find nothing and leave the slots null.
	AddElementTools();
	AddFixedTools();

	for (int i = 0; i < TOOL_SELECTIONS; ++i)
		decoToolset[i] = GetToolFromIdentifier(DECORATION_TOOLSET[i]);
	// A rebuild makes new decoration tools: they take the selector's colour at once, so that
	// they never paint with another colour than the one shown.
	GiveColourToDecorationTools();

	// The brushes outlive a rebuild: pointers to them and the current index stay valid.
	if (brushList.empty())
	{
		// The built-in brushes come first, so they keep indexes 0 to 2 however many brush files
		// are found.
		AddBuiltInBrushes();
		AddBrushFiles();
	}

	for (int i = 0; i < TOOL_SELECTIONS; ++i)
	{
		// The default goes in first and stands only if nothing was remembered for this slot.
		regularToolset[i] = GetToolFromIdentifier(REGULAR_TOOLSET[i]);
		// A tool that is gone, or no longer listed, leaves its slot empty.
		if (!rememberedTools[i].empty())
			regularToolset[i] = GetToolFromIdentifier(rememberedTools[i]);
	}
	// The left button's tool of the set in use, which may be the decoration set: activeTools
	// itself is not changed by a rebuild.
	lastTool = (*activeTools)[0];

	// The powders menu is the fallback when no icon was remembered or none matches. If two menus
	// share an icon, the first one wins.
	activeMenu = menuList[SC_POWDERS].get();
	if (rememberedIcon)
		for (const auto& menu : menuList)
			if (menu->GetIcon() == rememberedIcon)
			{
				activeMenu = menu.get();
				break;
			}
	toolList = activeMenu->GetToolList();

	// Told last, when menus, tools and selections fit together again, because an observer may read
	// any of them from its callback.
	NotifyAll(&GameModelObserver::NotifyMenuListChanged);
	NotifyAll(&GameModelObserver::NotifyToolListChanged);
	NotifyAll(&GameModelObserver::NotifyActiveToolsChanged);
	NotifyAll(&GameModelObserver::NotifyLastToolChanged);
}

void GameModel::AddElementTools()
{
	for (int element = 0; element < PT_NUM; ++element)
	{
		// A disabled element gets no tool at all, so GetElementTool returns null for it.
		const Element& record = sim->elements[element];
		if (!record.Enabled)
			continue;
		Tool* tool = MakeElementTool(element, record);
		// A plain pointer for lookups only; the tool is handed to a menu or to unlistedTools
		// below. BuildMenus therefore empties this list along with those two.
		elementTools.push_back(tool);
		// The section is checked before it is used as an index. An element with section -1, or one
		// marked as not visible, still gets its tool, but in unlistedTools.
		if (record.MenuSection >= 0 && record.MenuSection < MENU_SECTION_COUNT && record.MenuVisible)
			menuList[record.MenuSection]->AddTool(tool);
		else
			unlistedTools.emplace_back(tool);
	}
}

void GameModel::AddFixedTools()
{
	for (int kind = 0; kind < GOL_KIND_COUNT; ++kind)
	{
		const GolType& row = sim->golTypes[kind];
		// The identifier is made from the name, so a renamed type is not found again by an
		// identifier remembered before: the name GOL gives DEFAULT_PT_LIFE_GOL.
		menuList[SC_LIFE]->AddTool(new GolTool(kind, Text(row.name), Text(row.description), Red(row.colour),
		                                       Green(row.colour), Blue(row.colour),
		                                       "DEFAULT_PT_LIFE_" + Text(row.name)));
	}

	for (int wall = 0; wall < WALL_TYPE_COUNT; ++wall)
	{
		const WallType& row = sim->wallTypes[wall];
		// The identifier carries the wall's index, so wall 3 becomes DEFAULT_WL_3. Reordering the
		// table would make a known identifier mean another wall.
		menuList[SC_WALL]->AddTool(new WallTool(wall, "", Text(row.description), Red(row.colour), Green(row.colour),
		                                        Blue(row.colour), "DEFAULT_WL_" + std::to_string(wall),
		                                        row.iconGenerator));
	}

	Menu* tools = menuList[SC_TOOL].get();
	tools->AddTool(new SampleTool(this));
	// The sign and property tools get the address of the model's member, not a copy, so windows
	// set later through SetToolWindows reach them without a rebuild.
	tools->AddTool(new SignTool(&toolWindows));
	tools->AddTool(new PropertyTool(&toolWindows));
	tools->AddTool(new WindTool(0, "WIND", "Create air movement", 64, 64, 64, "DEFAULT_UI_WIND"));
	// The tool's number is its index in sim->tools, so it stays right only while that list keeps
	// its order.
	for (std::size_t i = 0; i < sim->tools.size(); ++i)
	{
		const SimTool& row = *sim->tools[i];
		tools->AddTool(new Tool(int(i), row.Name, row.Description, Red(row.Colour), Green(row.Colour), Blue(row.Colour),
		                        row.Identifier));
	}

	// Added in table order, each with its blend mode. Their colour comes afterwards, from
	// GiveColourToDecorationTools in BuildMenus.
	for (const DecorationToolRow& row : DECORATION_TOOLS)
		menuList[SC_DECO]->AddTool(new DecorationTool(row.mode, row.name, row.description, row.identifier));
}

void GameModel::AddBuiltInBrushes()
{
	// The order sets the brush numbers that SetBrush takes: 0, the starting one, is the ellipse, 1
	// the plain Brush and 2 the triangle.
	brushList.push_back(std::make_unique<EllipseBrush>(BRUSH_RADIUS));
	brushList.push_back(std::make_unique<Brush>(BRUSH_RADIUS));
	brushList.push_back(std::make_unique<TriangleBrush>(BRUSH_RADIUS));
}

void GameModel::BuildQuickOptionMenu(std::function<void()> showConsole)
{
	// Destroys the old options, so pointers taken earlier from GetQuickOptions end here and must
	// be fetched again after the notification below.
	quickOptions.clear();
	quickOptions.push_back(std::make_unique<SandEffectOption>(this));
	quickOptions.push_back(std::make_unique<DrawGravOption>(this));
	quickOptions.push_back(std::make_unique<DecorationsOption>(this));
	quickOptions.push_back(std::make_unique<NGravityOption>(this));
	quickOptions.push_back(std::make_unique<AHeatOption>(this));
	quickOptions.push_back(std::make_unique<ConsoleShowOption>(this, std::move(showConsole)));
	// Sent before the values are updated, so that listeners an observer attaches to the new
	// options in its callback get their first value from the call that follows.
	NotifyAll(&GameModelObserver::NotifyQuickOptionsChanged);
	UpdateQuickOptions();
}
