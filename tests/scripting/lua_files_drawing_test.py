"""The Lua fileSystem and graphics tables in the real program on a virtual display: an
"autorun.lua" makes a folder, copies itself into it and writes what it finds there with `fs` into
"listing.txt"; its step function draws a filled rectangle (its red of 300 held to 255, its green
of -5 to 0) and a line of text with `gfx` on every frame. The game's own screenshot key ("p")
captures the simulation area before scripts draw on it, so the script takes the whole screen as
it is shown with qzl.screenshot(1) on "k"; the rectangle's colour is read from that picture and
from the window itself.

Usage: lua_files_drawing_test.py PROGRAM OUTPUT_FOLDER (window screenshots go there).
"""

import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from virtual_desktop import ProgramWindowTest, near, read_png, require_tools  # noqa: E402

PROGRAM = None
OUTPUT = None
CAPTION = "The Quarzel"
RECTANGLE = (255, 0, 200)
TEXT = (255, 255, 0)
AUTORUN = """
local made = fs.makeDirectory("made")
local copied = fs.copy("autorun.lua", "made/copy.lua")
local refused = fs.copy("autorun.lua", "autorun.lua")
local names = fs.list("made")
local out = io.open("listing.txt", "w")
out:write(tostring(made), " ", tostring(copied), " ", tostring(refused), "\\n")
out:write(table.concat(names, ","), "\\n")
out:write(tostring(fs.isFile("made/copy.lua")), " ", tostring(fs.isDirectory("made")), " ",
          tostring(fs.list("missing")), "\\n")
out:close()
qzl.register_step(function()
  gfx.fillRect(40, 40, 60, 30, 300, -5, 200)
  local w, h = gfx.textSize("Drawn by a script")
  gfx.drawText(40, 80, "Drawn by a script", 255, 255, 0)
  gfx.drawRect(38, 78, w + 4, h + 2, 255, 255, 0)
end)
qzl.register_keypress(function(character, key, modifiers, event)
  if event == 1 and character == "k" then qzl.screenshot(1) return false end
end)
"""



class LuaFilesAndDrawingTest(ProgramWindowTest):
    def setUp(self):
        self.start_program(PROGRAM, CAPTION, {"InstallCheck": True}, {"autorun.lua": AUTORUN},
                           prefix="quarzel-lua-fs-gfx-")

    def test_a_script_lists_copies_and_draws(self):
        with open(self.written_file("listing.txt")) as text:
            lines = text.read().splitlines()
        self.assertEqual(lines, ["true true false", "copy.lua", "true true nil"])
        with open(os.path.join(self.folder.name, "made", "copy.lua")) as copy:
            self.assertEqual(copy.read(), AUTORUN)

        self.desktop.key(self.window, "space")  # any key the game sees fades the intro text out
        time.sleep(1.5)
        window = self.desktop.screenshot_when(
            self.window, lambda image: near(image.pixel(70, 55), RECTANGLE, 8),
            os.path.join(OUTPUT, "lua-files-drawing.png"))
        self.assertTrue(near(window.pixel(70, 55), RECTANGLE, 8), window.pixel(70, 55))

        self.desktop.key(self.window, "k")
        taken = self.written_file("screenshot_000000.png")
        shutil.copy(taken, os.path.join(OUTPUT, "lua-files-drawing-script.png"))
        picture = read_png(taken)
        self.assertEqual((picture.width, picture.height), (629, 424))
        self.assertEqual(picture.pixel(40, 40), RECTANGLE)
        self.assertEqual(picture.pixel(99, 69), RECTANGLE)
        self.assertNotEqual(picture.pixel(100, 70), RECTANGLE)
        text = [(x, y) for y in range(80, 90) for x in range(40, 140) if picture.pixel(x, y) == TEXT]
        self.assertTrue(text, "the text is drawn in its colour")

        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
