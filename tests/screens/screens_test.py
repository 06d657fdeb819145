"""The render options, the simulation options, the colour picker and the element search as a
person meets them in the running program, on a virtual display: each is opened from the game
screen, changed with the mouse and the keyboard, and closed, and what the program wrote (its
preferences file, its own screenshot) shows that the change took effect.

Usage: screens_test.py PROGRAM OUTPUT_FOLDER (screenshots go there).
"""

import json
import os
import struct
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from virtual_desktop import VirtualDesktop, read_png, require_tools  # noqa: E402

PROGRAM = None
OUTPUT = None
CAPTION = "The Quarzel"

# The game screen's buttons (window pixels at scale 1).
RENDER_OPTIONS_BUTTON = (604, 415)
SIMULATION_OPTIONS_BUTTON = (588, 415)
COLOUR_SWATCH = (306, 393)

# Centred dialogues: the window is 629 by 424.
OPTIONS_AT = ((629 - 300) // 2, (424 - 290) // 2)
PICKER_AT = ((629 - 266) // 2, (424 - 175) // 2)

DUST_COLOUR = (0xFF, 0xE0, 0xA0)
METL_COLOUR = (0x40, 0x40, 0x60)
# The title of an error dialogue.
ERROR_TITLE_COLOUR = (255, 64, 32)


class ScreensTest(unittest.TestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(screen="1600x1200x24").__enter__()
        self.folder = tempfile.TemporaryDirectory(prefix="quarzel-screens-")

    def use_desktop(self, screen):
        """A virtual display of another size in place of the default one."""
        self.desktop.__exit__(None, None, None)
        self.desktop = VirtualDesktop(screen=screen).__enter__()

    def tearDown(self):
        self.desktop.__exit__(None, None, None)
        self.folder.cleanup()

    def start(self, preferences=None):
        # The install offer of the first start was made already: these runs are about the
        # option screens, not the offer's dialogue over them.
        preferences = dict(preferences or {}, InstallCheck=True)
        with open(os.path.join(self.folder.name, "quarzel.pref"), "w") as text:
            json.dump(preferences, text)
        self.program = self.desktop.start([PROGRAM], self.folder.name)
        window = self.desktop.find_window(CAPTION)
        # The first frames: the game screen is on the stack before any input counts.
        time.sleep(1.0)
        return window

    def stderr(self):
        with open(os.path.join(self.folder.name, "stderr.txt"), errors="replace") as text:
            return text.read()

    def preferences(self):
        with open(os.path.join(self.folder.name, "quarzel.pref")) as text:
            return json.load(text)

    def click(self, window, at, button=1):
        self.desktop.click(window, at[0], at[1], button)
        time.sleep(0.3)

    def key(self, window, *keys):
        self.desktop.key(window, *keys)
        time.sleep(0.3)

    def type(self, window, text):
        self.desktop.run_tool("xdotool", "type", "--delay", "60", text)
        time.sleep(0.3)

    def shot(self, window, name):
        return self.desktop.screenshot(window, os.path.join(OUTPUT, name + ".png"))

    def shot_until(self, window, name, check, timeout=15):
        """Screenshots until check holds for one (a loaded machine draws late); the last one."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.shot(window, name)
            if check(picture) or time.monotonic() > deadline:
                return picture
            time.sleep(0.3)

    def program_screenshot(self, timeout=30):
        """The first screenshot the program wrote into its folder, once it can be read whole."""
        deadline = time.monotonic() + timeout
        while True:
            names = sorted(name for name in os.listdir(self.folder.name) if name.startswith("screenshot_"))
            try:
                if names:
                    return read_png(os.path.join(self.folder.name, names[0]))
            except (ValueError, struct.error, zlib.error):
                pass  # still being written
            if time.monotonic() > deadline:
                self.fail("the program wrote no screenshot")
            time.sleep(0.3)

    def quit(self, window):
        self.desktop.request_close(window)
        status = self.program.wait(timeout=60)
        self.assertEqual(status, 0, self.stderr())

    def paint_line(self, window, y):
        """A line with the left button across the simulation area."""
        self.desktop.drag(window, [(x, y) for x in range(100, 330, 10)])
        time.sleep(0.3)

    def test_render_options_preset_two_is_kept(self):
        window = self.start()
        self.paint_line(window, 300)
        self.click(window, RENDER_OPTIONS_BUTTON)
        self.shot(window, "render-options")
        self.key(window, "2")
        self.shot(window, "render-options-pressure")
        self.click(window, (300, 200))  # the simulation area leaves the screen
        self.shot(window, "render-options-closed")
        self.quit(window)
        preferences = self.preferences()
        self.assertEqual([int(mode, 16) for mode in preferences["Renderer"]["RenderModes"]], [0xFF00F270, 0xF381])
        self.assertEqual([int(mode, 16) for mode in preferences["Renderer"]["DisplayModes"]], [2])
        self.assertEqual(int(preferences["Renderer"]["ColourMode"], 16), 0)

    def test_simulation_options_edge_mode_and_fast_quit(self):
        window = self.start({"FastQuit": False})
        self.click(window, SIMULATION_OPTIONS_BUTTON)
        self.shot(window, "simulation-options")
        x, y = OPTIONS_AT
        self.click(window, (x + 212 + 40, y + 186 + 8))  # the edge mode's drop-down
        self.shot(window, "simulation-options-edge-list")
        # The list opens 5 left of and 3 above the drop-down; "Solid" is its second line.
        self.click(window, (x + 212 - 5 + 20, y + 186 - 3 + 1 + 16 + 8))
        self.click(window, (x + 8 + 5, y + 250 + 8))  # "Fast Quit"
        self.shot(window, "simulation-options-changed")
        self.key(window, "Return")
        self.quit(window)  # fast quit now: the program ends at once
        preferences = self.preferences()
        self.assertEqual(int(preferences["Simulation"]["EdgeMode"], 16), 1)
        self.assertIs(preferences["FastQuit"], True)

    def large_screen(self):
        """Opens the simulation options and ticks "Large screen"; the window at its new size."""
        window = self.start()
        self.click(window, SIMULATION_OPTIONS_BUTTON)
        x, y = OPTIONS_AT
        self.click(window, (x + 8 + 5, y + 210 + 8))
        return window

    def test_large_screen_doubles_the_window_where_the_desktop_holds_it(self):
        window = self.large_screen()
        self.assertEqual(self.desktop.wait_for_size(window, 1258, 848), (1258, 848))
        self.shot(window, "simulation-options-large")
        self.key(window, "Return")
        self.quit(window)
        self.assertEqual(int(self.preferences()["Scale"], 16), 2)

    def test_large_screen_is_refused_on_a_small_desktop(self):
        self.use_desktop("1280x800x24")
        window = self.large_screen()
        x, y = OPTIONS_AT

        def title(picture):
            return sum(1 for column in range(x, x + 300) for row in range(y, y + 290)
                       if picture.pixel(column, row) == ERROR_TITLE_COLOUR)

        error = self.shot_until(window, "simulation-options-resolution-error", lambda picture: title(picture) > 50)
        self.assertGreater(title(error), 50, "the error's title is on the screen")
        self.assertEqual(self.desktop.wait_for_size(window, 1258, 848, timeout=2), (629, 424))
        self.key(window, "Return")  # the error's OK
        self.shot(window, "simulation-options-small-desktop")
        self.key(window, "Return")  # the dialogue's OK
        self.quit(window)
        self.assertEqual(int(self.preferences()["Scale"], 16), 1)

    def test_colour_picker_sets_the_decoration_colour(self):
        window = self.start()
        self.key(window, "b")  # the decoration tools, with the colour swatch
        self.click(window, COLOUR_SWATCH)
        self.shot(window, "colour-picker")
        x, y = PICKER_AT
        for channel, value in enumerate(("0", "0", "255")):
            self.click(window, (x + 5 + 35 * channel + 15, y + 152 + 8))
            self.key(window, "ctrl+a")
            self.type(window, value)
        self.shot(window, "colour-picker-blue")
        self.key(window, "Return")
        # The swatch shows the new colour at once.
        closed = self.shot_until(window, "colour-picker-closed",
                                 lambda picture: picture.pixel(*COLOUR_SWATCH) == (0, 0, 255))
        self.assertEqual(closed.pixel(*COLOUR_SWATCH), (0, 0, 255))
        self.quit(window)
        decoration = self.preferences()["Decoration"]
        self.assertEqual([int(decoration[c], 16) for c in ("Red", "Green", "Blue")], [0, 0, 255])

    def search_and_paint(self, window, query, y, shot):
        """Chooses the first tool the element search finds for the query, with Enter, and paints
        a line with it."""
        self.key(window, "e")
        self.type(window, query)
        self.shot(window, shot)
        self.key(window, "Return")
        self.paint_line(window, y)

    def test_element_search_chooses_the_left_tool(self):
        window = self.start()
        # DUST is the left tool at the start: METL first, then DUST again, falling onto it.
        self.search_and_paint(window, "metl", 300, "element-search-metl")
        self.search_and_paint(window, "DUST", 150, "element-search")
        time.sleep(1.0)
        self.key(window, "p")
        self.shot(window, "element-search-painted")
        picture = self.program_screenshot()

        def count(colour, rows, columns=range(100, 330)):
            return sum(1 for x in columns for y in rows if picture.pixel(x, y) == colour)

        self.assertGreater(count(METL_COLOUR, range(296, 305)), 100, "METL along the lower line")
        # Dust that runs off the ends of the metal may fall past them, but not through it.
        self.assertEqual(count(DUST_COLOUR, range(303, 384), range(110, 310)), 0, "nothing below the metal")
        self.assertGreater(count(DUST_COLOUR, range(140, 300)), 50, "DUST from the upper line")
        self.quit(window)


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
