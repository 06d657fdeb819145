"""The game screen as a person uses it, on a virtual display: choose an element from the menus,
paint with the mouse, pause with Space, step a frame with F, take a screenshot with P, watch
water boil on a lava heater, and copy an area with Ctrl+C to paste it elsewhere with Ctrl+V. What the program shows is read from the window (xwd) and from the
screenshot it wrote, which is decoded here by an independent PNG reader.

The program starts in a folder of its own whose preferences give the grid solid edges, so that
nothing painted falls out of it, and say that the install offer was made already.

Usage: game_screen_test.py PROGRAM OUTPUT_FOLDER (window screenshots go there).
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

# The right-hand column: menu n's button, from the walls (0) down to the decoration tools (14).
MENU_X, MENU_TOP = 620, 152 + 7
POWDERS, LIQUIDS = 8, 7
# The tool row above the bottom bar: tool i of the active menu from the right.
TOOL_ROW_Y = 394
DUST, WATR, LAVA = (255, 224, 160), (32, 48, 208), (224, 80, 16)
SIMULATION = (0, 0, 612, 384)  # x, y, width, height


def tool_x(i):
    return 573 - 31 * i


def region(image, box):
    x0, y0, width, height = box
    return [image.pixel(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)]


def differences(first, second, box):
    return sum(1 for a, b in zip(region(first, box), region(second, box)) if a != b)


def count(image, test, box=SIMULATION):
    return sum(1 for colour in region(image, box) if test(colour))



def steam(colour):
    # Steam is drawn blurred in its lavender: red and green alike, blue well above them.
    red, green, blue = colour
    return red > 50 and abs(red - green) <= 8 and blue >= red + 40


class GameScreenTest(ProgramWindowTest):
    def setUp(self):
        self.start_program(PROGRAM, CAPTION, {"InstallCheck": True, "Simulation": {"EdgeMode": "1"}},
                           prefix="quarzel-game-")

    def shot(self, name):
        return self.desktop.screenshot(self.window, os.path.join(OUTPUT, name))

    def choose(self, menu, colour, button=1):
        """Opens the menu by hovering over it and clicks the tool of that colour, as a person who
        looks for it in the row would; the element of the lowest number when several share it."""
        self.desktop.move(self.window, MENU_X, MENU_TOP + 16 * menu)
        # A loaded machine may take a while to show the menu: look again until it is there.
        deadline = time.monotonic() + 15
        while True:
            time.sleep(0.4)
            row = self.shot("menu-%d.png" % menu)
            found = [i for i in range(19) if row.pixel(tool_x(i) + 3, 388) == colour]
            if found or time.monotonic() > deadline:
                break
        self.assertTrue(found, "no tool of colour %r in menu %d" % (colour, menu))
        self.desktop.click(self.window, tool_x(found[0]) + 15, TOOL_ROW_Y, button)
        time.sleep(0.2)
        return found[0]

    def close(self):
        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())

    def test_paint_pause_step_and_take_a_screenshot(self):
        self.assertEqual(self.choose(POWDERS, DUST), 0, "DUST is the first powder")
        self.desktop.drag(self.window, [(x, 60) for x in range(150, 351, 8)])
        self.desktop.key(self.window, "space")
        # Below the HUD and above the tool tips, which fade by themselves.
        field = (0, 40, 612, 320)
        # The pause takes effect with the next frame, which a loaded machine may draw late:
        # wait until two pictures half a second apart agree, then they must go on agreeing.
        deadline = time.monotonic() + 15
        paused = self.shot("paused.png")
        while True:
            time.sleep(0.5)
            still = self.shot("still-paused.png")
            if differences(paused, still, field) == 0 or time.monotonic() > deadline:
                break
            paused = still
        self.assertEqual(differences(paused, still, field), 0, "nothing moves while paused")
        time.sleep(0.5)
        self.assertEqual(differences(still, self.shot("still-paused.png"), field), 0, "nothing moves while paused")
        self.desktop.key(self.window, "f")
        deadline = time.monotonic() + 15
        while True:
            time.sleep(0.5)
            stepped = self.shot("stepped.png")
            if differences(still, stepped, field) > 0 or time.monotonic() > deadline:
                break
        self.assertGreater(differences(still, stepped, field), 0, "one frame went by")
        time.sleep(0.5)
        self.assertEqual(differences(stepped, self.shot("after-step.png"), field), 0, "and only one")

        self.desktop.key(self.window, "p")
        picture = self.screenshot_file(0)
        self.assertEqual((picture.width, picture.height), (612, 384))
        dust = [(x, y) for y in range(384) for x in range(612) if near(picture.pixel(x, y), DUST)]
        self.assertGreater(len(dust), 300, "the painted dust is in the screenshot")
        self.assertTrue(all(120 <= x <= 380 for x, _ in dust), "and only below where it was painted")

        window = self.shot("game-screen.png")
        # The HUD: the frame rate in light blue at the top left, the sample line at the top right.
        self.assertGreater(count(window, lambda c: c[2] > 150 and c[1] > 100 and c[0] < 60, (12, 12, 100, 16)), 10)
        self.assertGreater(count(window, lambda c: min(c) > 150, (400, 12, 200, 16)), 10)
        # The screenshot is the simulation area as drawn, without the HUD.
        self.assertEqual(count(picture, lambda c: c[2] > 150 and c[1] > 100 and c[0] < 60, (12, 12, 100, 16)), 0)
        self.close()

    def test_water_painted_onto_a_lava_heater_boils(self):
        self.choose(LIQUIDS, LAVA)
        self.desktop.drag(self.window, [(x, 372) for x in range(200, 421, 6)])
        self.choose(LIQUIDS, WATR)
        self.desktop.drag(self.window, [(x, 300) for x in range(200, 421, 6)])
        # The water boils after some frames; a loaded machine draws fewer of them a second, so
        # take screenshots until the steam shows or a generous time has passed.
        deadline = time.monotonic() + 60
        number = 0
        while True:
            time.sleep(3)
            self.desktop.key(self.window, "p")
            picture = self.screenshot_file(number)
            number += 1
            if count(picture, steam) > 200 or time.monotonic() > deadline:
                break
        self.assertGreater(count(picture, steam), 200, "steam rises from the heater")
        self.shot("steam.png")
        self.close()


    def test_copy_with_the_keys_and_paste_elsewhere(self):
        self.choose(POWDERS, DUST)
        self.desktop.key(self.window, "space")  # paused: the dust stays where it is painted
        self.desktop.drag(self.window, [(x, 60) for x in range(150, 251, 8)])
        self.desktop.key(self.window, "ctrl+c")
        self.desktop.drag(self.window, [(140, 50), (200, 60), (260, 70)])
        self.desktop.key(self.window, "ctrl+v")
        self.desktop.move(self.window, 300, 250)
        # The preview is drawn half-transparent inside its dotted frame, around the mouse; a
        # loaded machine may show it late.
        deadline = time.monotonic() + 15
        while True:
            time.sleep(0.4)
            self.desktop.move(self.window, 301, 250)
            preview = self.shot("paste-preview.png")
            if count(preview, lambda c: c[0] > 100 and c[1] > 90, (230, 230, 140, 50)) > 100:
                break
            self.assertLess(time.monotonic(), deadline, "no paste preview shown")
        self.desktop.click(self.window, 301, 250)
        time.sleep(0.3)
        self.desktop.key(self.window, "p")
        picture = self.screenshot_file(0)
        self.shot("pasted.png")
        source = count(picture, lambda c: near(c, DUST), (140, 50, 121, 21))
        pasted = count(picture, lambda c: near(c, DUST), (230, 230, 140, 50))
        self.assertGreater(source, 300, "the painted dust stays")
        self.assertGreater(pasted, 300, "and its copy lies where it was placed")
        self.assertLess(abs(source - pasted), source // 10, "the copy holds all of it")
        elsewhere = count(picture, lambda c: near(c, DUST)) - source - pasted
        self.assertEqual(elsewhere, 0)
        self.close()

if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
