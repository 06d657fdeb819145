// The `renderer` table over a fresh game model: the mode lists, colour mode and decorations
// switch reach the model's Renderer, and modes with the top bit set are negative in Lua.
#include "LuaHostFixture.h"

#include "graphics/renderer/Renderer.h"

#include <vector>

namespace
{

// Scripts go through the Lua table while Ren() looks at the model's own renderer, so a value can
// be checked on both sides.
class LuaRendererTest : public LuaHostTest
{
protected:
	Renderer& Ren() { return *model->GetRenderer(); }
};

} // namespace

TEST_F(LuaRendererTest, ConstantsWithTheTopBitAreNegative)
{
	// -16715152 is 0xFF00F270 read as a signed 32-bit number. RENDER_FIRE is 0xFFF380, with the
	// top bit clear, and stays positive.
	EXPECT_EQ(Value("ren.RENDER_EFFE, ren.EFFECT, ren.RENDER_FIRE, ren.PMODE, ren.DISPLAY_AIR"),
		"-16715152, -16777216, 16774016, 4095, 15");
	EXPECT_EQ(Value("ren == renderer, ren.colorMode == ren.colourMode"), "true, true");
}

TEST_F(LuaRendererTest, ModeListsAreReplacedAndCopied)
{
	// x = 5 is a named key and not part of the sequence, so the new list has two modes.
	Run("ren.renderModes({ren.RENDER_EFFE, ren.RENDER_BASC, x = 5})");
	EXPECT_EQ(Ren().GetRenderModes(), (std::vector<unsigned int>{RENDER_EFFE, RENDER_BASC}));
	EXPECT_EQ(Value("#ren.renderModes(), ren.renderModes()[1] == ren.RENDER_EFFE, ren.renderModes()[2]"),
		"2, true, 62337");

	// 2^32 + 32 keeps its low 32 bits, which are DISPLAY_PERS, and a text entry counts as 0
	// instead of failing.
	Run("ren.displayModes({ren.DISPLAY_AIRV, 2^32 + 32, 'x'})");
	EXPECT_EQ(Ren().GetDisplayModes(), (std::vector<unsigned int>{DISPLAY_AIRV, DISPLAY_PERS, 0}));
	Run("ren.displayModes({})");
	EXPECT_TRUE(Ren().GetDisplayModes().empty());
	EXPECT_EQ(Value("#ren.displayModes()"), "0");

	EXPECT_EQ(ErrorOf("ren.renderModes(5)"), "bad argument #1 to 'renderModes' (table expected, got number)");
	EXPECT_EQ(ErrorOf("ren.displayModes(nil)"), "bad argument #1 to 'displayModes' (table expected, got nil)");
	EXPECT_EQ(Ren().GetRenderModes(), (std::vector<unsigned int>{RENDER_EFFE, RENDER_BASC}));
}

TEST_F(LuaRendererTest, ColourModeAndDecorations)
{
	Run("ren.colourMode(ren.COLOUR_HEAT)");
	EXPECT_EQ(Ren().GetColourMode(), COLOUR_HEAT);
	EXPECT_EQ(Value("ren.colorMode(), ren.colourMode()"), "1, 1");
	// NaN is taken as the default mode and replaces the heat mode set above, while text is refused
	// even where it spells a number.
	Run("ren.colorMode(0/0)");
	EXPECT_EQ(Ren().GetColourMode(), COLOUR_DEFAULT);
	EXPECT_EQ(ErrorOf("ren.colourMode('4')"), "bad argument #1 to 'colourMode' (number expected, got string)");

	Run("ren.decorations(false)");
	EXPECT_EQ(Ren().decorations, 0);
	EXPECT_EQ(Value("ren.decorations()"), "false");
	Run("ren.decorations(0)");
	EXPECT_EQ(Value("ren.decorations()"), "true") << "0 is true in Lua";
	// A nil that is passed still counts as an argument: it switches decorations off, where a call
	// without arguments reads the switch.
	Run("ren.decorations(nil)");
	EXPECT_EQ(Ren().decorations, 0);
}
