"""Helpers for end-to-end tests of the real cubescope binary under Xvfb.

Every test script gets argv[1] = the binary, argv[2] = the examples folder,
argv[3] = the test data folder, and runs on a private X server ($DISPLAY).
"""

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


class Viewer:
    """One run of the binary in a scratch folder of its own.

    Use as a context manager; the process is killed if it is still running
    when the block ends, and the scratch folder is removed.
    """

    def __init__(self, binary, args=(), cwd=None):
        self.binary = binary
        self.args = list(args)
        self.own_dir = cwd is None
        self.cwd = cwd or tempfile.mkdtemp(prefix="cubescope-e2e-")
        self.process = None
        self.window = None

    def __enter__(self):
        env = dict(os.environ, NO_AT_BRIDGE="1")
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
    """Sends key strokes (xdotool names such as "alt+f", "x", "Escape")."""
    xdotool("windowfocus", "--sync", window)
    for key in keys:
        xdotool("key", "--window", window, "--clearmodifiers", key)


def close_window(window):
    """Asks the window to close, as the window manager's close box does."""
    xdotool("windowclose", window, check_status=False)


def resize_window(window, width, height):
    """Resizes an X window and waits until the server reports the new size."""
    xdotool("windowsize", "--sync", window, width, height)
