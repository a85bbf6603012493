"""File > Save PNG and Save BMP on the real viewer, driven by the keyboard
through xdotool: the save dialog "Save bitmap", the file it writes read
back with independent decoders, and the picture compared with what the
screen shows of the canvas.

Arguments: the cubescope binary, the examples folder, the test data folder.
Runs under a private Xvfb server ($DISPLAY is set by with_xvfb.sh).
"""
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_util  # noqa: E402
from PIL import Image  # noqa: E402

BINARY = os.path.abspath(sys.argv[1])
del sys.argv[1:]

BACKGROUND = (255, 128, 0)

# A bar along the top and a leg down the left: the picture differs top and
# bottom, left and right.
L_SHAPE = "".join("(%d,9,0)\n" % x for x in range(10)) + "".join("(0,%d,0)\n" % y for y in range(9))


def canvas_on_screen(shot):
    """The canvas's part of a screenshot: the bounding box of the background."""
    width, height = shot.size
    pixels = shot.load()
    xs, ys = [], []
    for y in range(0, height, 4):
        for x in range(0, width, 4):
            if pixels[x, y] == BACKGROUND:
                xs.append(x)
                ys.append(y)
    left, top = min(xs), min(ys)
    while left > 0 and pixels[left - 1, top] == BACKGROUND:
        left -= 1
    while top > 0 and pixels[left, top - 1] == BACKGROUND:
        top -= 1
    return shot.crop((left, top, left + 480, top + 480))


class MenuSaveTest(unittest.TestCase):
    def save_from_menu(self, viewer, mnemonic, name):
        window = viewer.wait_window()
        time.sleep(1)
        e2e_util.send_keys(window, "alt+f")
        time.sleep(0.5)
        e2e_util.xdotool("key", mnemonic)
        dialog = e2e_util.wait_for_window("Save bitmap", 30, viewer.process)
        time.sleep(1)  # GTK's file chooser takes keys once it has settled
        e2e_util.xdotool("windowfocus", "--sync", dialog)
        time.sleep(0.5)
        e2e_util.xdotool("type", "--delay", "30", name)
        # The chooser ignores Return while it is still loading the folder:
        # press it again for as long as the dialog stays up.
        path = viewer.path(name)
        deadline = time.monotonic() + 60
        while not os.path.exists(path):
            self.assertLess(time.monotonic(), deadline, "the dialog saved nothing")
            if e2e_util.xdotool("search", "--onlyvisible", "--name", "^Save bitmap$",
                                check_status=False):
                e2e_util.xdotool("key", "Return")
            time.sleep(1)
        e2e_util.wait_until(lambda: not e2e_util.xdotool("search", "--onlyvisible", "--name", "^Save bitmap$",
                                                check_status=False), "the dialog to close")
        time.sleep(0.5)  # the encoder has finished writing once the dialog is gone
        return path

    def start(self):
        viewer = e2e_util.Viewer(BINARY)
        with open(viewer.path("l-shape.txt"), "w") as f:
            f.write(L_SHAPE)
        with open(viewer.path("view.script"), "w") as f:
            f.write("bgcolor #FF8000\nrotate 10 10\n")
        viewer.args = ["--script", viewer.path("view.script"), viewer.path("l-shape.txt")]
        return viewer

    def test_save_png_writes_the_picture_on_screen(self):
        with self.start() as viewer:
            viewer.wait_window()
            e2e_util.wait_for_picture(
                lambda s: e2e_util.colour_counts(s).get(BACKGROUND, 0) > 100000, 60, viewer.process)
            path = self.save_from_menu(viewer, "p", "menu.png")
            identify = subprocess.run(["identify", "-format", "%m %w %h", path],
                                      capture_output=True, text=True)
            self.assertEqual(identify.stdout, "PNG 480 480")
            saved = Image.open(path).convert("RGB")
            on_screen = canvas_on_screen(e2e_util.screenshot())
            self.assertEqual(saved.getpixel((0, 0)), BACKGROUND)
            differing = sum(1 for a, b in zip(saved.getdata(), on_screen.getdata())
                            if max(abs(p - q) for p, q in zip(a, b)) > 2)
            self.assertEqual(differing, 0, "the file is the canvas, top row first")
            self.assertTrue(viewer.running())

    def test_save_bmp_writes_a_bmp_under_a_png_name(self):
        with self.start() as viewer:
            viewer.wait_window()
            path = self.save_from_menu(viewer, "b", "looks-like.png")
            with open(path, "rb") as f:
                self.assertEqual(f.read(2), b"BM")
            identify = subprocess.run(["identify", "-format", "%m %w %h", path],
                                      capture_output=True, text=True)
            self.assertRegex(identify.stdout, r"^BMP\d? 480 480$")
            self.assertEqual(Image.open(path).convert("RGB").getpixel((479, 479)), BACKGROUND)


class ScaledScreenTest(unittest.TestCase):
    def test_a_batch_save_on_a_screen_scaled_by_two_holds_the_whole_picture(self):
        """With GDK_SCALE=2 the canvas has 960 x 960 device pixels: the saved
        picture has all of them, with the L in its middle, not in the lower
        left quarter."""
        viewer = e2e_util.Viewer(BINARY, env={"GDK_SCALE": "2"})
        with open(viewer.path("l-shape.txt"), "w") as f:
            f.write(L_SHAPE)
        with open(viewer.path("scaled.script"), "w") as f:
            f.write("bgcolor #FF8000\nsave scaled.png\nquit\n")
        viewer.args = ["--script", viewer.path("scaled.script"), viewer.path("l-shape.txt")]
        with viewer:
            self.assertEqual(viewer.wait_exit(60), 0)
            saved = Image.open(viewer.path("scaled.png")).convert("RGB")
            self.assertEqual(saved.size, (960, 960))
            scene = [(x, y) for y in range(0, 960, 4) for x in range(0, 960, 4)
                     if saved.getpixel((x, y)) != BACKGROUND]
            self.assertGreater(len(scene), 1000)
            xs = [x for x, _ in scene]
            ys = [y for _, y in scene]
            # The L is centred: its box reaches into every quarter.
            self.assertLess(min(xs), 480)
            self.assertGreater(max(xs), 480)
            self.assertLess(min(ys), 480)
            self.assertGreater(max(ys), 480)


if __name__ == "__main__":
    unittest.main()
