"""Helpers for end-to-end tests of the real cubescope binary under Xvfb.

Every test script gets argv[1] = the binary, argv[2] = the examples folder,
argv[3] = the test data folder, and runs on a private X server ($DISPLAY).
"""

import atexit
import ctypes
import ctypes.util
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

WINDOW_TITLE = "OpenGL in wxWidgets"


def paths():
    """(binary, examples folder, test data folder) from the command line."""
    if len(sys.argv) < 4:
        sys.exit("usage: %s CUBESCOPE EXAMPLES_DIR TEST_DATA_DIR" % sys.argv[0])
    return (os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]),
            os.path.abspath(sys.argv[3]))


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def scratch_folder(name):
    """A new folder /tmp/cubescope-<name>-XXXXXX for a test's files; it is
    removed, with all it holds, when the test script ends."""
    folder = tempfile.mkdtemp(prefix="cubescope-%s-" % name)
    atexit.register(shutil.rmtree, folder, True)
    return folder


def wait_until(condition, what, timeout=60):
    """Polls condition() until it is true; fails the test case after timeout
    seconds, naming what it waited for."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("gave up waiting: " + what)
        time.sleep(0.05)


class Viewer:
    """One run of the binary in a scratch folder of its own.

    Use as a context manager; the process is killed if it is still running
    when the block ends, and the scratch folder is removed.
    """

    def __init__(self, binary, args=(), cwd=None, env=None):
        self.binary = binary
        self.args = list(args)
        self.env = dict(env or {})
        self.own_dir = cwd is None
        self.cwd = cwd or scratch_folder("e2e")
        self.process = None
        self.window = None

    def __enter__(self):
        env = dict(os.environ, NO_AT_BRIDGE="1", **self.env)
        self.process = subprocess.Popen(
            [self.binary] + self.args, cwd=self.cwd, env=env,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return self

    def __exit__(self, *exc):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.process:
            self.process.stdout.close()
            self.process.stderr.close()
        if self.own_dir:
            shutil.rmtree(self.cwd, ignore_errors=True)
        return False

    def path(self, name):
        """A file name inside the scratch folder."""
        return os.path.join(self.cwd, name)

    def wait_window(self, timeout=60):
        """Waits for the main window to be mapped; returns its X id."""
        self.window = wait_for_window(WINDOW_TITLE, timeout, self.process)
        return self.window

    def wait_exit(self, timeout=60):
        """Waits for the process to end; returns its status (None on timeout)."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def output(self):
        """What the process wrote to stdout and stderr (after it ended)."""
        return self.process.stdout.read(), self.process.stderr.read()

    def running(self):
        return self.process.poll() is None


def xdotool(*args, check_status=True):
    """Runs xdotool; returns its output without the trailing newline."""
    result = subprocess.run(["xdotool"] + [str(a) for a in args],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if check_status and result.returncode != 0:
        fail("xdotool %s: %s" % (" ".join(map(str, args)), result.stderr.strip()))
    return result.stdout.strip()


def wait_for_window(title, timeout=60, process=None):
    """The X id of the first visible window named title, waiting for it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process is not None and process.poll() is not None:
            fail("the program ended (status %s) before its window appeared"
                 % process.returncode)
        out = xdotool("search", "--onlyvisible", "--name", "^%s$" % title,
                      check_status=False)
        if out:
            return int(out.split()[0])
        time.sleep(0.05)
    fail("no window named %r within %s seconds" % (title, timeout))


def window_geometry(window):
    """(x, y, width, height) of an X window on the screen."""
    out = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))


def screenshot():
    """The whole screen as an RGB PIL image."""
    data = subprocess.run(["import", "-window", "root", "png:-"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
    return Image.open(io.BytesIO(data)).convert("RGB")


def crop(image, box):
    """The part (x, y, width, height) of an image."""
    x, y, w, h = box
    return image.crop((x, y, x + w, y + h))


def colour_counts(image):
    """{(r, g, b): pixel count} of an image."""
    return {colour: count for count, colour in image.getcolors(image.width * image.height)}


def count_other_than(image, colour):
    """Pixels of an image that differ from colour (r, g, b)."""
    return image.width * image.height - colour_counts(image).get(tuple(colour), 0)


def wait_for_picture(predicate, timeout=60, process=None):
    """Polls screenshots until predicate(screenshot) is true; returns that
    screenshot and the seconds it took, or fails."""
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        if process is not None and process.poll() is not None:
            fail("the program ended (status %s) before the picture appeared"
                 % process.returncode)
        shot = screenshot()
        if predicate(shot):
            return shot, time.monotonic() - start
        time.sleep(0.02)
    fail("the expected picture did not appear within %s seconds" % timeout)


def send_keys(window, *keys):
    """Types key strokes (xdotool names such as "alt+f", "x", "Escape") into
    the focused window, as a keyboard would, after focusing window."""
    xdotool("windowfocus", "--sync", window)
    for key in keys:
        xdotool("key", "--clearmodifiers", key)
        time.sleep(0.2)  # let a menu that the key opened map itself


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def close_window(window):
    """Asks the window to close as a window manager's close box does: sends
    it the WM_DELETE_WINDOW message of the WM_PROTOCOLS protocol."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    check(display, "cannot open the X display")
    event = _Event()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def resize_window(window, width, height):
    """Resizes an X window and waits until the server reports the new size."""
    xdotool("windowsize", "--sync", window, width, height)


def colour_run(image, x=None, y=None, colour=(0, 0, 0)):
    """(start, length) of the longest run of pixels of colour in column x or
    in row y of an image."""
    length = image.height if x is not None else image.width
    best = (0, 0)
    start = None
    for i in range(length + 1):
        inside = i < length and image.getpixel((x, i) if x is not None else (i, y)) == tuple(colour)
        if inside and start is None:
            start = i
        elif not inside and start is not None:
            if i - start > best[1]:
                best = (start, i - start)
            start = None
    return best


def hue_classes(image, margin=25):
    """Counts the pixels of an image by which channel stands out: "red",
    "green", "blue" (one channel above both others), "yellow", "cyan",
    "magenta" (one channel below both others); others are not counted."""
    counts = dict.fromkeys(("red", "green", "blue", "yellow", "cyan", "magenta"), 0)
    for count, (r, g, b) in image.getcolors(image.width * image.height):
        if r > g + margin and r > b + margin:
            counts["red"] += count
        elif g > r + margin and g > b + margin:
            counts["green"] += count
        elif b > r + margin and b > g + margin:
            counts["blue"] += count
        elif b + margin < r and b + margin < g:
            counts["yellow"] += count
        elif r + margin < g and r + margin < b:
            counts["cyan"] += count
        elif g + margin < r and g + margin < b:
            counts["magenta"] += count
    return counts
