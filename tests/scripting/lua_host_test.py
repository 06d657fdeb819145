"""The Lua host in the real program on a virtual display: an "autorun.lua" in the working folder
registers a key handler that creates DUST at (100, 100) on "z" and a step function that loops
forever once "x" was pressed. Pressing z and then p puts the dust into the screenshot; pressing x
brings up "Script not responding", whose "Stop" ends the loop, and the program goes on.

Usage: lua_host_test.py PROGRAM OUTPUT_FOLDER (window screenshots go there).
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
DUST = (255, 224, 160)
PROMPT_TITLE = (255, 216, 32)
AUTORUN = """
looping = false
qzl.register_keypress(function(character, key, modifiers, event)
  if event ~= 1 then return end
  if character == "z" then qzl.create(100, 100, "dust") return false end
  if character == "x" then looping = true return false end
end)
qzl.register_step(function()
  if looping then
    while true do end
  end
end)
"""



class LuaHostTest(ProgramWindowTest):
    def setUp(self):
        self.start_program(PROGRAM, CAPTION, {"InstallCheck": True, "Simulation": {"EdgeMode": "1"}},
                           {"autorun.lua": AUTORUN}, prefix="quarzel-lua-")

    def shot(self, name):
        return self.desktop.screenshot(self.window, os.path.join(OUTPUT, name))

    def find_stop_button(self, deadline_seconds=15):
        """The prompt's okay button carries its text in the prompt's title colour: the lowest
        pixels of that colour in the right part of the centred 250-pixel prompt."""
        deadline = time.monotonic() + deadline_seconds
        while time.monotonic() < deadline:
            image = self.shot("script-not-responding.png")
            left = (629 - 250) // 2
            hits = [(x, y) for y in range(424) for x in range(left + 174, left + 250)
                    if near(image.pixel(x, y), PROMPT_TITLE, 30)]
            if hits:
                bottom = max(y for _, y in hits)
                row = [x for x, y in hits if y >= bottom - 8]
                return (min(row) + max(row)) // 2, bottom - 3
            time.sleep(0.5)
        self.fail("no prompt appeared")

    def test_scripts_take_keys_and_a_looping_script_is_stopped(self):
        self.desktop.key(self.window, "space")  # paused: the dust stays where it is made
        time.sleep(0.3)
        self.desktop.key(self.window, "z")
        time.sleep(0.3)
        self.desktop.key(self.window, "p")
        picture = self.screenshot_file(0)
        self.assertTrue(near(picture.pixel(100, 100), DUST), picture.pixel(100, 100))
        dust = [(x, y) for y in range(384) for x in range(612) if near(picture.pixel(x, y), DUST)]
        self.assertEqual(dust, [(100, 100)], "one dust particle, where the script made it")

        self.desktop.key(self.window, "x")
        x, y = self.find_stop_button()
        self.desktop.click(self.window, x, y)
        # A loaded machine may take a while to draw the screen without the prompt: look again.
        deadline = time.monotonic() + 15
        while True:
            time.sleep(0.5)
            after = self.shot("after-stop.png")
            prompt_shown = any(near(after.pixel(px, py), PROMPT_TITLE, 30)
                               for py in range(150, 280) for px in range(190, 440))
            if not prompt_shown or time.monotonic() > deadline:
                break
        self.assertFalse(prompt_shown, "the prompt is gone")

        # The program goes on: the key handler still works and the screen still updates.
        self.desktop.key(self.window, "space")
        time.sleep(0.5)
        self.desktop.key(self.window, "p")
        self.screenshot_file(1)
        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
