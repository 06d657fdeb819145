"""The sign-in dialogue, the save preview and the tag editor as a person uses them from the game
screen, on a virtual display, against the loopback stand-in of the online service.

The program runs in a folder of its own with both service addresses at the stand-in and opens
save 1234 from a "qzsave" link, as the desktop would start it. Then, with the mouse and the
keyboard:
* "[sign in]", user1, Tab, secret, Enter: the stand-in gets the name and the password's hash
  (never the password), and the button shows the name;
* a right click on the reload button previews the open save, which the service has renamed
  since: a comment is written and submitted, and the stand-in gets it; Open puts the new
  version into the game, whose bottom bar then shows its title;
* the tags button opens the tag editor: "fire" is added, the stand-in gets the request, and
  the list and then the bottom bar show the tags the service answered with.
Every screen is photographed into the output folder.

Usage: online_screens_test.py PROGRAM OUTPUT_FOLDER
"""

import base64
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SUPPORT = os.path.join(HERE, "..", "support")
sys.path.insert(0, SUPPORT)
from virtual_desktop import VirtualDesktop, require_tools  # noqa: E402

PROGRAM = OUTPUT = None
CAPTION = "The Quarzel"
# MD5 of "user1-" followed by the MD5 of "secret".
USER1_SECRET_HASH = "cf201e6bc2522ba8582ae5706e550bca"
COMMENT = "Lovely layers"
RENAMED = "Sand and water, second pour"

# The game screen's bottom bar (window pixels): the reload button, the save's title, the tags
# and the sign-in button.
RELOAD = (27, 415)
TITLE_BOX = (38, 409, 148, 13)
TAGS = (343, 415)
TAGS_BOX = (219, 409, 249, 13)
SIGN_IN = (534, 415)
SIGN_IN_BOX = (489, 409, 90, 13)
# The windows are centred on the 629 by 424 screen.
PREVIEW = ((629 - 516) // 2, (424 - 342) // 2)
TAG_EDITOR = ((629 - 195) // 2, (424 - 250) // 2)


def region(image, box):
    x0, y0, width, height = box
    return [image.pixel(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)]


def differences(first, second, box):
    return sum(1 for a, b in zip(region(first, box), region(second, box)) if a != b)


def lit(image, box):
    return sum(1 for colour in region(image, box) if min(colour) >= 150)


def framed(image, x, y, width):
    """Whether a window's white top edge runs from (x, y) for that width."""
    return region(image, (x, y, width, 1)) == [(255, 255, 255)] * width


class OnlineScreensTest(unittest.TestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(screen="1024x768x24").__enter__()
        self.work = tempfile.TemporaryDirectory(prefix="quarzel-online-")
        self.folder = self.work.name
        with open(os.path.join(self.folder, "quarzel.pref"), "w") as text:
            json.dump({"InstallCheck": True}, text)
        self.server = None
        self.log = os.path.join(self.folder, "requests.jsonl")

    def tearDown(self):
        self.desktop.__exit__(None, None, None)
        if self.server:
            self.server.terminate()
            self.server.wait(timeout=10)
            self.server.stdout.close()
        self.work.cleanup()

    def serve(self):
        with open(os.path.join(SUPPORT, "canned_service.json")) as text:
            canned = json.load(text)
        routes = canned["routes"] if isinstance(canned, dict) else canned
        record = next(route for route in routes if route.get("path") == "/Browse/View.json")["reply"]["json"]
        # The start-up link reads the record once; by the time of the preview the save has been
        # renamed on the service.
        routes.append({"method": "GET", "path": "/Browse/View.json",
                       "replies": [{"json": record}, {"json": dict(record, Name=RENAMED, Date=1700000600)}]})
        routes.append({"method": "GET", "path": "/Browse/EditTag.json",
                       "reply": {"json": {"Status": 1, "Tags": ["fire", "sand", "water"]}}})
        routes_file = os.path.join(self.folder, "routes.json")
        with open(routes_file, "w") as text:
            json.dump(routes, text)
        self.server = subprocess.Popen([sys.executable, os.path.join(SUPPORT, "standin_server.py"),
                                        "--routes", routes_file, "--port-file", os.path.join(self.folder, "port"),
                                        "--log", self.log],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.server.stdout.readline().split()
        self.assertEqual(line[0], "port")
        return "http://127.0.0.1:" + line[1]

    def requests(self, method, path):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as lines:
            found = [json.loads(line) for line in lines if line.strip()]
        return [request for request in found if request["method"] == method and request["path"] == path]

    def wait_for(self, test, what, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            result = test()
            if result:
                return result
            if time.monotonic() > deadline:
                self.fail("gave up waiting for " + what + "\n" + self.output("stderr.txt"))
            time.sleep(0.1)

    def output(self, name):
        with open(os.path.join(self.folder, name), errors="replace") as text:
            return text.read()

    def shot(self, name):
        time.sleep(0.4)
        return self.desktop.screenshot(self.window, os.path.join(OUTPUT, name))

    def shot_when(self, name, test, what, timeout=30):
        """The first screenshot that passes the test (the program may take a while to draw what
        it has just received), written to the output folder."""
        image = self.desktop.screenshot_when(self.window, test, os.path.join(OUTPUT, name), timeout)
        self.assertTrue(test(image), "the screen never showed " + what)
        return image

    def click(self, point, button=1):
        self.desktop.click(self.window, point[0], point[1], button)

    def type(self, *keys):
        self.desktop.run_tool("xdotool", "windowfocus", "--sync", self.window)
        self.desktop.run_tool("xdotool", "key", "--delay", "40", *keys)

    def text(self, words):
        self.desktop.run_tool("xdotool", "windowfocus", "--sync", self.window)
        self.desktop.run_tool("xdotool", "type", "--delay", "40", words)

    def test_sign_in_preview_comment_open_and_tag(self):
        base = self.serve()
        self.desktop.start([PROGRAM, "qzsave", "qzsave:1234"], self.folder,
                           {"QUARZEL_SERVICE_ADDRESS": base, "QUARZEL_STATIC_ADDRESS": base,
                            "HOME": self.folder, "XDG_DATA_HOME": os.path.join(self.folder, "data")})
        self.window = self.desktop.find_window(CAPTION)
        self.assertEqual(self.desktop.wait_for_size(self.window, 629, 424), (629, 424))
        self.wait_for(lambda: self.requests("GET", "/1234.qzc"), "the linked save's data")
        opened = self.shot("online-linked-save.png")

        # Sign in.
        self.click(SIGN_IN)
        self.text("user1")
        self.type("Tab")
        self.text("secret")
        self.shot("online-sign-in.png")
        self.type("Return")
        login = self.wait_for(lambda: self.requests("POST", "/Login.json"), "the sign-in request")
        self.assertEqual(len(login), 1)
        fields = {part["name"]: base64.b64decode(part["body"]).decode() for part in login[0]["parts"]}
        self.assertEqual(fields.get("Username"), "user1")
        self.assertEqual(fields.get("Hash"), USER1_SECRET_HASH)
        raw = base64.b64decode(login[0]["head"]) + base64.b64decode(login[0]["body"])
        self.assertNotIn(b"secret", raw, "the password never leaves the program")
        signed_in = self.shot_when("online-signed-in.png",
                                   lambda image: differences(opened, image, SIGN_IN_BOX) > 20,
                                   "the name on the sign-in button")

        # Preview the open save, comment on it and open it.
        self.click(RELOAD, button=3)
        self.wait_for(lambda: len(self.requests("GET", "/Browse/View.json")) >= 2, "the preview's record")
        self.wait_for(lambda: self.requests("GET", "/Browse/Comments.json"), "the preview's comments")
        # The frame, the save's name under the picture and the two comments at the top right.
        self.shot_when("online-preview.png",
                       lambda image: framed(image, PREVIEW[0], PREVIEW[1], 516)
                       and lit(image, (PREVIEW[0] + 5, PREVIEW[1] + 196, 200, 16)) > 50
                       and lit(image, (PREVIEW[0] + 310, PREVIEW[1] + 5, 200, 60)) > 50,
                       "the preview with the save's name and its comments")
        self.click((PREVIEW[0] + 390, PREVIEW[1] + 331))
        self.text(COMMENT)
        self.shot("online-preview-comment.png")
        self.click((PREVIEW[0] + 496, PREVIEW[1] + 332))
        posted = self.wait_for(lambda: self.requests("POST", "/Browse/Comments.json"), "the comment")
        fields = {part["name"]: base64.b64decode(part["body"]).decode() for part in posted[0]["parts"]}
        self.assertEqual(fields.get("Comment"), COMMENT)
        self.assertIn("ID=1234", posted[0]["query"])
        self.wait_for(lambda: len(self.requests("GET", "/Browse/Comments.json")) >= 2, "the comments again")
        self.shot("online-preview-commented.png")
        self.click((PREVIEW[0] + 25, PREVIEW[1] + 332))
        loaded = self.shot_when("online-preview-opened.png",
                                lambda image: not framed(image, PREVIEW[0], PREVIEW[1], 516)
                                and differences(opened, image, TITLE_BOX) > 20,
                                "the preview gone and the new title in the bottom bar")

        # Add a tag.
        self.click(TAGS)
        editor = self.shot_when("online-tags.png", lambda image: framed(image, TAG_EDITOR[0], TAG_EDITOR[1], 195)
                                and lit(image, (TAG_EDITOR[0] + 30, TAG_EDITOR[1] + 30, 130, 40)) > 20,
                                "the tag editor with the save's tags")
        self.click((TAG_EDITOR[0] + 75, TAG_EDITOR[1] + 218))
        self.text("fire")
        self.type("Return")
        edits = self.wait_for(lambda: self.requests("GET", "/Browse/EditTag.json"), "the tag request")
        self.assertEqual(len(edits), 1)
        for part in ("Op=add", "ID=1234", "Tag=fire"):
            self.assertIn(part, edits[0]["query"])
        # A third row: the list the service answered with.
        self.shot_when("online-tags-added.png",
                       lambda image: lit(image, (TAG_EDITOR[0] + 30, TAG_EDITOR[1] + 67, 130, 16)) > 10,
                       "the service's list of three tags")
        self.click((TAG_EDITOR[0] + 97, TAG_EDITOR[1] + 242))
        self.shot_when("online-tags-closed.png", lambda image: not framed(image, TAG_EDITOR[0], TAG_EDITOR[1], 195)
                       and differences(loaded, image, TAGS_BOX) > 20, "the new tags in the bottom bar")

        self.desktop.request_close(self.window)
        program = self.desktop.programs[-1]
        self.assertEqual(program.wait(timeout=30), 0, self.output("stderr.txt"))
        self.assertNotIn("secret", self.output("stdout.txt") + self.output("stderr.txt"))


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
