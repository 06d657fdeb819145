"""The `simulation` and `renderer` tables in the real program on a virtual display: an
"autorun.lua" builds a block of METL with sim.partCreate and, on "z", writes a high and a low
pressure area with sim.pressure, shows pressure with ren.displayModes and colours particles by
heat with ren.colourMode. The program's own screenshots (key p) before and after "z" show the
change where the script made it.

Usage: lua_sim_tables_test.py PROGRAM OUTPUT_FOLDER (window screenshots go there).
"""

import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from virtual_desktop import ProgramWindowTest, near, require_tools  # noqa: E402

PROGRAM = None
OUTPUT = None
CAPTION = "The Quarzel"
METL = (0x40, 0x40, 0x60)
AUTORUN = """
local metl = qzl.element("metl")
for x = 100, 119 do
  for y = 200, 219 do sim.partCreate(-3, x, y, metl) end
end
qzl.register_keypress(function(character, key, modifiers, event)
  if event ~= 1 or character ~= "z" then return end
  sim.pressure(50, 20, 10, 10, 100)
  sim.pressure(70, 20, 5, 5, -100)
  ren.displayModes({ren.DISPLAY_AIRP})
  ren.colourMode(ren.COLOUR_HEAT)
  return false
end)
"""



class LuaSimTablesTest(ProgramWindowTest):
    def setUp(self):
        self.start_program(PROGRAM, CAPTION, {"InstallCheck": True}, {"autorun.lua": AUTORUN},
                           prefix="quarzel-lua-sim-")

    def keep(self, number, name):
        shutil.copy(os.path.join(self.folder.name, "screenshot_%06d.png" % number), os.path.join(OUTPUT, name))

    def test_pressure_display_and_heat_colours_appear_where_the_script_put_them(self):
        self.desktop.key(self.window, "space")  # paused: the air stays as written
        time.sleep(0.5)
        self.desktop.key(self.window, "p")
        before = self.screenshot_file(0)
        self.keep(0, "sim-tables-before.png")
        self.assertTrue(near(before.pixel(110, 210), METL), before.pixel(110, 210))
        self.assertEqual(before.pixel(220, 100), (0, 0, 0), "no pressure shown yet")

        self.desktop.key(self.window, "z")
        time.sleep(0.5)
        self.desktop.key(self.window, "p")
        after = self.screenshot_file(1)
        self.keep(1, "sim-tables-after.png")
        # Cells (50..59, 20..29) are pixels (200..239, 80..119); cells (70..74, 20..24) are
        # pixels (280..299, 80..99).
        red, green, blue = after.pixel(220, 100)
        self.assertTrue(red > 200 and green < 40 and blue < 40, after.pixel(220, 100))
        red, green, blue = after.pixel(290, 90)
        self.assertTrue(blue > 200 and red < 40 and green < 40, after.pixel(290, 90))
        self.assertEqual(after.pixel(400, 300), (0, 0, 0), "no pressure elsewhere")
        self.assertEqual(after.pixel(245, 100), (0, 0, 0), "the area ends at its last cell")
        metal = after.pixel(110, 210)
        self.assertFalse(near(metal, METL), metal)
        self.assertNotEqual(metal, (0, 0, 0), "the block is drawn in its heat colour")

        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
