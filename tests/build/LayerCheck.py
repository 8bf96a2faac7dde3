#!/usr/bin/env python3
"""The layer rule of src/: a file may include headers of its own layer and of
lower layers only. The folder says the layer:

  0 engine      platform/
  1 core        core/                      data, definitions, registry, bus
  2 subsystems  run/ spawn/ objects/ world/ economy/ menus/ popups/ profile/
                replay/ services/ sound/ util/   (may include each other)
  3 flow        flow/                      game manager, loader, splash
  4 content     content/                   templates, models, scenes
  5 app         app/                       main, session, report, series, autoplay

What a lower layer needs from a higher one is handed down at boot (a function
set by the layer above), never included.

  LayerCheck.py SRC_DIR      checks the tree, lists every include that runs upward
  LayerCheck.py --self-test  checks the checker on two small trees of its own
"""
import os
import re
import sys
import tempfile

LAYERS = [
    ("engine", ["platform"]),
    ("core", ["core"]),
    ("subsystems", ["run", "spawn", "objects", "world", "economy", "menus", "popups", "profile",
                    "replay", "services", "sound", "util"]),
    ("flow", ["flow"]),
    ("content", ["content"]),
    ("app", ["app"]),
]
LAYER_OF = {folder: (rank, name) for rank, (name, folders) in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def layer_of(path):
    """(rank, name) of a path relative to src/, or None for a file outside every layer."""
    top = path.split("/", 1)[0] if "/" in path else ""
    return LAYER_OF.get(top)


def check(src):
    problems = []
    unplaced = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                unplaced.append("src/%s: is in no layer folder; put it in one of %s" %
                                (rel, ", ".join(f + "/" for _, fs in LAYERS for f in fs)))
                continue
            text = open(full, encoding="utf-8", errors="replace").read()
            for m in INCLUDE.finditer(text):
                target = m.group(1)
                if not os.path.exists(os.path.join(src, target)):
                    # beside the file, or not ours
                    beside = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                    if not os.path.exists(os.path.join(src, beside)):
                        continue
                    target = beside.replace(os.sep, "/")
                theirs = layer_of(target)
                if theirs is None or theirs[0] <= own[0]:
                    continue
                line = text.count("\n", 0, m.start()) + 1
                problems.append(
                    "src/%s:%d: includes %s: %s (layer %d) may not include %s (layer %d); a file "
                    "includes headers of its own layer and lower ones only: hand what it needs down "
                    "from above at boot" % (rel, line, target, own[1], own[0], theirs[1], theirs[0]))
    return unplaced + problems


def self_test():
    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        def write(path, text):
            os.makedirs(os.path.dirname(os.path.join(tmp, path)), exist_ok=True)
            open(os.path.join(tmp, path), "w").write(text)
        write("core/Bus.h", '#include "platform/Scene.h"\n')
        write("platform/Scene.h", "")
        write("run/Craft.cpp", '#include "run/Craft.h"\n#include "spawn/Ladder.h"\n#include "core/Bus.h"\n')
        write("run/Craft.h", "")
        write("spawn/Ladder.h", '#include "run/Craft.h"\n')
        write("content/Model.h", '#include "run/Craft.h"\n')
        if check(tmp):
            print("self-test: a tree that keeps the rule was refused:", check(tmp))
            ok = False
        write("run/Skin.cpp", '#include <vector>\n#include "content/Model.h"\n')
        write("Stray.h", "")
        found = check(tmp)
        want = ["src/Stray.h: is in no layer folder",
                "src/run/Skin.cpp:2: includes content/Model.h: subsystems (layer 2) may not include "
                "content (layer 4)"]
        for w in want:
            if not any(f.startswith(w) for f in found):
                print("self-test: expected a line starting with %r, got %r" % (w, found))
                ok = False
        if len(found) != len(want):
            print("self-test: expected %d problems, got %r" % (len(want), found))
            ok = False
    print("self-test: " + ("ok" if ok else "FAILED"))
    return 0 if ok else 1


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    problems = check(sys.argv[1])
    for p in problems:
        print(p)
    if problems:
        print("layer check: %d include(s) break the layer rule (see tests/build/LayerCheck.py)" % len(problems))
        return 1
    print("layer check: every include keeps to its layer or a lower one")
    return 0


if __name__ == "__main__":
    sys.exit(main())
