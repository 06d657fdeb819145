"""Saving and opening as a person does it, in the real program on a virtual display: paint, hold
Ctrl and click the save button's right part, type a name and press Enter, and find the file in
"Saves/" (read back with the program's own reader, save_file_checker); paint more, hold Ctrl and
click the open button, and click the save's tile to have it back; hold Ctrl and click the save
button's left part to write over it. Press k over a stamps folder made beforehand, click a stamp
and see it follow the mouse, ready to paste, and move to the front of "stamps/stamps.def".
Signed in at the loopback stand-in of the online service, click the save button's right part,
fill in the dialogue and see the stand-in get the upload; then its left part uploads the same
save again without asking.

Usage: save_screens_test.py PROGRAM CHECKER OUTPUT_FOLDER (screenshots go there).
"""

import base64
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standin_service import SUPPORT, StandinService  # noqa: E402
from virtual_desktop import VirtualDesktop, require_tools  # noqa: E402

PROGRAM = None
CHECKER = None
OUTPUT = None
CAPTION = "The Quarzel"
PT_DUST = 1

# The bottom bar: the open button, and the save button's two parts (split 19 pixels in).
OPEN_BUTTON = (9, 415)
SAVE_LEFT, SAVE_RIGHT = (45, 415), (120, 415)
# The dialogues, centred in the 629 x 424 window.
LOCAL_SAVE = (204, 112)      # 220 x 200
FILE_BROWSER = (89, 62)      # 450 x 300; its tiles from (4 + 2, 45 + 2), 106 x 78
SERVER_SAVE = (94, 112)      # 440 x 200
# The stamp browser fills the window: tile c of the first row at (2 + 125 c, 52), 121 x 85.
STAMP_TILE = [(2 + 125 * c + 60, 52 + 42) for c in range(5)]
# The simulation area inside the solid edges, below the HUD and above the tool tips.
FIELD = (8, 40, 596, 320)


def region(image, box):
    x0, y0, width, height = box
    return [image.pixel(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)]


def differences(first, second, box):
    return sum(1 for a, b in zip(region(first, box), region(second, box)) if a != b)


def lit(image, box):
    return sum(1 for colour in region(image, box) if colour != (0, 0, 0))


class SaveScreensTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="quarzel-saves-")
        self.desktop = VirtualDesktop(screen="1600x1200x24").__enter__()
        self.service = None

    def tearDown(self):
        self.desktop.__exit__(None, None, None)
        if self.service:
            self.service.stop()
        self.folder.cleanup()

    def path(self, *names):
        return os.path.join(self.folder.name, *names)

    def start(self, preferences, extra_env=None):
        preferences = dict(preferences, InstallCheck=True, Simulation={"EdgeMode": "1"})
        with open(self.path("quarzel.pref"), "w") as text:
            json.dump(preferences, text)
        self.program = self.desktop.start([PROGRAM], self.folder.name, extra_env)
        self.window = self.desktop.find_window(CAPTION)
        self.assertEqual(self.desktop.wait_for_size(self.window, 629, 424), (629, 424))
        # A key shortens the introduction; Space pauses, so that what is painted stays put.
        self.desktop.key(self.window, "o", "space")
        time.sleep(1.5)

    def stderr(self):
        with open(self.path("stderr.txt"), errors="replace") as text:
            return text.read()

    def shot(self, name, until=None, timeout=15):
        """A screenshot; with until, taken again until it holds or the time is up (a loaded
        machine draws late), then returned either way for the test's own check."""
        deadline = time.monotonic() + timeout
        while True:
            time.sleep(0.3)
            image = self.desktop.screenshot(self.window, os.path.join(OUTPUT, name))
            if until is None or until(image) or time.monotonic() > deadline:
                return image

    def still(self, name):
        """A screenshot once the simulation area stands still (the pause has taken effect)."""
        previous = self.shot(name)
        deadline = time.monotonic() + 15
        while True:
            image = self.shot(name)
            if differences(previous, image, FIELD) == 0 or time.monotonic() > deadline:
                return image
            previous = image

    def click(self, point, ctrl=False):
        if ctrl:
            self.desktop.run_tool("xdotool", "keydown", "Control_L")
        self.desktop.click(self.window, *point)
        if ctrl:
            self.desktop.run_tool("xdotool", "keyup", "Control_L")
        time.sleep(0.3)

    def type(self, text):
        self.desktop.run_tool("xdotool", "type", "--delay", "30", text)

    def paint(self, y):
        self.desktop.drag(self.window, [(x, y) for x in range(150, 351, 8)])
        time.sleep(0.3)

    def read_save(self, path):
        found = subprocess.run([CHECKER, "read", path], capture_output=True, text=True, timeout=30)
        self.assertEqual(found.returncode, 0, found.stderr)
        return json.loads(found.stdout)

    def wait_for_file(self, path, timeout=10):
        deadline = time.monotonic() + timeout
        while not os.path.exists(path) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertTrue(os.path.exists(path), path)
        time.sleep(0.3)

    def close(self):
        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())

    def test_save_to_the_computer_open_it_again_and_save_over_it(self):
        self.start({})
        self.paint(100)
        painted = self.still("saves-painted.png")
        self.assertGreater(lit(painted, FIELD), 100, "the stroke shows")

        self.click(SAVE_RIGHT, ctrl=True)
        self.type("sand stroke")
        x, y = LOCAL_SAVE
        outlined = lambda image: image.pixel(x, y) == (255, 255, 255)  # noqa: E731
        self.assertTrue(outlined(self.shot("saves-save-to-computer.png", outlined)), "the dialogue")
        self.desktop.key(self.window, "Return")
        saved = self.path("Saves", "sand stroke.qzc")
        self.wait_for_file(saved)
        first = self.read_save(saved)
        self.assertGreater(first["particles"], 20)
        self.assertEqual(set(first["types"]), {str(PT_DUST)})
        self.assertTrue(first["paused"])

        # A second stroke, then the saved state back from the browser.
        self.paint(250)
        self.click(OPEN_BUTTON, ctrl=True)
        x, y = FILE_BROWSER
        tile = (x + 6, y + 47, 106, 78)
        shown = lambda image: lit(image, tile) > 50  # noqa: E731
        self.assertTrue(shown(self.shot("saves-file-browser.png", shown)), "the save's tile")
        self.click((x + 6 + 53, y + 47 + 39))
        gone = lambda image: lit(image, (8, 230, 596, 40)) == 0  # noqa: E731
        opened = self.shot("saves-opened.png", gone)
        self.assertTrue(gone(opened), "the second stroke is gone")
        # Left of where the stroke ended, where the brush's outline was.
        self.assertEqual(differences(painted, opened, (8, 80, 330, 40)), 0, "the first stroke is back")

        # Ctrl with the left part writes the open file again, now with a third stroke.
        self.paint(300)
        before = os.stat(saved).st_mtime_ns
        self.click(SAVE_LEFT, ctrl=True)
        deadline = time.monotonic() + 15
        while os.stat(saved).st_mtime_ns == before and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(0.3)
        again = self.read_save(saved)
        self.assertGreater(again["particles"], first["particles"])
        self.assertEqual(os.listdir(self.path("Saves")), ["sand stroke.qzc"], "no other file is left")
        self.close()

    def test_choose_a_stamp_then_upload_the_simulation(self):
        os.makedirs(self.path("stamps"))
        made = subprocess.run([CHECKER, "stamps", self.folder.name, "3"], capture_output=True, text=True, timeout=30)
        self.assertEqual(made.returncode, 0, made.stderr)
        stamps = made.stdout.split()  # newest first
        self.assertEqual(len(stamps), 3)
        # The canned service, whose second upload takes a while, so that the form that
        # uploads at once can be seen.
        with open(os.path.join(SUPPORT, "canned_service.json")) as text:
            routes = json.load(text)["routes"]
        routes.append({"method": "POST", "path": "/Save.api",
                       "replies": [{"body": "OK 1236"}, {"body": "OK 1236", "delay": 3}]})
        with open(self.path("routes.json"), "w") as text:
            json.dump(routes, text)
        self.service = StandinService(self.folder.name, self.path("routes.json"))
        # The older form of the preferences, with the session in it; the stand-in accepts it.
        self.start({"User": {"ID": 7, "Username": "bob", "SessionID": "bob-id", "SessionKey": "bob-key",
                             "Elevation": "None"}},
                   extra_env={"QUARZEL_SERVICE_ADDRESS": self.service.address,
                              "QUARZEL_STATIC_ADDRESS": self.service.address})
        self.service.wait_for("/Startup.json")
        signed_in = lambda image: lit(image, (506, 408, 86, 15)) > 20  # noqa: E731
        self.shot("saves-signed-in.png", signed_in)

        self.desktop.key(self.window, "k")
        tiles = [(x - 60, y - 42, 121, 85) for x, y in STAMP_TILE]
        three = lambda image: all(lit(image, tile) > 50 for tile in tiles[:3])  # noqa: E731
        browser = self.shot("saves-stamp-browser.png", three)
        self.assertTrue(three(browser), "three stamp tiles")
        self.assertEqual(lit(browser, tiles[3]), 0, "three stamps only")
        # The oldest stamp, the third tile, goes into paste mode and to the front of the list.
        self.click(STAMP_TILE[2])
        self.desktop.move(self.window, 400, 250)
        # The oldest stamp is a block of 40 by 30 pixels.
        follows = lambda image: lit(image, (330, 180, 140, 140)) > 900  # noqa: E731
        self.assertTrue(follows(self.shot("saves-stamp-paste.png", follows)), "the stamp follows the mouse")
        with open(self.path("stamps", "stamps.def"), "rb") as listed:
            data = listed.read()
        self.assertEqual(data[:10].decode(), stamps[2], "the chosen stamp leads the list")
        self.assertEqual(data[10:30].decode(), stamps[0] + stamps[1])
        # A click pastes it there, and the game screen paints again.
        self.click((400, 250))

        self.paint(100)
        self.click(SAVE_RIGHT)
        x, y = SERVER_SAVE
        outlined = lambda image: image.pixel(x, y) == (255, 255, 255)  # noqa: E731
        self.assertTrue(outlined(self.shot("saves-save-to-server-empty.png", outlined)), "the dialogue")
        self.click((x + 110, y + 33))        # the name field
        self.type("Dust line")
        self.click((x + 110, y + 120))       # the description
        self.type("A line of dust")
        self.shot("saves-save-to-server.png")
        self.click((x + 144 + 38, y + 192))  # "Save"
        upload = self.service.wait_for("/Save.api")
        parts = {part["name"]: base64.b64decode(part["body"]) for part in upload["parts"]}
        self.assertEqual(parts["Name"], b"Dust line")
        self.assertEqual(parts["Description"], b"A line of dust")
        self.assertEqual(parts["Publish"], b"Public", "a new save is published unless unticked")
        with open(self.path("upload.qzc"), "wb") as sent:
            sent.write(parts["Data"])
        self.assertGreater(self.read_save(self.path("upload.qzc"))["particles"], 20)
        titled = lambda image: lit(image, (56, 408, 130, 15)) > 20  # noqa: E731
        self.assertTrue(titled(self.shot("saves-uploaded.png", titled)), "the save button shows the save's name")

        # Now the open save is bob's own: the left part uploads it again at once.
        self.click(SAVE_LEFT)
        form = lambda image: image.pixel(214, 187) == (255, 255, 255)  # noqa: E731
        self.assertTrue(form(self.shot("saves-uploading.png", form, timeout=3)), "the 200 x 50 form")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            with open(self.service.log) as text:
                uploads = [json.loads(line) for line in text if json.loads(line)["path"] == "/Save.api"]
            if len(uploads) == 2:
                break
            time.sleep(0.1)
        self.assertEqual(len(uploads), 2, "the second upload reached the stand-in")
        self.close()


if __name__ == "__main__":
    require_tools()
    PROGRAM, CHECKER, OUTPUT = (os.path.abspath(argument) for argument in sys.argv[1:4])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
