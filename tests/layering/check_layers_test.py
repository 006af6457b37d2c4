#!/usr/bin/env python3
"""The layering check refuses includes planted against the order, and lets the downward ones pass."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")
LAYERS = "base:\ndata: base\napp: data\nbattle: app\nnet: app\nscenes: battle net\n"


class LayeringCheck(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.root.name, "src")
        self.layers = os.path.join(self.root.name, "layers.txt")
        with open(self.layers, "w") as f:
            f.write(LAYERS)
        # A tree that points downward only: every area includes what it may.
        self.write("base/Keys.h", '#include "engine/core/Ref.h"\n')
        self.write("data/Model.h", '#include "base/Keys.h"\n#include <string>\n')
        self.write("app/Layer.cpp", '#include "app/Layer.h"\n#include "base/Keys.h"\n#include "data/Model.h"\n')
        self.write("battle/board/Board.cpp", '#include "app/Layer.h"\n#include "BuildSettings.h"\n')
        self.write("net/Link.h", '#include "data/Model.h"\n')
        self.write("scenes/Start.cpp", '#include "battle/board/Board.h"\n#include "net/Link.h"\n')

    def tearDown(self):
        self.root.cleanup()

    def write(self, path, text):
        full = os.path.join(self.src, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "a") as f:
            f.write(text)

    def run_check(self, *roots):
        roots = roots or (self.src,)
        result = subprocess.run([sys.executable, CHECK, "--layers", self.layers, *roots],
                                capture_output=True, text=True)
        return result.returncode, result.stdout

    def test_a_downward_tree_passes(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_planted_includes_are_refused_with_file_and_line(self):
        cases = [
            # (file, planted include, why it is refused)
            ("data/Model.h", "app/Layer.h", "upward by one layer"),
            ("base/Keys.h", "scenes/Start.h", "upward across the house"),
            ("battle/board/Board.cpp", "net/Link.h", "beside it, on the same layer"),
            ("net/Link.h", "battle/board/Board.h", "beside it, the other way"),
            ("app/Layer.cpp", "support/battle/BoardBot.h", "the test support of an area above"),
        ]
        for path, include, why in cases:
            with self.subTest(why):
                self.tearDown()
                self.setUp()
                with open(os.path.join(self.src, path)) as f:
                    line = len(f.readlines()) + 1
                self.write(path, f'#include "{include}"\n')
                code, out = self.run_check()
                self.assertEqual(code, 1, why)
                self.assertIn(f"{os.path.join(self.src, path)}:{line}:", out)
                self.assertIn(include, out)

    def test_a_folder_that_is_no_area_is_refused(self):
        self.write("home/Map.cpp", '#include "app/Layer.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("home: a folder that is no declared area", out)

    def test_the_engine_includes_no_game_area(self):
        self.write("engine/core/Node.cpp", '#include "base/Keys.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('engine includes "base/Keys.h"', out)


if __name__ == "__main__":
    unittest.main()
