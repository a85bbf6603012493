"""Names on the command line reach the files with exactly the bytes given,
in the C locale and in a UTF-8 locale, for data files and for the script,
and nothing is written to the console; GTK's own options stay GTK's.

Each run saves one picture and quits; a data file that was not opened shows
the demo scene instead of its cubes, and a script that was not found leaves
a run that never ends.

Arguments: the cubescope binary, the examples folder, the test data folder.
Runs under a private Xvfb server ($DISPLAY is set by with_xvfb.sh).
"""
import os
import subprocess
import sys
import unittest

import e2e_util

BINARY = os.fsencode(os.path.abspath(sys.argv[1]))
del sys.argv[1:]

LOCALES = ("C", "C.UTF-8")
UTF8_NAME = "é".encode("utf-8")   # two bytes, text in a UTF-8 locale
LATIN1_NAME = b"\xe9"             # one byte, not UTF-8
SCRIPT = b"save out.png\nquit\n"

# Two groups that the demo scene does not resemble.
CELLS = b"(0,0,0)\n(1,0,0)\ng\n(0,1,0)\n"


class Folder:
    """A scratch folder with files written as bytes."""

    def __init__(self):
        self.path = os.fsencode(e2e_util.scratch_folder("names"))

    def write(self, name, data):
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(data)
        return os.path.join(self.path, name)

    def read(self, name):
        with open(os.path.join(self.path, name), "rb") as f:
            return f.read()


def run(folder, args, locale):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env.update(LC_ALL=locale, NO_AT_BRIDGE="1")
    try:
        result = subprocess.run([BINARY] + args, cwd=folder.path, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    except subprocess.TimeoutExpired:
        raise AssertionError("the run did not end: the script was not found")
    return result


class NamesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The picture of the cells from a plain name, once per locale.
        cls.reference = {}
        for locale in LOCALES:
            folder = Folder()
            script = folder.write(b"plain.script", SCRIPT)
            data = folder.write(b"plain.txt", CELLS)
            result = run(folder, [b"--script", script, data], locale)
            assert result.returncode == 0, result.stderr
            cls.reference[locale] = folder.read(b"out.png")

    def check_run(self, locale, script_name, data, script_last):
        """data: (name, holds the cells) for each data file, in order."""
        folder = Folder()
        script = folder.write(script_name + b".script", SCRIPT)
        files = [folder.write(name + b".txt", CELLS if cells else b"") for name, cells in data]
        args = files + [b"--script", script] if script_last else [b"--script", script] + files
        result = run(folder, args, locale)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.stdout, b"")
        self.assertEqual(folder.read(b"viewtask.log"),
                         b"CMD = 'save'\nARG [0] = 'out.png'\n\n* Saving PNG to 'out.png'\n"
                         b"CMD = 'quit'\n\n")
        self.assertEqual(folder.read(b"out.png"), self.reference[locale],
                         "the data file was not read")

    def test_names_keep_their_bytes_in_every_locale(self):
        cases = (
            (UTF8_NAME, [(UTF8_NAME, True)], False),
            (LATIN1_NAME, [(LATIN1_NAME, True)], False),
            (UTF8_NAME, [(LATIN1_NAME, True)], True),
            (LATIN1_NAME, [(UTF8_NAME, True)], True),
            # A name the toolkit cannot read does not shift the others.
            (b"plain", [(LATIN1_NAME, False), (UTF8_NAME + LATIN1_NAME, True)], True),
            (UTF8_NAME + LATIN1_NAME, [(b"\xff\xfe " + UTF8_NAME, True), (b"plain", False)], False),
        )
        for locale in LOCALES:
            for script, data, script_last in cases:
                with self.subTest(locale=locale, script=script, data=data, script_last=script_last):
                    self.check_run(locale, script, data, script_last)

    def test_display_option_stays_the_toolkits(self):
        # A file named like the option's value would show its cubes if the
        # value were taken for a data file.
        display = os.environ["DISPLAY"].encode()
        for locale in LOCALES:
            with self.subTest(locale=locale):
                folder = Folder()
                folder.write(display, b"(5,5,5)\n(-5,-5,-5)\n")
                folder.write(b"--display", b"(5,5,5)\n(-5,-5,-5)\n")
                script = folder.write(LATIN1_NAME + b".script", SCRIPT)
                data = folder.write(UTF8_NAME + b".txt", CELLS)
                result = run(folder, [b"--display", display, b"--script", script, data], locale)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stderr, b"")
                self.assertEqual(folder.read(b"out.png"), self.reference[locale])

    def check_same_picture(self, args, plain_args, files):
        """Runs args and plain_args in one folder holding files (name:
        cells) in a UTF-8 locale; both must save the same picture."""
        folder = Folder()
        for name, cells in files.items():
            folder.write(name, cells)
        script = folder.write(b"s.script", SCRIPT)
        pictures = []
        for arguments in (plain_args, args):
            result = run(folder, [b"--script", script] + arguments, "C.UTF-8")
            self.assertEqual(result.returncode, 0)
            self.assertEqual(result.stderr, b"")
            pictures.append(folder.read(b"out.png"))
        self.assertTrue(pictures[1] == pictures[0], "the files were not read as given")

    def test_an_unreadable_name_keeps_its_place_among_the_toolkits_options(self):
        # The display's value is also the name of the second data file: the
        # files are read in the order given, so each keeps its colour.
        display = os.environ["DISPLAY"].encode()
        first, second = b"(0,0,0)\n(1,0,0)\n", b"(0,2,0)\n"
        self.check_same_picture(
            [b"--display", display, b"caf" + LATIN1_NAME + b".txt", display],
            [b"first.txt", b"second.txt"],
            {b"caf" + LATIN1_NAME + b".txt": first, display: second,
             b"first.txt": first, b"second.txt": second})

    def test_an_unreadable_name_is_the_value_of_the_option_before_it(self):
        # --name takes the unreadable name as its value, not the next file.
        self.check_same_picture(
            [b"--name", b"caf" + LATIN1_NAME + b".txt", b"b.txt"],
            [b"b.txt"],
            {b"caf" + LATIN1_NAME + b".txt": b"(5,5,5)\n", b"b.txt": CELLS})

    def test_the_toolkits_own_errors_still_reach_the_console(self):
        # Nothing holds the toolkit's messages back: its errors still show.
        folder = Folder()
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        result = subprocess.run([BINARY, LATIN1_NAME], cwd=folder.path, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(result.returncode, 255)
        self.assertIn(b"Unable to initialize GTK+", result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
