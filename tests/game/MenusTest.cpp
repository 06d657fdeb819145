// The fifteen menus and the tools BuildMenus puts into them, the tool sets, the brushes and
// the rebuild after a change of the element table.

#include "GameModelFixture.h"

#include "game/DecorationTool.h"
#include "game/ElementTools.h"
#include "game/PropertyTool.h"
#include "game/SampleTool.h"
#include "game/SignTool.h"
#include "game/WallTool.h"
#include "game/WindTool.h"
#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <filesystem>
#include <fstream>

namespace
{

// Comparing identifiers instead of pointers checks the order as well as the content, and survives
// a rebuild that replaces the tool objects.
std::vector<std::string> Identifiers(const std::vector<Tool*>& tools)
{
	std::vector<std::string> identifiers;
	for (Tool* tool : tools)
		identifiers.push_back(tool->GetIdentifier());
	return identifiers;
}

// A count of 0 still creates the file, only empty. The stream closes on return, so the bytes are
// on disk before anything reads them.
void WriteBytes(const std::string& path, std::size_t count)
{
	std::ofstream out(path, std::ios::binary);
	out << std::string(count, char(255));
}

} // namespace

TEST_F(GameModelTest, FifteenMenusInSectionOrderWithTheirTools)
{
	Build();
	// The count with the first and last identifiers catches a missing, added or misplaced tool at
	// either end without listing every one. The rows must stay in section order, because row i is
	// compared with menu i.
	struct Row
	{
		char icon;
		const char* description;
		std::size_t count;
		const char* first;
		const char* last;
	};
	// The element tools of each section in element-number order, then the section's own.
	const Row rows[] = {
	    {'\xC1', "Walls", 16, "DEFAULT_WL_0", "DEFAULT_WL_15"},
	    {'\xC2', "Electronics", 20, "DEFAULT_PT_METL", "DEFAULT_PT_ERAY"},
	    {'\xD6', "Powered Materials", 10, "DEFAULT_PT_LCRY", "DEFAULT_PT_PPIP"},
	    {'\x99', "Sensors", 2, "DEFAULT_PT_DTEC", "DEFAULT_PT_TSNS"},
	    {'\xE2', "Force", 6, "DEFAULT_PT_ACEL", "DEFAULT_PT_PSTN"},
	    {'\xC3', "Explosives", 17, "DEFAULT_PT_FIRE", "DEFAULT_PT_GBMB"},
	    {'\xC5', "Gasses", 10, "DEFAULT_PT_GAS", "DEFAULT_PT_H2"},
	    {'\xC4', "Liquids", 16, "DEFAULT_PT_WATR", "DEFAULT_PT_SOAP"},
	    {'\xD0', "Powders", 18, "DEFAULT_PT_DUST", "DEFAULT_PT_BVBR"},
	    {'\xD1', "Solids", 23, "DEFAULT_PT_GOO", "DEFAULT_PT_FRME"},
	    {'\xC6', "Radioactive", 13, "DEFAULT_PT_NEUT", "DEFAULT_PT_VIBR"},
	    {'\xCC', "Special", 16, "DEFAULT_PT_NONE", "DEFAULT_PT_FIGH"},
	    {'\xD2', "Game Of Life", 24, "DEFAULT_PT_LIFE_GOL", "DEFAULT_PT_LIFE_BRAN"},
	    {'\xD7', "Tools", 10, "DEFAULT_UI_SAMPLE", "DEFAULT_TOOL_NGRV"},
	    {'\xE4', "Decoration tools", 7, "DEFAULT_DECOR_ADD", "DEFAULT_DECOR_CLR"},
	};
	std::vector<Menu*> menus = model->GetMenuList();
	// Fatal, because the loop uses the menu's index to read the fifteen rows.
	ASSERT_EQ(menus.size(), 15u);
	for (std::size_t i = 0; i < menus.size(); ++i)
	{
		SCOPED_TRACE(rows[i].description);
		EXPECT_EQ(menus[i]->GetIcon(), rows[i].icon);
		EXPECT_EQ(menus[i]->GetDescription(), rows[i].description);
		std::vector<std::string> tools = Identifiers(menus[i]->GetToolList());
		// Stops the test here when the count is wrong, so front and back are never read from an
		// empty list.
		ASSERT_EQ(tools.size(), rows[i].count);
		EXPECT_EQ(tools.front(), rows[i].first);
		EXPECT_EQ(tools.back(), rows[i].last);
	}
	// These two menus are compared in full. In the first, the four interface tools come before the
	// six that act on the simulation.
	EXPECT_EQ(Identifiers(menus[SC_TOOL]->GetToolList()),
	          (std::vector<std::string>{"DEFAULT_UI_SAMPLE", "DEFAULT_UI_SIGN", "DEFAULT_UI_PROPERTY",
	                                    "DEFAULT_UI_WIND", "DEFAULT_TOOL_HEAT", "DEFAULT_TOOL_COOL", "DEFAULT_TOOL_VAC",
	                                    "DEFAULT_TOOL_AIR", "DEFAULT_TOOL_GRAV", "DEFAULT_TOOL_NGRV"}));
	EXPECT_EQ(
	    Identifiers(menus[SC_DECO]->GetToolList()),
	    (std::vector<std::string>{"DEFAULT_DECOR_ADD", "DEFAULT_DECOR_SUB", "DEFAULT_DECOR_MUL", "DEFAULT_DECOR_DIV",
	                              "DEFAULT_DECOR_SMDG", "DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR"}));
}

TEST_F(GameModelTest, EveryKindOfEntryGetsItsToolClass)
{
	Build();
	// The cast gives null for a tool that is missing as well as for one of another class, so each
	// line checks both at once.
	EXPECT_NE(dynamic_cast<PlopTool*>(ToolNamed("DEFAULT_PT_STKM")), nullptr);
	EXPECT_NE(dynamic_cast<PlopTool*>(ToolNamed("DEFAULT_PT_STKM2")), nullptr);
	EXPECT_NE(dynamic_cast<PlopTool*>(ToolNamed("DEFAULT_PT_FIGH")), nullptr);
	EXPECT_NE(dynamic_cast<Element_LIGH_Tool*>(ToolNamed("DEFAULT_PT_LIGH")), nullptr);
	EXPECT_NE(dynamic_cast<Element_TESC_Tool*>(ToolNamed("DEFAULT_PT_TESC")), nullptr);
	EXPECT_NE(dynamic_cast<SampleTool*>(ToolNamed("DEFAULT_UI_SAMPLE")), nullptr);
	EXPECT_NE(dynamic_cast<SignTool*>(ToolNamed("DEFAULT_UI_SIGN")), nullptr);
	EXPECT_NE(dynamic_cast<PropertyTool*>(ToolNamed("DEFAULT_UI_PROPERTY")), nullptr);
	EXPECT_NE(dynamic_cast<WindTool*>(ToolNamed("DEFAULT_UI_WIND")), nullptr);

	Tool* dust = ToolNamed("DEFAULT_PT_DUST");
	ASSERT_NE(dynamic_cast<ElementTool*>(dust), nullptr);
	EXPECT_EQ(dust->GetToolID(), PT_DUST);
	EXPECT_EQ(dust->GetName(), "DUST");
	// The colour is packed into one number with red in bits 16 to 23, green in 8 to 15 and blue in
	// 0 to 7; the tool has to give the three parts separately.
	const Element& record = model->GetSimulation()->elements[PT_DUST];
	EXPECT_EQ(dust->GetDescription(), record.Description);
	EXPECT_EQ(dust->GetRed(), (record.Colour >> 16) & 0xFF);
	EXPECT_EQ(dust->GetGreen(), (record.Colour >> 8) & 0xFF);
	EXPECT_EQ(dust->GetBlue(), record.Colour & 0xFF);
	// The lookup by number must lead to the very object that stands in the menu, not to a second
	// tool for the same element.
	EXPECT_EQ(model->GetElementTool(PT_DUST), dust);

	Tool* fan = ToolNamed("DEFAULT_WL_5");
	ASSERT_NE(dynamic_cast<WallTool*>(fan), nullptr);
	EXPECT_EQ(fan->GetToolID(), WL_FAN);
	EXPECT_EQ(fan->GetName(), "");
	// Walls are laid in whole cells, so the tool works at that step and not pixel by pixel.
	EXPECT_EQ(fan->GetResolution(), CELL);
	EXPECT_NE(fan->GetTexture(26, 14), nullptr); // the renderer draws wall icons

	Tool* life = ToolNamed("DEFAULT_PT_LIFE_HLIF");
	ASSERT_NE(dynamic_cast<GolTool*>(life), nullptr);
	// The number counts within the tool's own kind. High Life is 1 among the life rules just as
	// HEAT below is 0 among the simulation tools, so a number means nothing without the class.
	EXPECT_EQ(life->GetToolID(), 1);
	EXPECT_EQ(life->GetDescription(), "High Life: B36/S23");

	Tool* heat = ToolNamed("DEFAULT_TOOL_HEAT");
	EXPECT_EQ(heat->GetToolID(), 0);
	EXPECT_EQ(heat->GetName(), "HEAT");
	EXPECT_EQ(ToolNamed("DEFAULT_TOOL_NGRV")->GetToolID(), 5);

	struct Decoration
	{
		const char* identifier;
		const char* name;
		int mode;
	};
	// The first entry names its type so that the loop can deduce what the braced list holds; the
	// others then need only braces.
	for (Decoration d : {Decoration{"DEFAULT_DECOR_ADD", "ADD", DECO_ADD},
	                     {"DEFAULT_DECOR_SUB", "SUB", DECO_SUBTRACT},
	                     {"DEFAULT_DECOR_MUL", "MUL", DECO_MULTIPLY},
	                     {"DEFAULT_DECOR_DIV", "DIV", DECO_DIVIDE},
	                     {"DEFAULT_DECOR_SMDG", "SMDG", DECO_SMUDGE},
	                     {"DEFAULT_DECOR_SET", "SET", DECO_DRAW},
	                     {"DEFAULT_DECOR_CLR", "CLR", DECO_CLEAR}})
	{
		auto* tool = dynamic_cast<DecorationTool*>(ToolNamed(d.identifier));
		ASSERT_NE(tool, nullptr) << d.identifier;
		EXPECT_EQ(tool->GetName(), d.name);
		EXPECT_EQ(tool->GetDecoMode(), d.mode);
	}
	// An identifier that no menu holds gives null and not some default tool.
	EXPECT_EQ(ToolNamed("DEFAULT_PT_NOSUCH"), nullptr);
}

TEST_F(GameModelTest, DefaultToolSetsMenuAndBrushes)
{
	Build();
	EXPECT_EQ(model->GetActiveMenu(), model->GetMenuList()[SC_POWDERS]);
	// The tool list shown has to be the active menu's own.
	EXPECT_EQ(model->GetToolList(), model->GetMenuList()[SC_POWDERS]->GetToolList());
	EXPECT_EQ(model->GetActiveTool(0)->GetIdentifier(), "DEFAULT_PT_DUST");
	EXPECT_EQ(model->GetActiveTool(1)->GetIdentifier(), "DEFAULT_PT_NONE");
	EXPECT_EQ(model->GetActiveTool(2)->GetIdentifier(), "DEFAULT_UI_SAMPLE");
	// The last tool starts out as the left button's, before anything has been drawn.
	EXPECT_EQ(model->GetLastTool(), model->GetActiveTool(0));
	// Three is the number of built-in brushes; files would add to it.
	ASSERT_EQ(model->GetBrushCount(), 3);
	model->SetBrush(0);
	EXPECT_NE(dynamic_cast<EllipseBrush*>(model->GetBrush()), nullptr);
	model->SetBrush(2);
	EXPECT_NE(dynamic_cast<TriangleBrush*>(model->GetBrush()), nullptr);
}

TEST_F(GameModelTest, ElementsOutsideTheMenusAreUnlistedAndDisabledOnesHaveNoTool)
{
	Build();
	Simulation* sim = model->GetSimulation();
	// Four ways out of the menus: hidden, a section one past the last index of 14, a section below
	// 0, and disabled. The first three keep a tool outside the menus, the last leaves none.
	sim->elements[PT_WATR].MenuVisible = 0;
	sim->elements[PT_OIL].MenuSection = 15;
	sim->elements[PT_SAND].MenuSection = -1;
	sim->elements[PT_DUST].Enabled = 0;
	// The changes above are made in the element table only; the tools follow when the menus are
	// built again.
	model->BuildMenus();
	std::vector<std::string> unlisted = Identifiers(model->GetUnlistedTools());
	for (const char* name : {"DEFAULT_PT_WATR", "DEFAULT_PT_OIL", "DEFAULT_PT_SAND"})
	{
		EXPECT_NE(std::find(unlisted.begin(), unlisted.end(), name), unlisted.end()) << name;
		EXPECT_EQ(ToolNamed(name), nullptr) << name; // menus only
	}
	// Being out of the menus does not stop the lookup by element number, which covers the unlisted
	// tools too.
	EXPECT_EQ(model->GetElementTool(PT_WATR)->GetIdentifier(), "DEFAULT_PT_WATR");
	EXPECT_EQ(model->GetElementTool(PT_DUST), nullptr);
	// DUST was on the left button: that slot is empty now, the others found again.
	EXPECT_EQ(model->GetActiveTool(0), nullptr);
	// The last tool was the same DUST tool, so it has to be emptied with the slot instead of
	// pointing to one that no longer exists.
	EXPECT_EQ(model->GetLastTool(), nullptr);
	EXPECT_EQ(model->GetActiveTool(1)->GetIdentifier(), "DEFAULT_PT_NONE");
}

TEST_F(GameModelTest, RebuildFindsTheActiveMenuAndToolsAgainWithoutDoubling)
{
	Build();
	std::vector<std::size_t> counts;
	// Taken before the first rebuild, as the measure for the check against doubling at the end.
	for (Menu* menu : model->GetMenuList())
		counts.push_back(menu->GetToolList().size());
	std::size_t unlisted = model->GetUnlistedTools().size();
	// Chosen while a regular menu is active, so these go into the regular tool set. Neither is the
	// default for its slot, so a rebuild that fell back to the defaults would be noticed.
	model->SetActiveTool(0, ToolNamed("DEFAULT_PT_WATR"));
	model->SetActiveTool(2, ToolNamed("DEFAULT_WL_8"));
	model->SetBrush(2);
	Brush* brush = model->GetBrush();
	model->SetActiveMenu(model->GetMenuList()[SC_DECO]);
	// The decoration menu is active now, so slot 0 belongs to the decoration set. ADD differs from
	// that set's default, SET, which makes its reset visible.
	model->SetActiveTool(0, ToolNamed("DEFAULT_DECOR_ADD"));
	// Watching starts only after the preparation, so the calls recorded come from the rebuild
	// alone.
	Observe();

	model->BuildMenus();
	// The exact list also fixes the order and rules out a repeated or additional call.
	EXPECT_EQ(observer.calls, (Calls{"MenuList", "ToolList", "ActiveTools", "LastTool"}));
	EXPECT_EQ(model->GetActiveMenu(), model->GetMenuList()[SC_DECO]);
	EXPECT_EQ(model->GetToolList(), model->GetMenuList()[SC_DECO]->GetToolList());
	// The decoration set starts afresh; the regular set is found again by identifier.
	EXPECT_EQ(model->GetActiveTool(0)->GetIdentifier(), "DEFAULT_DECOR_SET");
	// Leaving the decoration menu brings the regular set back, and its slots can be read again.
	model->SetActiveMenu(model->GetMenuList()[SC_GAS]);
	EXPECT_EQ(model->GetActiveTool(0)->GetIdentifier(), "DEFAULT_PT_WATR");
	EXPECT_EQ(model->GetActiveTool(1)->GetIdentifier(), "DEFAULT_PT_NONE");
	EXPECT_EQ(model->GetActiveTool(2)->GetIdentifier(), "DEFAULT_WL_8");

	// A second rebuild, now from a regular menu, would show tools piling up from one build to the
	// next.
	model->BuildMenus();
	std::vector<std::size_t> after;
	for (Menu* menu : model->GetMenuList())
		after.push_back(menu->GetToolList().size());
	EXPECT_EQ(after, counts);
	EXPECT_EQ(model->GetUnlistedTools().size(), unlisted);
	EXPECT_EQ(model->GetBrushCount(), 3);
	// The pointer is the same as before both rebuilds, so the brushes were kept and not created
	// anew.
	EXPECT_EQ(model->GetBrush(), brush);
	EXPECT_EQ(model->GetActiveMenu(), model->GetMenuList()[SC_GAS]);
}

TEST_F(GameModelTest, BrushFilesFollowTheBuiltInBrushes)
{
	// The directory and its files have to exist before Build, which reads them.
	std::filesystem::create_directory("Brushes");
	// Sixteen bytes make a square of 4 by 4. Fifteen make no square, and 1025 by 1025 is one but
	// is still refused, so a proper square is not enough by itself.
	WriteBytes("Brushes/square.qzb", 16);
	WriteBytes("Brushes/odd.qzb", 15);
	WriteBytes("Brushes/empty.qzb", 0);
	WriteBytes("Brushes/huge.qzb", 1025 * 1025);
	WriteBytes("Brushes/notes.txt", 16);
	::testing::internal::CaptureStdout();
	Build();
	// Capturing ends right after Build, so that the messages of failing checks below are printed
	// as usual.
	std::string output = ::testing::internal::GetCapturedStdout();
	// Three built-in brushes and the single usable file, which therefore has index 3.
	ASSERT_EQ(model->GetBrushCount(), 4);
	model->SetBrush(3);
	// Half of the bitmap's side of 4.
	EXPECT_EQ(model->GetBrush()->GetRadius(), ui::Point(2, 2));
	EXPECT_NE(output.find("Brushes: Skipping Brushes/odd.qzb. Invalid bitmap size\n"), std::string::npos) << output;
	EXPECT_NE(output.find("Brushes: Skipping Brushes/empty.qzb. Could not open\n"), std::string::npos) << output;
	EXPECT_NE(output.find("Brushes: Skipping Brushes/huge.qzb. Invalid bitmap size\n"), std::string::npos) << output;
	// The text file is the size of a good brush, but its ending excludes it, and it is passed over
	// without a message.
	EXPECT_EQ(output.find("notes"), std::string::npos);
}
