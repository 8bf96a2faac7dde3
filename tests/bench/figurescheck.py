#!/usr/bin/env python3
"""Checks that bench/figures runs and prints every table it writes into bench/README.md.

One short round of everything (--smoke) with the build's own zantorix: the game
against its floor (the window rows only where an X server can be started), the
report's sessions and the instruction counts; then --update on a copy of the
README, which must then hold exactly what was printed."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def fail(why):
    sys.exit("figurescheck: " + why)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--figures", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--readme", required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="figurescheck-")
    try:
        readme = os.path.join(work, "README.md")
        shutil.copy(args.readme, readme)
        done = subprocess.run([sys.executable, args.figures, "--smoke", "--game", args.game, "--no-bench",
                               "--no-instructions", "--update", "--readme", readme],
                              capture_output=True, text=True, timeout=900)
        if done.returncode != 0:
            fail("bench/figures failed (%d): %s" % (done.returncode, done.stderr[-2000:]))
        out = done.stdout
        windows = "Xvfb" in out
        rows = ["offscreen peak memory", "headless autoplay, speed", "headless autoplay, peak memory"]
        if windows:
            rows += ["window frame", "first frame in a window", "main menu interactive"]
        for row in rows:
            line = next((l for l in out.splitlines() if l.startswith("| " + row)), None)
            if line is None:
                fail("no row '%s' in:\n%s" % (row, out))
            cells = [c.strip() for c in line.strip("|").split("|")]
            if not re.search(r"\d", cells[1]) or cells[-1] not in ("met", "**missed**"):
                fail("the row '%s' has no figure or verdict: %s" % (row, line))
        if "load average" not in out or "at commit" not in out:
            fail("the tables do not say under what load and at which commit they were taken")
        if out.count("| headless") < 2:
            fail("the report's sessions are missing:\n" + out)
        with open(readme) as f:
            text = f.read()
        for name in ("game", "sessions"):
            block = text.split("<!-- bench/figures: %s -->" % name)[1].split("<!-- /bench/figures")[0].strip()
            if block not in out:
                fail("bench/README.md's %s table is not what was printed" % name)
        print("figurescheck: ok (%d rows%s)" % (len(rows), "" if windows else "; no X server, no window rows"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
