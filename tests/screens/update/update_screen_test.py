"""The update screen as a person meets it, on a virtual display, over the service's stand-in.

A copy of the update screen's test program (the program's start-up, window and Client, which
opens the update screen as soon as the start-up reply offers an update, as the game screen does
once the user accepts the offer) runs from a folder of its own. The stand-in's start-up reply
offers an update, and it serves a package of the real program with its signature:
* signed with the test build's key, the download is shown, the copy ends, the real program
  has taken its place and starts, the copy's own bytes are kept as the old file, and the new
  program's start removes that file and clears "version.update";
* signed with another key, "Autoupdate failed" tells why, Continue opens the download page,
  the copy ends, and its file is what it was.

Usage: update_screen_test.py DRIVER PROGRAM TEST_KEY OUTPUT_FOLDER (screenshots go there).
"""

import bz2
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SUPPORT = os.path.join(HERE, "..", "..", "support")
sys.path.insert(0, SUPPORT)
from virtual_desktop import VirtualDesktop, require_tools  # noqa: E402

DRIVER = PROGRAM = TEST_KEY = OUTPUT = None
CAPTION = "The Quarzel"
PROMPT_TITLE = (255, 216, 32)


def digest(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


def package_of(program):
    return b"BuTT" + len(program).to_bytes(4, "little") + bz2.compress(program, 1)


def sign(key, path, signature):
    subprocess.run(["openssl", "pkeyutl", "-sign", "-inkey", key, "-rawin", "-in", path, "-out", signature],
                   check=True, capture_output=True)


def frame_lines(image, x0, x1):
    """The rows in which the pixels from x0 to x1 are all lit (a dialogue's white frame, its
    grey buttons' edges)."""
    return [y for y in range(image.height) if all(min(image.pixel(x, y)) >= 200 for x in range(x0, x1))]


class UpdateScreenTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="quarzel-update-")
        with open(PROGRAM, "rb") as program:
            cls.new_program = program.read()
        cls.package = os.path.join(cls.work.name, "Quarzel.upd")
        with open(cls.package, "wb") as package:
            package.write(package_of(cls.new_program))
        cls.signature = os.path.join(cls.work.name, "publisher.sig")
        sign(TEST_KEY, PROGRAM, cls.signature)
        stranger = os.path.join(cls.work.name, "stranger.pem")
        subprocess.run(["openssl", "genpkey", "-algorithm", "ed25519", "-out", stranger], check=True,
                       capture_output=True)
        cls.stranger_signature = os.path.join(cls.work.name, "stranger.sig")
        sign(stranger, PROGRAM, cls.stranger_signature)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def setUp(self):
        self.desktop = VirtualDesktop(screen="1024x768x24").__enter__()
        self.folder = tempfile.mkdtemp(prefix="run-", dir=self.work.name)
        self.install = os.path.join(self.folder, "install")
        os.mkdir(self.install)
        self.executable = os.path.join(self.install, "Quarzel")
        self.old = os.path.join(self.install, "Quarzel_update.exe")
        shutil.copy(DRIVER, self.executable)
        os.chmod(self.executable, 0o755)
        self.driver_digest = digest(self.executable)
        # The browser: a stand-in opener that notes the page it is given.
        bin_folder = os.path.join(self.folder, "bin")
        os.mkdir(bin_folder)
        self.opened = os.path.join(self.folder, "opened.txt")
        with open(os.path.join(bin_folder, "xdg-open"), "w") as opener:
            opener.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.opened)
        os.chmod(os.path.join(bin_folder, "xdg-open"), 0o755)
        self.environment = {"PATH": bin_folder + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
                            "HOME": self.folder, "XDG_DATA_HOME": os.path.join(self.folder, "data")}
        self.server = None

    def tearDown(self):
        if self.server:
            self.server.terminate()
            self.server.wait(timeout=10)
        self.desktop.__exit__(None, None, None)

    def serve(self, signature, delay):
        offer = {"File": "/Download/Quarzel.upd", "Major": 86, "Minor": 2, "Build": 270, "Type": 0}
        routes = [{"method": "GET", "path": "/Startup.json", "reply": {"json": {"Session": True, "Update": offer}}},
                  {"method": "GET", "path": "/Download/Quarzel.upd",
                   "reply": {"body_file": self.package, "delay": delay}},
                  {"method": "GET", "path": "/Download/Quarzel.upd.sig", "reply": {"body_file": signature}}]
        routes_file = os.path.join(self.folder, "routes.json")
        with open(routes_file, "w") as text:
            json.dump(routes, text)
        port_file = os.path.join(self.folder, "port")
        self.server = subprocess.Popen([sys.executable, os.path.join(SUPPORT, "standin_server.py"),
                                        "--routes", routes_file, "--port-file", port_file,
                                        "--log", os.path.join(self.folder, "requests.jsonl")],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.server.stdout.readline().split()
        self.assertEqual(line[0], "port")
        return "http://127.0.0.1:" + line[1]

    def start(self, base):
        self.base = base
        self.environment.update({"QUARZEL_SERVICE_ADDRESS": base, "QUARZEL_STATIC_ADDRESS": base})
        self.driver = self.desktop.start([self.executable], self.install, self.environment)
        return self.desktop.find_window(CAPTION)

    def output(self, name):
        with open(os.path.join(self.install, name), errors="replace") as text:
            return text.read()

    def preferences(self):
        with open(os.path.join(self.install, "quarzel.pref")) as text:
            return json.load(text)

    def wait_for(self, test, what, timeout=60):
        deadline = time.monotonic() + timeout
        while not test():
            if time.monotonic() > deadline:
                self.fail("gave up waiting for " + what)
            time.sleep(0.1)

    def test_a_signed_update_takes_the_programs_place_and_starts(self):
        window = self.start(self.serve(self.signature, delay=3))
        time.sleep(1)
        shot = self.desktop.screenshot(window, os.path.join(OUTPUT, "update-downloading.png"))
        self.assertIn(PROMPT_TITLE, shot.colours(), "the task window's title and bar")
        status = self.driver.wait(timeout=120)
        self.assertEqual(status, 0, self.output("stderr.txt"))

        self.assertEqual(digest(self.executable), hashlib.sha256(self.new_program).hexdigest())
        self.assertEqual(os.stat(self.executable).st_mode & 0o777, 0o755)
        # The new program started from the executable path: its window comes up and its start
        # removes the old file, the copy the update replaced, and clears the mark.
        new_window = self.desktop.find_window(CAPTION, timeout=60)
        self.wait_for(lambda: not os.path.exists(self.old), "the new program to remove the old file")
        pid = int(self.desktop.run_tool("xdotool", "getwindowpid", new_window).decode())
        self.desktop.request_close(new_window)
        self.wait_for(lambda: not os.path.exists("/proc/%d" % pid) or
                      open("/proc/%d/stat" % pid).read().split()[2] == "Z", "the new program to end")
        self.assertFalse(self.preferences().get("version", {}).get("update", False))

    def test_a_refused_update_tells_why_and_leaves_the_program_as_it_was(self):
        window = self.start(self.serve(self.stranger_signature, delay=0))
        width, height = self.desktop.geometry(window)[2:]
        prompt = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            shot = self.desktop.screenshot(window)
            frame = frame_lines(shot, width // 2 - 120, width // 2 + 120)
            # The prompt's frame: its top, the line over its buttons and its bottom.
            if len(frame) >= 3 and frame[-1] - frame[0] > 60:
                prompt = frame
                break
            time.sleep(0.2)
        self.assertIsNotNone(prompt, "no prompt appeared")
        self.desktop.screenshot(window, os.path.join(OUTPUT, "update-refused.png"))
        self.assertIn(PROMPT_TITLE, shot.colours())
        self.assertIsNone(self.driver.poll(), "the program waits for the answer")
        self.assertIn("Autoupdate failed: Downloaded update is corrupted\n"
                      "The update's signature is not a valid signature of the publisher", self.output("stderr.txt"))

        # "Continue" is the right-hand button of the bottom row.
        right = width // 2 + 125
        self.desktop.click(window, right - 30, prompt[-1] - 8)
        status = self.driver.wait(timeout=60)
        self.assertEqual(status, 0, self.output("stderr.txt") + self.output("stdout.txt"))
        self.wait_for(lambda: os.path.exists(self.opened), "the download page to be opened", timeout=10)
        with open(self.opened) as pages:
            self.assertEqual(pages.read().split(), [self.base + "/Download.html"])
        self.assertEqual(digest(self.executable), self.driver_digest)
        self.assertFalse(os.path.exists(self.old))
        self.assertFalse(self.preferences().get("version", {}).get("update", False))


def main():
    global DRIVER, PROGRAM, TEST_KEY, OUTPUT
    require_tools()
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    DRIVER, PROGRAM, TEST_KEY, OUTPUT = sys.argv[1:]
    if not TEST_KEY:
        print("skipped: this build checks updates against a publisher key, which no test can sign with")
        return 77
    os.makedirs(OUTPUT, exist_ok=True)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(UpdateScreenTest)
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
