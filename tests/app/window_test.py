"""The program's window as a person meets it, on a virtual display: it opens with its caption
at 629 x 424 (1258 x 848 at scale 2, chosen on the command line or stored), takes keys and
clicks, shows the game screen, opens the save file named by "open" or says why it cannot,
works in the "ddir" folder,
ends with status 0 when the window manager's close button is pressed, and leaves the
preferences it was given in its preferences file. At its start it asks the online service (a
stand-in here) whether the stored session is still valid.

Usage: window_test.py PROGRAM OUTPUT_FOLDER (screenshots go there).
"""

import json
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from standin_service import StandinService  # noqa: E402
from virtual_desktop import VirtualDesktop, require_tools  # noqa: E402

PROGRAM = None
OUTPUT = None
CAPTION = "The Quarzel"
# A small save the save readers' tests write: signs and a few particles in the top-left corner.
SAVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz", "corpus", "current-save",
                    "mixed-4x3.qzc")


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(screen="1600x1200x24").__enter__()
        self.folder = tempfile.TemporaryDirectory(prefix="quarzel-window-")

    def tearDown(self):
        self.desktop.__exit__(None, None, None)
        self.folder.cleanup()

    def start(self, *arguments, extra_env=None):
        self.program = self.desktop.start([PROGRAM, *arguments], self.folder.name, extra_env)
        return self.desktop.find_window(CAPTION)

    def stderr(self):
        with open(os.path.join(self.folder.name, "stderr.txt"), errors="replace") as text:
            return text.read()

    def preferences(self, folder=None):
        with open(os.path.join(folder or self.folder.name, "quarzel.pref")) as text:
            return json.load(text)

    def close_and_wait(self, window):
        self.desktop.request_close(window)
        status = self.program.wait(timeout=30)
        self.assertEqual(status, 0, self.stderr())

    def test_scale_one_takes_input_and_closes(self):
        # Not the first start: the install offer would take the first Escape.
        with open(os.path.join(self.folder.name, "quarzel.pref"), "w") as text:
            json.dump({"InstallCheck": True}, text)
        window = self.start()
        self.assertEqual(self.desktop.geometry(window)[2:], (629, 424))
        # Escape asks whether to quit; the second one answers no.
        self.desktop.key(window, "a", "shift+b", "Escape", "Escape", "KP_Enter")
        self.desktop.click(window, 100, 120)
        self.desktop.click(window, 600, 400, button=3)
        self.desktop.click(window, 300, 200, button=4)  # a wheel step
        shot = self.desktop.screenshot(window, os.path.join(OUTPUT, "window-scale1.png"))
        self.assertEqual((shot.width, shot.height), (629, 424))
        # The game screen: its bottom bar and right-hand column of buttons are drawn.
        bar = {shot.pixel(x, y) for y in range(408, 424) for x in range(629)}
        column = {shot.pixel(x, y) for y in range(424) for x in range(612, 629)}
        self.assertGreater(len(bar), 2)
        self.assertGreater(len(column), 2)
        self.assertIsNone(self.program.poll(), "the program still runs after the input")
        self.close_and_wait(window)
        self.assertEqual(self.stderr(), "")
        self.assertNotIn("Scale", self.preferences())

    def test_open_shows_the_save_file_and_a_missing_one_is_reported(self):
        shutil.copy(SAVE, self.folder.name)
        window = self.start("open", "mixed-4x3.qzc")
        time.sleep(1)
        shot = self.desktop.screenshot(window, os.path.join(OUTPUT, "open-save.png"))
        corner = [shot.pixel(x, y) for y in range(20) for x in range(16)]
        self.assertGreater(sum(1 for colour in corner if colour != (0, 0, 0)), 10, "the save's signs show")
        self.close_and_wait(window)

        window = self.start("open", "missing.qzc")
        time.sleep(1)
        shot = self.desktop.screenshot(window, os.path.join(OUTPUT, "open-missing.png"))
        # The error dialogue's title in its red, in the middle of the window.
        middle = [shot.pixel(x, y) for y in range(150, 270) for x in range(164, 464)]
        self.assertGreater(sum(1 for r, g, b in middle if r > 200 and g < 100 and b < 80), 5)
        self.close_and_wait(window)

    def test_scale_two_doubles_the_window(self):
        window = self.start("scale:2")
        self.assertEqual(self.desktop.wait_for_size(window, 1258, 848), (1258, 848))
        shot = self.desktop.screenshot(window, os.path.join(OUTPUT, "window-scale2.png"))
        self.assertEqual((shot.width, shot.height), (1258, 848))
        self.desktop.click(window, 1257, 847)
        self.close_and_wait(window)
        self.assertEqual(self.preferences()["Scale"], "2")

    def test_a_stored_scale_of_two_opens_the_window_doubled(self):
        with open(os.path.join(self.folder.name, "quarzel.pref"), "w") as text:
            text.write('{"Scale": "2", "FastQuit": true}')
        window = self.start()
        self.assertEqual(self.desktop.wait_for_size(window, 1258, 848), (1258, 848))
        self.close_and_wait(window)
        self.assertEqual(self.preferences()["Scale"], "2")

    def test_kiosk_stores_full_screen(self):
        # Without a window manager on the virtual display the window keeps its size; what the
        # program asked for shows in what it stored.
        window = self.start("kiosk")
        self.close_and_wait(window)
        self.assertIs(self.preferences()["Fullscreen"], True)

    def test_a_scale_other_than_one_or_two_is_reported_and_the_stored_one_kept(self):
        with open(os.path.join(self.folder.name, "quarzel.pref"), "w") as text:
            text.write('{"Scale": "2"}')
        window = self.start("scale:3")
        self.assertEqual(self.desktop.wait_for_size(window, 1258, 848), (1258, 848))
        self.close_and_wait(window)
        self.assertIn('Ignoring "scale:3"', self.stderr())
        self.assertEqual(self.preferences()["Scale"], "2")

    def test_the_program_works_in_the_ddir_folder(self):
        data = os.path.join(self.folder.name, "data")
        os.mkdir(data)
        window = self.start("ddir", data, "scale:2")
        self.assertEqual(os.readlink("/proc/%d/cwd" % self.program.pid), data)
        self.close_and_wait(window)
        self.assertEqual(self.preferences(data)["Scale"], "2")
        self.assertFalse(os.path.exists(os.path.join(self.folder.name, "quarzel.pref")))

    def test_a_missing_ddir_folder_is_reported_and_the_program_stays_where_it_is(self):
        window = self.start("ddir", "/nonexistent/quarzel")
        self.assertEqual(os.readlink("/proc/%d/cwd" % self.program.pid), os.path.realpath(self.folder.name))
        self.close_and_wait(window)
        self.assertIn('"/nonexistent/quarzel"', self.stderr())
        self.assertIn("staying in the current folder", self.stderr())

    def test_the_start_up_request_asks_for_the_stored_user(self):
        # The older form of the file, with the session in it: it leaves the file at exit.
        with open(os.path.join(self.folder.name, "quarzel.pref"), "w") as text:
            text.write('{"User": {"ID": 7, "Username": "bob", "SessionID": "bob-id", "SessionKey": "bob-key",'
                       ' "Elevation": "None"}}')
        service = StandinService(self.folder.name)
        try:
            window = self.start(extra_env={"QUARZEL_SERVICE_ADDRESS": service.address,
                                           "QUARZEL_STATIC_ADDRESS": service.address})
            request = service.wait_for("/Startup.json")
            self.close_and_wait(window)
        finally:
            service.stop()
        headers = dict((name.lower(), value) for name, value in request["headers"])
        self.assertEqual(request["method"], "GET")
        self.assertEqual(headers.get("x-auth-user-id"), "7")
        self.assertEqual(headers.get("x-auth-session-key"), "bob-id")
        # The canned service says the session is valid, so bob stays signed in.
        self.assertEqual(self.preferences()["User"], {"ID": 7, "Username": "bob", "Elevation": "None"})
        with open(os.path.join(self.folder.name, "quarzel.pref")) as text:
            self.assertNotIn("bob-key", text.read())
        self.assertNotIn("bob-key", self.stderr())


    def test_a_save_link_opens_the_online_save_and_a_broken_one_is_reported(self):
        service = StandinService(self.folder.name)
        try:
            window = self.start("qzsave", "qzsave:1234#comments",
                                extra_env={"QUARZEL_SERVICE_ADDRESS": service.address,
                                           "QUARZEL_STATIC_ADDRESS": service.address})
            self.assertIn("1234", str(service.wait_for("/Browse/View.json")["query"]))
            service.wait_for("/1234.qzc")
            time.sleep(1)
            shot = self.desktop.screenshot(window, os.path.join(OUTPUT, "save-link.png"))
            self.close_and_wait(window)
        finally:
            service.stop()
        # Between the HUD and the log line: only the save's particles draw there.
        drawn = [shot.pixel(x, y) for y in range(40, 345) for x in range(612)]
        self.assertGreater(sum(1 for colour in drawn if colour != (0, 0, 0)), 100, "the save's sand and water show")

        window = self.start("qzsave", "qzsave:abc")
        time.sleep(1)
        shot = self.desktop.screenshot(window, os.path.join(OUTPUT, "save-link-broken.png"))
        middle = [shot.pixel(x, y) for y in range(150, 270) for x in range(164, 464)]
        self.assertGreater(sum(1 for r, g, b in middle if r > 200 and g < 100 and b < 80), 5, "an error dialogue")
        self.close_and_wait(window)


if __name__ == "__main__":
    require_tools()
    PROGRAM, OUTPUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
