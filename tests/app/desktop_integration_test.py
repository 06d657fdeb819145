"""The program's own offers, as a person meets them on a virtual display, over the service's
stand-in:
* the install offer on the first start and on Ctrl+I: OK registers the program in temporary XDG
  folders ("Install Success"), xdg-mime then names it for "qzsave:" links, and the desktop
  file's Exec line with "qzsave:1234" starts the program on save 1234 of the stand-in;
* the update offer of the start-up reply: its notification asks first, Continue ends the
  program, the signed package takes its place and starts, and the new program removes the old
  file and clears "version.update"; a package signed by another key shows "Autoupdate failed"
  and leaves the program file as it was.

Usage: desktop_integration_test.py PROGRAM TEST_KEY OUTPUT_FOLDER (screenshots go there).
"""

import bz2
import hashlib
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from standin_service import StandinService, canned_routes  # noqa: E402
from virtual_desktop import VirtualDesktop, require_tools  # noqa: E402

PROGRAM = TEST_KEY = OUTPUT = None
CAPTION = "The Quarzel"
PROMPT_TITLE = (255, 216, 32)
INFO_TITLE = (140, 140, 255)  # the lavender title of an information
# The first notification's button ends at x 590 on row 361.
NOTIFICATION = (570, 368)


def digest(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


def sign(key, path, signature):
    subprocess.run(["openssl", "pkeyutl", "-sign", "-inkey", key, "-rawin", "-in", path, "-out", signature],
                   check=True, capture_output=True)


def region(image, box):
    x0, y0, width, height = box
    return [image.pixel(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)]


def lit(image, box, test):
    x0, y0, width, height = box
    return sum(1 for y in range(y0, y0 + height) for x in range(x0, x0 + width) if test(image.pixel(x, y)))


class DesktopTest(unittest.TestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(screen="1600x1200x24").__enter__()
        self.work = tempfile.TemporaryDirectory(prefix="quarzel-desktop-")
        self.folder = os.path.join(self.work.name, "install")
        os.mkdir(self.folder)
        self.service = None
        # The browser: a stand-in opener that notes the page it is given.
        bin_folder = os.path.join(self.work.name, "bin")
        os.mkdir(bin_folder)
        self.opened = os.path.join(self.work.name, "opened.txt")
        with open(os.path.join(bin_folder, "xdg-open"), "w") as opener:
            opener.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.opened)
        os.chmod(os.path.join(bin_folder, "xdg-open"), 0o755)
        self.environment = {"PATH": bin_folder + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
                            "HOME": self.work.name,
                            "XDG_DATA_HOME": os.path.join(self.work.name, "data"),
                            "XDG_CONFIG_HOME": os.path.join(self.work.name, "config")}

    def tearDown(self):
        if self.service:
            self.service.stop()
        self.desktop.__exit__(None, None, None)
        self.work.cleanup()

    def serve(self, extra_routes=()):
        routes = os.path.join(self.work.name, "routes.json")
        with open(routes, "w") as text:
            json.dump(canned_routes() + list(extra_routes), text)
        self.service = StandinService(self.work.name, routes)
        self.environment.update({"QUARZEL_SERVICE_ADDRESS": self.service.address,
                                 "QUARZEL_STATIC_ADDRESS": self.service.address})

    def write_preferences(self, preferences):
        with open(os.path.join(self.folder, "quarzel.pref"), "w") as text:
            json.dump(preferences, text)

    def preferences(self):
        with open(os.path.join(self.folder, "quarzel.pref")) as text:
            return json.load(text)

    def start(self, argv):
        self.program = self.desktop.start(argv, self.folder, self.environment)
        window = self.desktop.find_window(CAPTION)
        self.assertEqual(self.desktop.wait_for_size(window, 629, 424), (629, 424))
        time.sleep(0.5)
        return window

    def output(self, name):
        with open(os.path.join(self.folder, name), errors="replace") as text:
            return text.read()

    def shot(self, window, name):
        return self.desktop.screenshot(window, os.path.join(OUTPUT, name))

    def wait_for(self, test, what, timeout=60):
        deadline = time.monotonic() + timeout
        while not test():
            if time.monotonic() > deadline:
                self.fail("gave up waiting for " + what)
            time.sleep(0.1)

    def wait_for_dialogue(self, window, name, title=PROMPT_TITLE):
        """The screenshot, once a dialogue with a title of that colour shows in the middle of the
        window (a loaded machine may draw it late)."""
        deadline = time.monotonic() + 20
        while True:
            image = self.shot(window, name)
            if lit(image, (164, 120, 300, 180), lambda c: c == title) > 20:
                return image
            if time.monotonic() > deadline:
                self.fail("no dialogue shown in " + name)
            time.sleep(0.3)

    def close(self, window):
        self.desktop.request_close(window)
        self.assertEqual(self.program.wait(timeout=30), 0, self.output("stderr.txt"))

    # [SECTION] The install offer

    def test_the_install_offer_registers_the_program_for_links_that_then_open_the_save(self):
        self.serve()
        self.write_preferences({})  # the first start: the offer comes by itself
        window = self.start([PROGRAM])
        self.wait_for_dialogue(window, "install-offer.png")
        self.desktop.key(window, "Escape")
        time.sleep(0.3)
        data = self.environment["XDG_DATA_HOME"]
        self.assertFalse(os.path.exists(os.path.join(data, "applications")), "declined: nothing written")

        self.desktop.key(window, "ctrl+i")
        self.wait_for_dialogue(window, "install-offer-again.png")
        self.desktop.key(window, "Return")
        success = self.wait_for_dialogue(window, "install-success.png", INFO_TITLE)
        self.assertNotIn("Install:", self.output("stderr.txt"))
        self.desktop.key(window, "Return")
        time.sleep(0.3)
        self.close(window)
        self.assertEqual(self.preferences().get("InstallCheck"), True, "offered once only")

        applications = os.path.join(data, "applications")
        entries = sorted(os.listdir(applications))
        self.assertTrue(entries, "no desktop file written")
        mime_packages = os.listdir(os.path.join(data, "mime", "packages"))
        self.assertTrue(mime_packages, "no MIME type written")
        if shutil.which("xdg-mime"):
            handler = subprocess.run(["xdg-mime", "query", "default", "x-scheme-handler/qzsave"],
                                     env=dict(os.environ, **self.environment), capture_output=True,
                                     text=True).stdout.strip()
            self.assertIn(handler, entries)
        else:
            handler = next(name for name in entries if "x-scheme-handler/qzsave" in
                           open(os.path.join(applications, name)).read())
        with open(os.path.join(applications, handler)) as text:
            exec_line = next(line[5:] for line in text.read().splitlines() if line.startswith("Exec="))
        argv = [("qzsave:1234" if word == "%u" else word) for word in shlex.split(exec_line)]
        self.assertEqual(argv[0], PROGRAM)

        window = self.start(argv)
        self.assertIn("1234", str(self.service.wait_for("/Browse/View.json")["query"]))
        self.service.wait_for("/1234.qzc")
        time.sleep(1)
        opened = self.shot(window, "link-opened.png")
        # The bottom bar names the open save where it said "[untitled simulation]" before.
        name = (40, 409, 140, 13)
        changed = sum(1 for a, b in zip(region(opened, name), region(success, name)) if a != b)
        self.assertGreater(changed, 50, "the save's name in the bottom bar")
        self.close(window)

    # [SECTION] The update offer

    def offer_update(self, signed_by):
        """The program copy in the folder, and a stand-in whose start-up reply offers the real
        program, lengthened so that it differs from the copy, signed by the key."""
        self.executable = os.path.join(self.folder, "Quarzel")
        self.old = os.path.join(self.folder, "Quarzel_update.exe")
        shutil.copy(PROGRAM, self.executable)
        os.chmod(self.executable, 0o755)
        with open(PROGRAM, "rb") as program:
            self.new_program = program.read() + b"\0the update\0"
        unpacked = os.path.join(self.work.name, "new-program")
        with open(unpacked, "wb") as text:
            text.write(self.new_program)
        package = os.path.join(self.work.name, "Quarzel.upd")
        with open(package, "wb") as text:
            text.write(b"BuTT" + len(self.new_program).to_bytes(4, "little") + bz2.compress(self.new_program, 1))
        signature = os.path.join(self.work.name, "Quarzel.upd.sig")
        sign(signed_by, unpacked, signature)
        offer = {"File": "/Download/Quarzel.upd", "Major": 86, "Minor": 2, "Build": 270, "Type": 0}
        self.serve([{"method": "GET", "path": "/Startup.json", "reply": {"json": {"Session": False, "Update": offer}}},
                    {"method": "GET", "path": "/Download/Quarzel.upd", "reply": {"body_file": package}},
                    {"method": "GET", "path": "/Download/Quarzel.upd.sig", "reply": {"body_file": signature}}])
        self.write_preferences({"InstallCheck": True})
        window = self.start([self.executable])
        # The offer's notification: its yellow text at the bottom right.
        deadline = time.monotonic() + 30
        while lit(self.shot(window, "update-notification.png"), (350, 361, 240, 15),
                  lambda c: c == PROMPT_TITLE) < 20:
            self.assertLess(time.monotonic(), deadline, "no update notification shown")
            time.sleep(0.3)
        self.desktop.click(window, *NOTIFICATION)
        self.wait_for_dialogue(window, "update-offer.png")
        self.desktop.key(window, "Return")
        return window

    def test_a_signed_update_takes_the_programs_place_and_starts(self):
        self.offer_update(TEST_KEY)
        self.assertEqual(self.program.wait(timeout=120), 0, self.output("stderr.txt"))
        self.assertEqual(digest(self.executable), hashlib.sha256(self.new_program).hexdigest())
        # The new program starts from the program's path, removes the old file and clears the mark.
        new_window = self.desktop.find_window(CAPTION, timeout=60)
        self.wait_for(lambda: not os.path.exists(self.old), "the new program to remove the old file")
        pid = int(self.desktop.run_tool("xdotool", "getwindowpid", new_window).decode())
        self.desktop.request_close(new_window)
        self.wait_for(lambda: not os.path.exists("/proc/%d" % pid) or
                      open("/proc/%d/stat" % pid).read().split()[2] == "Z", "the new program to end")
        self.assertFalse(self.preferences().get("version", {}).get("update", False))

    def test_an_update_signed_by_another_key_is_refused_and_the_program_kept(self):
        stranger = os.path.join(self.work.name, "stranger.pem")
        subprocess.run(["openssl", "genpkey", "-algorithm", "ed25519", "-out", stranger], check=True,
                       capture_output=True)
        window = self.offer_update(stranger)
        self.wait_for(lambda: "Autoupdate failed" in self.output("stderr.txt"), "the refusal", timeout=120)
        self.wait_for_dialogue(window, "update-refused.png")
        self.assertIsNone(self.program.poll(), "the program waits for the answer")
        self.desktop.key(window, "Return")
        self.assertEqual(self.program.wait(timeout=60), 0, self.output("stderr.txt"))
        self.assertEqual(digest(self.executable), digest(PROGRAM))
        self.assertFalse(os.path.exists(self.old))


def main():
    global PROGRAM, TEST_KEY, OUTPUT
    require_tools()
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    PROGRAM, TEST_KEY, OUTPUT = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
    os.makedirs(OUTPUT, exist_ok=True)
    loader = unittest.defaultTestLoader
    suite = loader.loadTestsFromTestCase(DesktopTest)
    if not TEST_KEY:
        # A build that checks updates against the publisher's key: no test can sign for it.
        print("the update offers are skipped: this build checks against a publisher key")
        suite = unittest.TestSuite(
            [loader.loadTestsFromName("test_the_install_offer_registers_the_program_for_links_that_then_open_the_save",
                                      DesktopTest)])
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
