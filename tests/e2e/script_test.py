"""Batch runs of the real viewer: the log "viewtask.log" byte for byte, the
saved PNG pictures read back with independent decoders, and the error box
of a failed save, which waits for the user and lets the run go on.

Arguments: the cubescope binary, the examples folder, the test data folder.
Runs under a private Xvfb server ($DISPLAY is set by with_xvfb.sh).
"""
import os
import subprocess
import sys
import time
import unittest

from PIL import Image

import e2e_util

BINARY = os.path.abspath(sys.argv[1])
EXAMPLES = os.path.abspath(sys.argv[2])
del sys.argv[1:]

BOX_TITLE = "Not saved"


def find_windows(name):
    found = subprocess.run(["xdotool", "search", "--name", "^%s$" % name],
                           capture_output=True, text=True)
    return [w for w in found.stdout.split() if w]


def dismiss(window):
    """Answers a message box as a user would: focus it and press Return."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True)
    subprocess.run(["xdotool", "key", "Return"], capture_output=True)


class BatchRun:
    """One run of the viewer in its own scratch folder."""

    def __init__(self, script, data=None, script_name="run.script"):
        self.folder = e2e_util.scratch_folder("script")
        self.script_path = os.path.join(self.folder, script_name)
        if script is not None:
            with open(self.script_path, "wb") as f:
                f.write(script)
        self.args = [BINARY, "--script", self.script_path]
        for name, text in (data or {}).items():
            path = os.path.join(self.folder, name)
            with open(path, "w") as f:
                f.write(text)
            self.args.append(path)
        self.boxes = 0

    def run(self, expected_boxes=0, timeout=90):
        """Runs to the end, dismissing up to expected_boxes error boxes;
        returns the exit status."""
        process = subprocess.Popen(self.args, cwd=self.folder,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + timeout
        while process.poll() is None:
            if time.monotonic() > deadline:
                process.kill()
                process.wait()
                raise AssertionError("the viewer did not end; boxes dismissed: %d" % self.boxes)
            windows = find_windows(BOX_TITLE)
            if windows:
                if self.boxes >= expected_boxes:
                    process.kill()
                    process.wait()
                    raise AssertionError("an unexpected error box appeared")
                self.boxes += 1
                dismiss(windows[0])
                # wait for this box to go before looking for the next one
                while process.poll() is None and windows[0] in find_windows(BOX_TITLE):
                    if time.monotonic() > deadline:
                        break
                    time.sleep(0.05)
            time.sleep(0.05)
        self.stderr = process.stderr.read()
        process.stderr.close()
        return process.returncode

    def path(self, name):
        return os.path.join(self.folder, name)

    def log(self):
        with open(self.path("viewtask.log"), "rb") as f:
            return f.read()


def cmd(word, *args):
    text = "CMD = '%s'\n" % word
    for i, a in enumerate(args):
        text += "ARG [%d] = '%s'\n" % (i, a)
    return text + "\n"


# An L of cubes: a long bar along the top, a short leg down the left side.
# Unrotated, the top rows of the picture cross the bar and the bottom rows
# only the leg.
L_SHAPE = "".join("(%d,9,0)\n" % x for x in range(10)) + "".join("(0,%d,0)\n" % y for y in range(9))


def is_background(pixel, background):
    return all(abs(p - b) <= 2 for p, b in zip(pixel[:3], background))


class LogTest(unittest.TestCase):
    def test_every_case_of_the_log_byte_for_byte(self):
        script = (b"; a batch run through every kind of line\r\n"
                  b"\n"
                  b"  reset rotation\r\n"
                  b"reset rotation \n"
                  b"bgcolor #FF8000\n"
                  b"bgcolor FF8000\n"
                  b"bgcolor 0XFF8000\n"
                  b"bgcolor 255 128 0\n"
                  b"bgcolor 256 0 0\n"
                  b"bgcolor 1 2\n"
                  b"magnification x\n"
                  b"magnification 1 2\n"
                  b"rotate 30\n"
                  b"delay\n"
                  b"SAVE nothing.png\n"
                  b"save  first.png\n"
                  b"save second.png ; kept\n"
                  b"quit\n"
                  b"save never.png\n")
        run = BatchRun(script)
        self.assertEqual(run.run(expected_boxes=1), 0)
        self.assertEqual(run.boxes, 1, "the save to an empty name shows its box")
        expected = (cmd("reset", "rotation") + "* Resetting rotation.\n"
                    + cmd("reset", "rotation", "")
                    + cmd("bgcolor", "#FF8000") + "* Background color: 1, 0.501961, 0\n"
                    + cmd("bgcolor", "FF8000") + "* Background color: 0, 0, 0\n"
                    + cmd("bgcolor", "0XFF8000") + "* Background color: 0, 0, 0\n"
                    + cmd("bgcolor", "255", "128", "0") + "* Background color: 1, 0.501961, 0\n"
                    + cmd("bgcolor", "256", "0", "0") + "* Background color: 0, 0, 0\n"
                    + cmd("bgcolor", "1", "2") + "* Background color: 0, 0, 0\n"
                    + cmd("magnification", "x") + "* Magnification exponent: 0\n"
                    + cmd("magnification", "1", "2")
                    + cmd("rotate", "30") + "* Rotation: 30, 0\n"
                    + cmd("delay")
                    + cmd("SAVE", "nothing.png")
                    + cmd("save", "", "first.png") + "* Saving PNG to ''\n"
                    + cmd("save", "second.png", ";", "kept") + "* Saving PNG to 'second.png'\n"
                    + cmd("quit"))
        self.assertEqual(run.log(), expected.encode())
        self.assertEqual(sorted(f for f in os.listdir(run.folder) if f.endswith(".png")),
                         ["second.png"])

    def test_last_line_without_line_feed_runs(self):
        run = BatchRun(b"save last.png\nquit")
        self.assertEqual(run.run(), 0)
        self.assertEqual(run.log(), (cmd("save", "last.png") + "* Saving PNG to 'last.png'\n"
                                     + cmd("quit")).encode())
        self.assertTrue(os.path.getsize(run.path("last.png")) > 0)

    def test_close_and_exit_end_the_run_like_quit(self):
        for word in ("close", "exit"):
            with self.subTest(word=word):
                run = BatchRun(("%s now\nsave never.png\n" % word).encode())
                self.assertEqual(run.run(), 0)
                self.assertEqual(run.log(), cmd(word, "now").encode())
                self.assertFalse(os.path.exists(run.path("never.png")))

    def test_missing_script_leaves_an_empty_log_and_the_viewer_running(self):
        run = BatchRun(None, script_name="no-such.script")
        with open(run.path("viewtask.log"), "w") as f:
            f.write("from an earlier run\n")
        process = subprocess.Popen(run.args, cwd=run.folder,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 60
            while not find_windows(e2e_util.WINDOW_TITLE):
                self.assertIsNone(process.poll(), "the viewer ended on its own")
                self.assertLess(time.monotonic(), deadline, "no window appeared")
                time.sleep(0.1)
            time.sleep(0.5)
            self.assertIsNone(process.poll())
            self.assertEqual(run.log(), b"")
        finally:
            process.kill()
            process.wait()


class HugeAngleTest(unittest.TestCase):
    def test_an_angle_beyond_a_float_in_radians_leaves_the_picture(self):
        run = BatchRun(b"save plain.png\nrotate 3e38 -3e38\nrotate -3e38\nsave huge.png\n"
                       b"rotate 1e38\nsave turned.png\nquit\n", {"l.txt": L_SHAPE})
        self.assertEqual(run.run(), 0)
        with open(run.path("plain.png"), "rb") as a, open(run.path("huge.png"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        # 1e38 degrees are still a float in radians: the scene turns, and is drawn.
        with Image.open(run.path("plain.png")) as a, Image.open(run.path("turned.png")) as b:
            plain, turned = a.convert("RGB"), b.convert("RGB")
            self.assertNotEqual(list(plain.getdata()), list(turned.getdata()))
            self.assertGreater(sum(1 for p in turned.getdata() if p != (0, 0, 0)), 500)


class KilledRunTest(unittest.TestCase):
    def test_a_run_killed_in_a_delay_leaves_its_log_on_disk(self):
        run = BatchRun(b"bgcolor #FF8000\nrotate 30\nsave before.png\ndelay 100000000\nquit\n")
        expected = (cmd("bgcolor", "#FF8000") + "* Background color: 1, 0.501961, 0\n"
                    + cmd("rotate", "30") + "* Rotation: 30, 0\n"
                    + cmd("save", "before.png") + "* Saving PNG to 'before.png'\n"
                    + cmd("delay", "100000000")).encode()
        process = subprocess.Popen(run.args, cwd=run.folder,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # The picture saved before the delay tells that the run got there.
            deadline = time.monotonic() + 60
            while not os.path.exists(run.path("before.png")):
                self.assertIsNone(process.poll(), "the viewer ended on its own")
                self.assertLess(time.monotonic(), deadline, "the save before the delay did not come")
                time.sleep(0.05)
            while run.log() != expected and time.monotonic() < deadline:
                time.sleep(0.05)
        finally:
            process.kill()
            process.wait()
        self.assertEqual(run.log(), expected)


class PictureTest(unittest.TestCase):
    def test_saved_png_is_the_canvas_with_the_exact_background(self):
        script = (b"bgcolor #FF8000\n"
                  b"save upright.png\n"
                  b"rotate 0 180\n"
                  b"save upside-down.png\n"
                  b"quit\n")
        run = BatchRun(script, data={"l-shape.txt": L_SHAPE})
        self.assertEqual(run.run(), 0)
        for name in ("upright.png", "upside-down.png"):
            identify = subprocess.run(["identify", "-format", "%m %w %h", run.path(name)],
                                      capture_output=True, text=True)
            self.assertEqual(identify.stdout, "PNG 480 480", name)

        background = (255, 128, 0)
        upright = Image.open(run.path("upright.png")).convert("RGB")
        self.assertEqual(upright.size, (480, 480))
        for corner in ((0, 0), (479, 0), (0, 479), (479, 479)):
            self.assertEqual(upright.getpixel(corner), background, corner)

        def scene_columns(image, y):
            return [x for x in range(480) if not is_background(image.getpixel((x, y)), background)]

        def scene_rows(image):
            return [y for y in range(480) if scene_columns(image, y)]

        rows = scene_rows(upright)
        self.assertTrue(rows, "the scene is drawn")
        top, bottom = rows[0] + 3, rows[-1] - 3
        # The bar lies along the top: it spans far to the right, the leg does not.
        self.assertGreater(max(scene_columns(upright, top)), 300)
        self.assertLess(max(scene_columns(upright, bottom)), 200)

        # Half a turn about the horizontal axis puts the bar at the bottom.
        flipped = Image.open(run.path("upside-down.png")).convert("RGB")
        rows = scene_rows(flipped)
        top, bottom = rows[0] + 3, rows[-1] - 3
        self.assertLess(max(scene_columns(flipped, top)), 200)
        self.assertGreater(max(scene_columns(flipped, bottom)), 300)

    def test_save_writes_png_whatever_the_extension_and_overwrites(self):
        run = BatchRun(b"save picture.bmp\nsave again.png\nquit\n")
        with open(run.path("again.png"), "wb") as f:
            f.write(b"old contents")
        self.assertEqual(run.run(), 0)
        for name in ("picture.bmp", "again.png"):
            with open(run.path(name), "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", name)


class ErrorBoxTest(unittest.TestCase):
    def test_failed_saves_wait_for_the_user_and_the_run_goes_on(self):
        script = (b"save no-such-folder/a.png\n"
                  b"bgcolor #0000FF\n"
                  b"save  b.png\n"
                  b"save c.png\n"
                  b"quit\n")
        run = BatchRun(script)
        self.assertEqual(run.run(expected_boxes=2), 0)
        self.assertEqual(run.boxes, 2)
        self.assertEqual(run.log(), (cmd("save", "no-such-folder/a.png")
                                     + "* Saving PNG to 'no-such-folder/a.png'\n"
                                     + cmd("bgcolor", "#0000FF") + "* Background color: 0, 0, 1\n"
                                     + cmd("save", "", "b.png") + "* Saving PNG to ''\n"
                                     + cmd("save", "c.png") + "* Saving PNG to 'c.png'\n"
                                     + cmd("quit")).encode())
        picture = Image.open(run.path("c.png")).convert("RGB")
        self.assertEqual(picture.getpixel((0, 0)), (0, 0, 255))
        self.assertFalse(os.path.exists(run.path("no-such-folder")))


if __name__ == "__main__":
    unittest.main()
