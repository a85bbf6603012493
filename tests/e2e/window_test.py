"""The real viewer under Xvfb: it starts on the demo and on example files,
shows the scene in the group colours over a 480 x 480 canvas, follows a
resize of its window, and ends with status 0 through File > Exit by keyboard
and through the window's close request."""

import os
import unittest

import e2e_util as e2e

BINARY, EXAMPLES, DATA = e2e.paths()
BLACK = (0, 0, 0)


def canvas_box(shot, window):
    """(x, y, width, height) of the canvas on the screen: the black
    background run in a column and a row near the canvas's corner."""
    x, y, w, h = e2e.window_geometry(window)
    frame = e2e.crop(shot, (x, y, w, h))
    top, height = e2e.colour_run(frame, x=2, colour=BLACK)
    left, width = e2e.colour_run(frame, y=top + 2, colour=BLACK)
    return (x + left, y + top, width, height)


def scene_drawn(window, minimum=2000):
    """A predicate for wait_for_picture: the frame shows enough non-black
    pixels inside its canvas."""
    def predicate(shot):
        box = canvas_box(shot, window)
        if box[2] < 100 or box[3] < 100:
            return False
        return e2e.count_other_than(e2e.crop(shot, box), BLACK) >= minimum
    return predicate


class Window(unittest.TestCase):
    def test_demo_shows_coloured_cubes_and_file_exit_ends_with_zero(self):
        with e2e.Viewer(BINARY) as viewer:
            window = viewer.wait_window()
            shot, _ = e2e.wait_for_picture(scene_drawn(window), process=viewer.process)
            box = canvas_box(shot, window)
            self.assertEqual(box[2:], (480, 480))
            canvas = e2e.crop(shot, box)
            hues = e2e.hue_classes(canvas)
            # The demo's four lines of text are in four group colours.
            self.assertGreaterEqual(sum(1 for n in hues.values() if n > 300), 3, hues)

            e2e.send_keys(window, "alt+f", "x")
            self.assertEqual(viewer.wait_exit(30), 0)
            out, err = viewer.output()
            self.assertEqual(out, b"")

    def test_example_file_in_its_group_colours_and_close_request_ends_with_zero(self):
        ring = os.path.join(EXAMPLES, "cube_ring.txt")
        with e2e.Viewer(BINARY, [ring]) as viewer:
            window = viewer.wait_window()
            shot, _ = e2e.wait_for_picture(scene_drawn(window), process=viewer.process)
            canvas = e2e.crop(shot, canvas_box(shot, window))
            hues = e2e.hue_classes(canvas)
            # Two groups: the lower layer bluish, the upper layer reddish.
            self.assertGreater(hues["blue"] + hues["magenta"], 1000, hues)
            self.assertGreater(hues["red"] + hues["yellow"], 1000, hues)
            # Nothing else of the screen is drawn on: the corners stay black.
            for corner in ((0, 0), (479, 0), (0, 479), (479, 479)):
                self.assertEqual(canvas.getpixel(corner), BLACK, corner)

            e2e.close_window(window)
            self.assertEqual(viewer.wait_exit(30), 0)

    def test_resizing_the_window_resizes_canvas_and_viewport(self):
        block = os.path.join(EXAMPLES, "solid_block.txt")
        with e2e.Viewer(BINARY, [block]) as viewer:
            window = viewer.wait_window()
            shot, _ = e2e.wait_for_picture(scene_drawn(window), process=viewer.process)
            _, _, outer_w, outer_h = e2e.window_geometry(window)
            bars = outer_h - canvas_box(shot, window)[3]

            for width, height in ((760, 400), (300, 600)):
                e2e.resize_window(window, width, height)
                expected = (width, height - bars)

                def resized(s):
                    box = canvas_box(s, window)
                    return box[2:] == expected and scene_drawn(window)(s)
                shot, _ = e2e.wait_for_picture(resized, 30, viewer.process)
                box = canvas_box(shot, window)
                canvas = e2e.crop(shot, box)
                # The viewport follows: the block stays centred in the new canvas.
                xs = ys = n = 0
                for y in range(0, canvas.height, 2):
                    for x in range(0, canvas.width, 2):
                        if canvas.getpixel((x, y)) != BLACK:
                            xs += x
                            ys += y
                            n += 1
                self.assertGreater(n, 200)
                self.assertLess(abs(xs / n - canvas.width / 2), canvas.width / 8, (width, height))
                self.assertLess(abs(ys / n - canvas.height / 2), canvas.height / 8, (width, height))

            e2e.close_window(window)
            self.assertEqual(viewer.wait_exit(30), 0)


if __name__ == "__main__":
    unittest.main(argv=[__file__], verbosity=2)
