#!/usr/bin/env python3
"""Runs the level generator into an empty temporary folder and checks that every table it writes
is byte for byte the one committed, so that a hand edit of a generated table, or a change of the
generator whose tables were not regenerated, cannot slip in.

Usage: generated_tables_match.py GENERATOR COMMITTED_FOLDER
"""
import os
import subprocess
import sys
import tempfile


def main(generator, committed):
    with tempfile.TemporaryDirectory(prefix="blocksplash-levels-") as out:
        subprocess.run([sys.executable, generator, out], check=True)
        written = sorted(os.listdir(out))
        if not written:
            print("the generator wrote no table")
            return 1
        differing = []
        for name in written:
            theirs = os.path.join(committed, name)
            if not os.path.isfile(theirs):
                differing.append(name + " (not committed)")
                continue
            with open(os.path.join(out, name), "rb") as a, open(theirs, "rb") as b:
                if a.read() != b.read():
                    differing.append(name)
    for name in differing:
        print("differs from the generator's output: " + os.path.join(committed, name))
    if differing:
        print("run scripts/gen_levels.py to regenerate, or change the generator instead of the table")
        return 1
    print("%d tables match the generator" % len(written))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
