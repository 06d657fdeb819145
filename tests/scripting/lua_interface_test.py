"""The Lua UI classes in the real program on a virtual display: an "autorun.lua" shows a
centred window of its own with a text box, a label, a "Copy" button that copies the box's text
into the label and writes it to a file, and a "Close" button that closes the window. Typing into
the box and pressing Copy writes the file and shows the text; Escape leaves the window open (it
has no onTryExit); Close closes it. The program ends cleanly with the window closed or still shown.

Usage: lua_interface_test.py PROGRAM OUTPUT_FOLDER (window screenshots go there).
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from virtual_desktop import ProgramWindowTest, near, require_tools  # noqa: E402

PROGRAM = None
OUTPUT = None
CAPTION = "The Quarzel"
WHITE = (255, 255, 255)
# The window is 200 x 100, centred on the 629 x 424 screen.
LEFT, TOP = (629 - 200) // 2, (424 - 100) // 2
AUTORUN = """
local w = Window(-1, -1, 200, 100)
local copy = Button(10, 10, 60, 16, "Copy", "copies the text")
local close = Button(130, 10, 60, 16, "Close")
local box = Textbox(10, 35, 180, 16, "", "type here")
local shown = Label(10, 60, 180, 16, "nothing yet")
copy:action(function()
  shown:text(box:text())
  local out = io.open("copied.txt", "w")
  out:write(box:text())
  out:close()
end)
close:action(function() interface.closeWindow(w) end)
w:addComponent(copy)
w:addComponent(close)
w:addComponent(box)
w:addComponent(shown)
interface.showWindow(w)
"""



class LuaInterfaceTest(ProgramWindowTest):
    def setUp(self):
        self.start_program(PROGRAM, CAPTION, {"InstallCheck": True}, {"autorun.lua": AUTORUN},
                           prefix="quarzel-lua-ui-")

    def frame_shown(self, image):
        return all(near(image.pixel(x, y), WHITE) for x, y in
                   [(LEFT, TOP), (LEFT + 199, TOP), (LEFT, TOP + 99), (LEFT + 100, TOP + 99)])

    def test_a_script_window_copies_typed_text_and_closes_only_by_its_button(self):
        opened = self.desktop.screenshot_when(self.window, self.frame_shown,
                                              os.path.join(OUTPUT, "lua-window.png"))
        self.assertTrue(self.frame_shown(opened), "the script's window with its white frame")

        self.desktop.click(self.window, LEFT + 100, TOP + 43)  # into the text box
        time.sleep(0.3)
        self.desktop.run_tool("xdotool", "type", "--delay", "40", "hello lua")
        time.sleep(0.3)
        self.desktop.click(self.window, LEFT + 40, TOP + 18)  # Copy
        with open(self.written_file("copied.txt")) as text:
            self.assertEqual(text.read(), "hello lua")
        time.sleep(0.5)
        copied = self.desktop.screenshot(self.window, os.path.join(OUTPUT, "lua-window-copied.png"))
        label = [(x, y) for y in range(TOP + 60, TOP + 76) for x in range(LEFT + 10, LEFT + 190)
                 if near(copied.pixel(x, y), WHITE, 40)]
        self.assertTrue(label, "the label shows the copied text")

        self.desktop.key(self.window, "Escape")
        time.sleep(0.5)
        self.assertTrue(self.frame_shown(self.desktop.screenshot(self.window)), "Escape leaves it open")

        self.desktop.click(self.window, LEFT + 160, TOP + 18)  # Close
        closed = self.desktop.screenshot_when(self.window, lambda image: not self.frame_shown(image),
                                              os.path.join(OUTPUT, "lua-window-closed.png"), timeout=10)
        self.assertFalse(self.frame_shown(closed), "its Close button closes it")

        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())

    def test_the_program_ends_cleanly_with_the_script_window_still_shown(self):
        self.desktop.screenshot_when(self.window, self.frame_shown, os.path.join(OUTPUT, "lua-window-at-exit.png"))
        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
