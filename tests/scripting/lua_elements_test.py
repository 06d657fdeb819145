"""Script-edited elements in the real program on a virtual display: an "autorun.lua" makes a
block of METL, gives METL a Lua graphics function that draws it pure red, and allocates a new
element with a name, a colour and a place in the Special menu. The screenshot key p writes the
red block into the PNG, and hovering over the Special menu's button shows the new element among
its tools.

Usage: lua_elements_test.py PROGRAM OUTPUT_FOLDER (window screenshots go there).
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from virtual_desktop import ProgramWindowTest, near, require_tools  # noqa: E402

PROGRAM = None
OUTPUT = None
CAPTION = "The Quarzel"
RED = (255, 0, 0)
CYAN = (0, 255, 255)
BLOCK = (200, 150, 240, 180)  # left, top, right, bottom (exclusive) of the METL block
SPECIAL_MENU = (620, 335)     # the centre of the Special menu's button, fourth from the bottom
TOOL_ROW = range(385, 403)
AUTORUN = """
for x = %d, %d do
  for y = %d, %d do
    qzl.create(x, y, "metl")
  end
end
elem.property(elem.DEFAULT_PT_METL, "Graphics", function(i, r, g, b)
  return 0, 1, 255, 255, 0, 0
end)
local id = elem.allocate("test", "bulb")
elem.element(id, {Name = "BULB", Colour = 0x00FFFF, MenuSection = elem.SC_SPECIAL, MenuVisible = 1,
  Description = "A script-made element"})
""" % (BLOCK[0], BLOCK[2] - 1, BLOCK[1], BLOCK[3] - 1)



class LuaElementsTest(ProgramWindowTest):
    def setUp(self):
        self.start_program(PROGRAM, CAPTION, {"InstallCheck": True}, {"autorun.lua": AUTORUN},
                           prefix="quarzel-lua-elements-")

    def cyan_in_tool_row(self, image):
        return sum(1 for y in TOOL_ROW for x in range(612) if near(image.pixel(x, y), CYAN, 8))

    def test_a_script_draws_metal_red_and_adds_an_element_to_a_menu(self):
        # autorun.lua runs on the game screen's first tick.
        self.desktop.screenshot_when(self.window, lambda image: image.pixel(BLOCK[0], BLOCK[1]) == RED,
                                     os.path.join(OUTPUT, "elements-red-metal.png"))
        self.desktop.key(self.window, "p")
        picture = self.screenshot_file(0)
        left, top, right, bottom = BLOCK
        red = [(x, y) for y in range(384) for x in range(612) if picture.pixel(x, y) == RED]
        self.assertEqual(len(red), (right - left) * (bottom - top), "every METL pixel is pure red")
        self.assertEqual(min(red), (left, top))
        self.assertEqual(max(red), (right - 1, bottom - 1))

        before = self.desktop.screenshot(self.window, os.path.join(OUTPUT, "elements-powders-menu.png"))
        self.assertEqual(self.cyan_in_tool_row(before), 0, "the new element is not among the powders")
        self.desktop.move(self.window, *SPECIAL_MENU)
        menu = self.desktop.screenshot_when(self.window, lambda image: self.cyan_in_tool_row(image) > 200,
                                            os.path.join(OUTPUT, "elements-special-menu.png"))
        self.assertGreater(self.cyan_in_tool_row(menu), 200, "the new element's button shows in Special")

        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
