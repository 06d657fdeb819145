"""The console in the real program on a virtual display: the backquote key opens it, a line of
the command language and a Lua line run there with their results in the rows, Shift and the
backquote key types a tilde, Escape closes it, and after the program ends "quarzel.pref" holds
both lines under "Console.History".

Usage: console_test.py PROGRAM OUTPUT_FOLDER (window screenshots go there).
"""

import json
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from virtual_desktop import ProgramWindowTest, require_tools  # noqa: E402

PROGRAM = None
OUTPUT = None
CAPTION = "The Quarzel"


class ConsoleTest(ProgramWindowTest):
    def setUp(self):
        self.start_program(PROGRAM, CAPTION, {"InstallCheck": True}, prefix="quarzel-console-")

    def type(self, words):
        self.desktop.run_tool("xdotool", "windowfocus", "--sync", self.window)
        self.desktop.run_tool("xdotool", "type", "--delay", "40", words)

    def test_lines_run_in_the_console_and_stay_in_the_history(self):
        self.desktop.key(self.window, "space")  # paused: the strip shows over a still screen
        time.sleep(0.3)
        self.desktop.key(self.window, "grave")
        time.sleep(0.5)
        self.type("!create dust 100,100")
        self.desktop.key(self.window, "Return")
        self.type("print(1+1)")
        self.desktop.key(self.window, "Return")
        self.desktop.key(self.window, "shift+grave")
        time.sleep(1.0)
        shown = self.desktop.screenshot(self.window, os.path.join(OUTPUT, "console.png"))
        # The strip darkens the top of the screen; the rows carry light text.
        rows = [shown.pixel(x, y) for y in range(100, 134) for x in range(0, 629)]
        self.assertTrue(any(sum(p) > 300 for p in rows), "text in the two newest rows")
        self.desktop.key(self.window, "Escape")
        time.sleep(0.5)
        closed = self.desktop.screenshot(self.window, os.path.join(OUTPUT, "console-closed.png"))
        self.assertNotEqual([closed.pixel(x, 110) for x in range(0, 300)],
                            [shown.pixel(x, 110) for x in range(0, 300)])
        # The command language's line made the dust (paused, it stays where it was made).
        self.assertTrue(all(abs(a - b) <= 24 for a, b in zip(closed.pixel(100, 100), (255, 224, 160))),
                        closed.pixel(100, 100))
        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())
        with open(os.path.join(self.folder.name, "quarzel.pref")) as text:
            preferences = json.load(text)
        self.assertEqual(preferences["Console"]["History"], ["!create dust 100,100", "print(1+1)"])


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
