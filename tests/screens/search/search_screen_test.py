"""The online save browser as a person uses it, on a virtual display, against the loopback
stand-in of the service: the open button shows the grid of the stand-in's saves with their
thumbnails; typing "fire" searches once the keys rest; Next asks for the second page; the sort
button sorts by date; a tile opens the save's preview, and its Open button the save in the game
screen, with the save's title in the bottom bar. Signed in as a moderator, two
tiles are selected with the middle button and deleted in bulk behind a task window. What the
program did is read from the stand-in's log of requests and from the window's pixels.

Usage: search_screen_test.py PROGRAM OUTPUT_FOLDER (window screenshots go there).
"""

import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support")
sys.path.insert(0, SUPPORT)
from virtual_desktop import VirtualDesktop, require_tools  # noqa: E402

PROGRAM = None
OUTPUT = None
CAPTION = "The Quarzel"
OPEN_BUTTON = (9, 415)
SEARCH_FIELD = (250, 18)
SORT_BUTTON = (519, 18)
NEXT_BUTTON = (602, 414)
DELETE_SELECTED = (157, 414)
# The game screen's title in the bottom bar, and the preview centred on the 629 by 424 screen
# with its Open button at the bottom left.
TITLE_BOX = (38, 409, 148, 13)
PREVIEW = ((629 - 516) // 2, (424 - 342) // 2)
PREVIEW_OPEN = (PREVIEW[0] + 25, PREVIEW[1] + 332)
# The first two tiles of a list without the tag cloud, and of the front page below it.
TILE_TOP_OTHER = 29
TILE_TOP_FRONT = 121


def saves(count, first=2000):
    return [{"ID": first + n, "Date": 1700000000 + n, "ScoreUp": 5 + n, "ScoreDown": 1, "Username": "standin",
             "Name": "Save %d" % (first + n), "Version": 86, "Published": True} for n in range(count)]


class StandinService:
    """The canned stand-in with a search of 45 results, on its own, logging every request."""

    def __init__(self, folder):
        with open(os.path.join(SUPPORT, "canned_service.json")) as text:
            routes = json.load(text)["routes"]
        routes.append({"method": "GET", "path": "/Browse.json",
                       "reply": {"json": {"Count": 45, "Saves": saves(20)}}})
        # Deletes take a moment, so that their task window can be seen.
        routes.append({"method": "GET", "path": "/Browse/Delete.json",
                       "reply": {"json": {"Status": 1}, "delay": 1.0}})
        routes_file = os.path.join(folder, "routes.json")
        with open(routes_file, "w") as text:
            json.dump({"routes": routes}, text)
        self.port_file = os.path.join(folder, "standin.port")
        self.log = os.path.join(folder, "standin.log")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(SUPPORT, "standin_server.py"), "--routes", routes_file,
             "--port-file", self.port_file, "--log", self.log], stdout=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not os.path.exists(self.port_file):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise AssertionError("the stand-in did not start")
            time.sleep(0.05)
        time.sleep(0.1)
        with open(self.port_file) as text:
            self.address = "http://127.0.0.1:%d" % int(text.read())

    def requests(self, path):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as text:
            return [request for request in map(json.loads, text) if request["path"] == path]

    def wait_for(self, path, test=lambda request: True, count=1, timeout=30):
        """The logged requests of the path that pass the test, once there are `count` of them."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = [request for request in self.requests(path) if test(request)]
            if len(found) >= count:
                return found
            time.sleep(0.1)
        raise AssertionError("%d request(s) of %s did not reach the stand-in" % (count, path))

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)


def region(image, box):
    x0, y0, width, height = box
    return [image.pixel(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)]


def lit(image, box):
    return sum(1 for colour in region(image, box) if min(colour) >= 150)


def framed(image, x, y, width):
    """Whether a window's white top edge runs from (x, y) for that width."""
    return region(image, (x, y, width, 1)) == [(255, 255, 255)] * width


def colourful(image, box):
    """Pixels of the box whose channels differ clearly: the stand-in's gradient thumbnails."""
    x0, y0, width, height = box
    return sum(1 for y in range(y0, y0 + height) for x in range(x0, x0 + width)
               if max(image.pixel(x, y)) - min(image.pixel(x, y)) > 60)


class SearchScreenTest(unittest.TestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(screen="1600x1200x24").__enter__()
        self.folder = tempfile.TemporaryDirectory(prefix="quarzel-search-")
        self.service = StandinService(self.folder.name)

    def tearDown(self):
        self.service.stop()
        self.desktop.__exit__(None, None, None)
        self.folder.cleanup()

    def start(self, user=None):
        preferences = {"InstallCheck": True}
        if user:
            preferences["User"] = user
        with open(os.path.join(self.folder.name, "quarzel.pref"), "w") as text:
            json.dump(preferences, text)
        self.program = self.desktop.start([PROGRAM], self.folder.name,
                                          {"QUARZEL_SERVICE_ADDRESS": self.service.address,
                                           "QUARZEL_STATIC_ADDRESS": self.service.address})
        self.window = self.desktop.find_window(CAPTION)
        self.assertEqual(self.desktop.wait_for_size(self.window, 629, 424), (629, 424))
        time.sleep(0.5)

    def stderr(self):
        with open(os.path.join(self.folder.name, "stderr.txt"), errors="replace") as text:
            return text.read()

    def shot(self, name):
        return self.desktop.screenshot(self.window, os.path.join(OUTPUT, name))

    def shot_when(self, name, test, what, timeout=30):
        """The first screenshot that passes the test (the program may take a while to draw what
        it has just received), written to the output folder."""
        image = self.desktop.screenshot_when(self.window, test, os.path.join(OUTPUT, name), timeout)
        self.assertTrue(test(image), "the screen never showed " + what)
        return image

    def click(self, point, button=1):
        self.desktop.click(self.window, point[0], point[1], button)

    def close(self):
        self.desktop.request_close(self.window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.stderr())

    def open_browser(self):
        self.click(OPEN_BUTTON)
        self.service.wait_for("/Browse.json")
        # The thumbnails of the 15 tiles under the tag cloud.
        self.service.wait_for("/2014_86_small.qzi")
        time.sleep(1.5)

    def test_search_page_sort_and_open_a_save(self):
        self.start()
        time.sleep(1)
        untitled = region(self.shot("search-game-before.png"), TITLE_BOX)
        self.open_browser()
        grid = self.shot("search-grid.png")
        self.assertGreater(colourful(grid, (2, TILE_TOP_FRONT, 625, 285)), 15 * 1000,
                           "the 15 tiles show the stand-in's thumbnails")
        tags = [grid.pixel(x, y) for y in range(61, 75) for x in range(629)]
        self.assertGreater(sum(1 for colour in tags if min(colour) > 150), 30, "the tag cloud's words")

        self.click(SEARCH_FIELD)
        self.desktop.key(self.window, "f", "i", "r", "e")
        time.sleep(2)
        queries = [r["query"] for r in self.service.requests("/Browse.json") if "Search_Query=fire" in r["query"]]
        self.assertEqual(len(queries), 1, queries)
        self.assertEqual(len(self.service.requests("/Browse.json")), 2, "one search for the four keys")

        self.click(NEXT_BUTTON)
        self.service.wait_for("/Browse.json", lambda r: "Start=20&Count=20" in r["query"])
        time.sleep(1)
        self.click(SORT_BUTTON)
        self.service.wait_for("/Browse.json", lambda r: "sort%3Adate" in r["query"])
        time.sleep(1.5)
        self.shot("search-sorted.png")

        self.click((60, TILE_TOP_OTHER + 40))
        self.service.wait_for("/Browse/View.json", lambda r: "ID=2000" in r["query"])
        self.service.wait_for("/2000_86.qzc")
        self.service.wait_for("/Browse/Comments.json")
        self.shot_when("search-preview.png",
                       lambda image: framed(image, PREVIEW[0], PREVIEW[1], 516)
                       and lit(image, (PREVIEW[0] + 5, PREVIEW[1] + 196, 200, 16)) > 50,
                       "the preview of the chosen save with its name")
        self.assertEqual(len(self.service.requests("/2000_86.qzc")), 1, "the preview fetched the save once")

        self.click(PREVIEW_OPEN)

        def title(image):
            return sum(1 for a, b in zip(untitled, region(image, TITLE_BOX)) if a != b)

        game = self.shot_when("search-opened.png",
                              lambda image: not framed(image, PREVIEW[0], PREVIEW[1], 516)
                              and title(image) > 20 and lit(image, TITLE_BOX) > 20,
                              "the preview gone and the save's title in the bottom bar")
        drawn = [game.pixel(x, y) for y in range(40, 345) for x in range(612)]
        self.assertGreater(sum(1 for colour in drawn if colour != (0, 0, 0)), 100,
                           "the game screen shows the opened save's sand and water")
        self.close()

    def test_a_moderator_deletes_two_saves(self):
        self.start({"ID": 1001, "Username": "moderator", "Elevation": "Mod", "SessionID": "standin-session-id",
                    "SessionKey": "standin-session-key"})
        self.open_browser()
        first = (2 + 60, TILE_TOP_FRONT + 45)
        second = (127 + 60, TILE_TOP_FRONT + 45)
        self.click(first, button=2)
        self.click(second, button=2)
        time.sleep(0.5)
        self.shot("search-selected.png")
        self.click(DELETE_SELECTED)
        time.sleep(0.5)
        self.shot("search-delete-prompt.png")
        self.desktop.key(self.window, "Return")
        time.sleep(0.6)
        self.shot("search-task-window.png")
        deletes = self.service.wait_for("/Browse/Delete.json", count=2)
        self.assertEqual(sorted(r["query"].split("&")[0] for r in deletes), ["ID=2000", "ID=2001"])
        # The page is fetched again once both deletes are done.
        self.service.wait_for("/Browse.json", count=2)
        self.close()


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
