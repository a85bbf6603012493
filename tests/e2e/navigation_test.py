"""The real viewer driven by the keyboard and the mouse through xdotool:
keys and drags turn the picture as the equivalent script commands do, the
p key reruns the script, Esc ends the program.

Arguments: the cubescope binary, the examples folder, the test data folder.
Runs under a private Xvfb server ($DISPLAY is set by with_xvfb.sh).
"""
import math
import os
import subprocess
import sys
import time
import unittest

from PIL import Image, ImageChops

import e2e_util

BINARY = os.path.abspath(sys.argv[1])
del sys.argv[1:]

# An asymmetric set of cubes: a bar along x, a shorter one along y and a
# single cube in front, so that any turn changes the picture.
CUBES = ("".join("(%d,0,0)\n" % x for x in range(4))
         + "".join("(0,%d,0)\n" % y for y in range(1, 3))
         + "(0,0,1)\n")


def xdotool(*args):
    return subprocess.run(["xdotool"] + [str(a) for a in args],
                          capture_output=True, text=True, timeout=30)


def readable_png(path):
    try:
        with Image.open(path) as image:
            image.load()
        return True
    except (OSError, ValueError):
        return False


def differing_pixels(path_a, path_b, tolerance=24):
    with Image.open(path_a) as a, Image.open(path_b) as b:
        a, b = a.convert("RGB"), b.convert("RGB")
        assert a.size == b.size, (a.size, b.size)
        diff = ImageChops.difference(a, b).convert("L")
        return sum(1 for v in diff.getdata() if v > tolerance)


class Viewer:
    """The viewer running on a data file with a script that saves one
    picture, in a scratch folder of its own."""

    def __init__(self, folder, picture, click=True):
        self.folder = folder
        self.picture = os.path.join(folder, picture)
        script = os.path.join(folder, "save.script")
        with open(script, "w") as f:
            f.write("save %s\n" % picture)
        self.process = subprocess.Popen(
            [BINARY, os.path.join(folder, "cubes.txt"), "--script", script],
            cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        e2e_util.wait_until(self.find_window, "the main window")
        self.window = self.find_window()
        # The start-up run has saved the unrotated picture; keep it aside.
        e2e_util.wait_until(lambda: readable_png(self.picture), "the start-up picture")
        os.rename(self.picture, os.path.join(folder, "start-" + picture))
        # The canvas has the keys from the start; a click without movement
        # leaves the view as it is and keeps them there.
        xdotool("windowfocus", "--sync", self.window)
        if click:
            xdotool("mousemove", "--window", self.window, 240, 240)
            xdotool("click", 1)

    def find_window(self):
        if self.process.poll() is not None:
            raise AssertionError("the viewer ended early with %s" % self.process.returncode)
        found = xdotool("search", "--onlyvisible", "--name",
                        "^%s$" % e2e_util.WINDOW_TITLE).stdout.split()
        return found[0] if found else None

    def keys(self, *names):
        for name in names:
            xdotool("key", "--clearmodifiers", name)

    def rerun_script(self):
        self.keys("p")
        e2e_util.wait_until(lambda: readable_png(self.picture), "the picture of the rerun script")

    def finish_with_escape(self):
        self.keys("Escape")
        try:
            return self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("Esc did not end the viewer")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def batch_picture(folder, name, commands):
    """The picture a batch script saves after the given commands."""
    script = os.path.join(folder, name + ".script")
    with open(script, "w") as f:
        f.write("".join(c + "\n" for c in commands) + "save %s.png\nquit\n" % name)
    status = subprocess.run([BINARY, os.path.join(folder, "cubes.txt"), "--script", script],
                            cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            timeout=120).returncode
    assert status == 0, "the batch run ended with %d" % status
    return os.path.join(folder, name + ".png")


class NavigationTest(unittest.TestCase):
    def setUp(self):
        self.folder = e2e_util.scratch_folder("navigation")
        with open(os.path.join(self.folder, "cubes.txt"), "w") as f:
            f.write(CUBES)
        self.viewer = None

    def tearDown(self):
        if self.viewer:
            self.viewer.kill()

    def assertSamePicture(self, a, b):
        # Allow a few pixels of rounding along the edges.
        self.assertLessEqual(differing_pixels(a, b), 200, (a, b))

    def assertOtherPicture(self, a, b):
        self.assertGreater(differing_pixels(a, b), 2000, (a, b))

    def test_arrow_keys_then_p_match_the_scripted_rotation(self):
        self.viewer = Viewer(self.folder, "keys.png")
        self.viewer.keys("Right", "space", "Up")
        self.viewer.rerun_script()
        self.assertEqual(self.viewer.finish_with_escape(), 0)

        scripted = batch_picture(self.folder, "scripted",
                                 ["rotate 7.5", "rotate 7.5", "rotate 0 -7.5"])
        self.assertSamePicture(self.viewer.picture, scripted)
        self.assertOtherPicture(self.viewer.picture,
                                os.path.join(self.folder, "start-keys.png"))

    def test_left_drag_turns_by_the_pixels_dragged(self):
        self.viewer = Viewer(self.folder, "drag.png")
        x, y = 200, 240  # well inside the 480 by 480 canvas
        xdotool("mousemove", "--window", self.viewer.window, x, y)
        xdotool("mousedown", 1)
        xdotool("mousemove", "--window", self.viewer.window, x + 40, y)
        xdotool("mouseup", 1)
        self.viewer.rerun_script()
        self.assertEqual(self.viewer.finish_with_escape(), 0)

        # 40 pixels at exp(-4) radians each, about the vertical axis.
        degrees = 40 * math.exp(-4) * 180 / math.pi
        scripted = batch_picture(self.folder, "scripted", ["rotate %.6f" % degrees])
        self.assertSamePicture(self.viewer.picture, scripted)
        self.assertOtherPicture(self.viewer.picture,
                                os.path.join(self.folder, "start-drag.png"))

    def test_alt_i_opens_the_info_menu_and_leaves_the_view(self):
        self.viewer = Viewer(self.folder, "alt.png")
        self.viewer.keys("Right")
        x, y, width, height = e2e_util.window_geometry(int(self.viewer.window))
        status_line = (x, y + height - 20, width, 20)
        before = e2e_util.crop(e2e_util.screenshot(), status_line)
        # Alt+I opens Info, whose K switches Info > Keys on; a key that the
        # canvas passes on (P) then shows its code in the status line.
        self.viewer.keys("alt+i")
        time.sleep(0.3)  # let the menu map itself
        self.viewer.keys("k", "P")
        e2e_util.wait_until(lambda: e2e_util.count_other_than(
            ImageChops.difference(before, e2e_util.crop(e2e_util.screenshot(), status_line)),
            (0, 0, 0)) > 20, "the key text in the status line")
        self.viewer.rerun_script()
        self.assertEqual(self.viewer.finish_with_escape(), 0)

        # The view is the one the Right key gave, not the initial view.
        scripted = batch_picture(self.folder, "scripted", ["rotate 7.5"])
        self.assertSamePicture(self.viewer.picture, scripted)

    def test_escape_ends_the_program_with_status_zero(self):
        self.viewer = Viewer(self.folder, "unused.png")
        self.assertEqual(self.viewer.finish_with_escape(), 0)

    def test_keys_reach_the_canvas_before_any_click(self):
        self.viewer = Viewer(self.folder, "unused.png", click=False)
        self.assertEqual(self.viewer.finish_with_escape(), 0)


if __name__ == "__main__":
    unittest.main()
