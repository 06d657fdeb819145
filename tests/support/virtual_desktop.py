"""A virtual X display for end-to-end tests of the program's windows.

VirtualDesktop starts Xvfb on a free display (Xvfb picks it, -displayfd) and always stops it
again; through it a test starts the program in a folder of its own, finds a window by its
caption, reads its size, sends keys and clicks the way a person would (xdotool, real input
events), drags the mouse, asks the window to close the way a window manager does
(WM_DELETE_WINDOW), and takes screenshots (xwd, turned into PNG files here). read_png decodes the
PNG files a program writes, independently of the program's own encoder.

A test that lacks the tools calls require_tools(), which ends it with SKIP_CODE and a message;
CTest counts that as skipped (SKIP_RETURN_CODE).
"""

import ctypes
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

SKIP_CODE = 77
TOOLS = ("Xvfb", "xdotool", "xwd")
# Port 1 of the loopback, where nothing listens: requests there fail at once.
NO_SERVICE = "http://127.0.0.1:1"


def require_tools(tools=TOOLS):
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed (scripts/install-deps installs them)" % ", ".join(missing))
        sys.exit(SKIP_CODE)


class Image:
    """Pixels as rows of (red, green, blue) tuples."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows

    def pixel(self, x, y):
        return self.rows[y][x]

    def colours(self):
        return {colour for row in self.rows for colour in row}

    def write_png(self, path):
        raw = b"".join(b"\0" + bytes(channel for colour in row for channel in colour) for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
                      + chunk(b"IEND", b""))


def read_png(path):
    """An 8-bit RGB or RGBA PNG file as an Image: every chunk's CRC checked, the IDAT data inflated
    with Python's zlib and each row unfiltered by its own filter type."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file: %s" % path)
    at, header, compressed = 8, None, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in the %s chunk of %s" % (kind.decode(), path))
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
        at += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA without interlacing is read")
    step = 3 if colour_type == 2 else 4
    stride = width * step
    raw = zlib.decompress(compressed)
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + nearest) & 0xFF
            elif kind != 0:
                raise ValueError("unknown filter type %d" % kind)
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return Image(width, height, rows)


def parse_xwd(data):
    """An XWD dump of a true-colour window (what xwd writes for Xvfb's 24-bit screens)."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    colours = fields[19]
    if bits_per_pixel not in (24, 32):
        raise ValueError("xwd wrote %d bits per pixel; only true colour is read" % bits_per_pixel)
    start = header_size + colours * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = []
        for x in range(width):
            value = int.from_bytes(line[x * step:(x + 1) * step], order)
            row.append(tuple((value & mask) >> shift for mask, shift in zip(masks, shifts)))
        rows.append(row)
    return Image(width, height, rows)


class _ClientMessage(ctypes.Structure):
    # XClientMessageEvent, padded to the size of an XEvent.
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


class VirtualDesktop:
    def __init__(self, screen="1600x1200x24"):
        self.screen = screen
        self.server = None
        self.display = None
        self.programs = []

    def __enter__(self):
        reader, writer = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", self.screen,
                                        "-nolisten", "tcp", "-noreset"], pass_fds=(writer,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writer)
        with os.fdopen(reader) as announced:
            number = announced.readline().strip()
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()
        if self.server:
            self.server.kill()
            self.server.wait()
        return False

    def environment(self, extra=None):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("WAYLAND_DISPLAY", None)
        # SDL draws through X11 shared memory rather than OpenGL: the GL drivers are loaded and
        # unloaded behind the sanitizers' back, whose reports they would fill.
        env["SDL_RENDER_DRIVER"] = "software"
        env["SDL_FRAMEBUFFER_ACCELERATION"] = "0"
        # The program talks to the online service from its start; under test it reaches only
        # the loopback, a port where nothing listens unless the test gives a stand-in's.
        env["QUARZEL_SERVICE_ADDRESS"] = NO_SERVICE
        env["QUARZEL_STATIC_ADDRESS"] = NO_SERVICE
        # Nor does it reach the desktop's keyring of whoever runs the tests.
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent/quarzel-test-bus"
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), "suppressions=" + suppressions,
                                                     "print_suppressions=0"]))
        env.update(extra or {})
        return env

    def start(self, argv, cwd, extra_env=None):
        """Starts a program on this display; its output goes to files in cwd."""
        out = open(os.path.join(cwd, "stdout.txt"), "wb")
        err = open(os.path.join(cwd, "stderr.txt"), "wb")
        program = subprocess.Popen(argv, cwd=cwd, env=self.environment(extra_env), stdout=out, stderr=err)
        out.close()
        err.close()
        self.programs.append(program)
        return program

    def run_tool(self, *argv):
        return subprocess.run(argv, env=self.environment(), check=True, capture_output=True, timeout=30).stdout

    def find_window(self, caption, timeout=30):
        """The id of the first window whose caption is exactly this."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % caption],
                                   env=self.environment(), capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                return ids[0]
            time.sleep(0.1)
        raise AssertionError("no window named %r appeared" % caption)

    def geometry(self, window):
        """(x, y, width, height) of the window."""
        values = dict(line.split("=", 1) for line in
                      self.run_tool("xdotool", "getwindowgeometry", "--shell", window).decode().split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def wait_for_size(self, window, width, height, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            size = self.geometry(window)[2:]
            if size == (width, height) or time.monotonic() > deadline:
                return size
            time.sleep(0.1)

    def key(self, window, *keys):
        """Presses and releases keys (xdotool names, such as "a", "Escape", "ctrl+c") with the
        pointer over the window, so that the window has the keyboard."""
        self.run_tool("xdotool", "mousemove", "--window", window, "5", "5")
        self.run_tool("xdotool", "windowfocus", "--sync", window)
        self.run_tool("xdotool", "key", "--delay", "30", *keys)

    def move(self, window, x, y):
        """Moves the pointer to (x, y) inside the window, in window pixels."""
        self.run_tool("xdotool", "mousemove", "--window", window, str(x), str(y))

    def drag(self, window, points, button=1, pause=0.02):
        """Presses the button at the first point, moves through the others, releases at the last."""
        (x, y), rest = points[0], points[1:]
        self.run_tool("xdotool", "mousemove", "--window", window, str(x), str(y), "mousedown", str(button))
        for x, y in rest:
            time.sleep(pause)
            self.move(window, x, y)
        time.sleep(pause)
        self.run_tool("xdotool", "mouseup", str(button))

    def click(self, window, x, y, button=1):
        """A press and release at (x, y) inside the window, in window pixels."""
        self.run_tool("xdotool", "mousemove", "--window", window, str(x), str(y), "click", str(button))

    def request_close(self, window):
        """Asks the window to close, as a window manager's close button does."""
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                    ctypes.POINTER(_ClientMessage)]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        connection = xlib.XOpenDisplay(self.display.encode())
        if not connection:
            raise RuntimeError("cannot open display " + self.display)
        try:
            message = _ClientMessage()
            message.type = 33  # ClientMessage
            message.window = int(window)
            message.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
            message.format = 32
            message.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
            message.data[1] = 0  # CurrentTime
            xlib.XSendEvent(connection, int(window), 0, 0, ctypes.byref(message))
            xlib.XFlush(connection)
        finally:
            xlib.XCloseDisplay(connection)

    def screenshot_when(self, window, test, png_path, timeout=30):
        """The first screenshot that passes the test, or the last one taken when none did before
        the timeout (the program may take a while to draw what it has just received); written
        to png_path either way."""
        deadline = time.monotonic() + timeout
        while True:
            image = self.screenshot(window)
            if test(image) or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        image.write_png(png_path)
        return image

    def screenshot(self, window, png_path=None):
        """The window's pixels as an Image, also written to png_path when given."""
        image = parse_xwd(self.run_tool("xwd", "-silent", "-id", window))
        if png_path:
            image.write_png(png_path)
        return image


def near(colour, target, tolerance=24):
    """Whether every channel of the colour lies within the tolerance of the target's."""
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


class ProgramWindowTest(unittest.TestCase):
    """A test of the program's window at its normal size: start_program gives it a virtual display
    and a folder of its own holding the preferences and files given, starts the program there and
    waits for its window; both go again when the test ends."""

    def start_program(self, program, caption, preferences, files=None, prefix="quarzel-"):
        self.desktop = VirtualDesktop(screen="1600x1200x24").__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.folder = tempfile.TemporaryDirectory(prefix=prefix)
        self.addCleanup(self.folder.cleanup)
        with open(os.path.join(self.folder.name, "quarzel.pref"), "w") as text:
            json.dump(preferences, text)
        for name, contents in (files or {}).items():
            with open(os.path.join(self.folder.name, name), "w") as text:
                text.write(contents)
        self.program = self.desktop.start([program], self.folder.name)
        self.window = self.desktop.find_window(caption)
        self.assertEqual(self.desktop.wait_for_size(self.window, 629, 424), (629, 424))

    def stderr(self):
        with open(os.path.join(self.folder.name, "stderr.txt"), errors="replace") as text:
            return text.read()

    def written_file(self, name, timeout=10):
        """The path of the file the program writes under the name in its folder (or at an
        absolute path), once it is there and written whole; the test fails when it does not come."""
        path = os.path.join(self.folder.name, name)
        deadline = time.monotonic() + timeout
        while not os.path.exists(path) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertTrue(os.path.exists(path), path)
        time.sleep(0.3)  # written whole before it is read
        return path

    def screenshot_file(self, number):
        """The program's own screenshot "screenshot_NNNNNN.png" (key p) in its folder, once it is
        there and written whole."""
        return read_png(self.written_file("screenshot_%06d.png" % number))
