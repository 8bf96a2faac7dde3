#!/usr/bin/env python3
"""The layer rule of src/: a file may include headers of its own layer and of
lower layers only. The folder says the layer:

  0 engine      platform/
  1 core        core/                      data, definitions, registry, bus
  2 subsystems  util/ sound/ profile/ services/ widgets/ world/ objects/ spawn/
                run/ economy/ popups/ replay/ menus/ runscreen/   (in this order)
  3 flow        flow/                      game manager, loader, splash
  4 content     content/                   templates, models, scenes
  5 app         app/                       main, session, report, series, autoplay

What a lower layer needs from a higher one is handed down at boot (a function
set by the layer above), never included.

Inside layer 2 the folders have an order, bottom to top (the list above): a
subsystem includes its own folder and those below it, never one above, so two
folders never include each other. The check reads three kinds of use: an
include, a forward declaration of a type (`class Name;` at namespace scope; the
type's home is the header of src/ that defines it), and a typed registry slot
(`GameRegistry::Find<Name>()` and the like). A forward declaration that names a
type of a higher layer breaks the layer rule the same way an include would.
It also reports every cycle between the folders of layer 2 and every type
name defined twice (a forward declaration must name one type).

The layer rule between the layers fails the check. The rules inside layer 2
(the order, forward declarations, registry slots, cycles, type names) are
reported and fail only with --strict, until the tree keeps them.

  LayerCheck.py SRC_DIR           checks the tree: lists what breaks the layer rule
                                  (and fails on it), then reports the inner order
  LayerCheck.py --strict SRC_DIR  the rules inside layer 2 fail too
  LayerCheck.py --self-test       checks the checker on small trees of its own
"""
import collections
import os
import re
import sys
import tempfile

SUBSYSTEM_ORDER = ["util", "sound", "profile", "services", "widgets", "world", "objects", "spawn",
                   "run", "economy", "popups", "replay", "menus", "runscreen"]
LAYERS = [
    ("engine", ["platform"]),
    ("core", ["core"]),
    ("subsystems", SUBSYSTEM_ORDER),
    ("flow", ["flow"]),
    ("content", ["content"]),
    ("app", ["app"]),
]
SUBSYSTEM_LAYER = 2
LAYER_OF = {folder: (rank, name) for rank, (name, folders) in enumerate(LAYERS) for folder in folders}
RANK_IN_LAYER = {folder: i for i, folder in enumerate(SUBSYSTEM_ORDER)}
ORDER_TEXT = " < ".join(SUBSYSTEM_ORDER)

# Only blanks before the '#': a '\s*' would let the match start on an empty line
# above the include and report the line before it.
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
# A type of src/ is defined at the line's start (namespaces are not indented);
# a forward declaration counts where it stands at namespace scope.
DEFINITION = re.compile(r'^(?:class|struct)[ \t]+(\w+)(?:[ \t]+final)?[ \t]*(?::[^;{]*)?\{', re.M)
FORWARD = re.compile(r'^[ \t]*(class|struct)[ \t]+(\w+)[ \t]*;', re.M)
SLOT = re.compile(r'\bGameRegistry::\w+<\s*(\w+)\s*>')
# Scopes: comments and literals are skipped, every brace counted.
SCOPE = re.compile(r"//[^\n]*|/\*.*?\*/"                          # comments
                   r'|R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"'            # raw strings
                   r'|"(?:\\.|[^"\\\n])*"' r"|'(?:\\.|[^'\\\n])*'"  # literals
                   r'|\bnamespace\s*(?P<ns>[\w:]*)\s*\{|\bextern\s*"C"\s*\{|[{}]', re.S)

SUBSYSTEM_ADVICE = ("a subsystem uses its own folder and those below it; announce it on the "
                    "notification bus or through a listener the lower folder declares")
LAYER_ADVICE = ("a file includes headers of its own layer and lower ones only: hand what it needs "
                "down from above at boot")


def layer_of(path):
    """(rank, name) of a path relative to src/, or None for a file outside every layer."""
    top = path.split("/", 1)[0] if "/" in path else ""
    return LAYER_OF.get(top)


def folder_of(path):
    return path.split("/", 1)[0]


def line_at(text, offset):
    return text.count("\n", 0, offset) + 1


def namespaces(text):
    """A function from an offset of text to the namespace it lies in ("" for the
    global one, "(anonymous)" inside a nameless one), or None inside a class,
    a function or any other braces."""
    stack, events = [], []
    for m in SCOPE.finditer(text):
        token = m.group(0)
        if m.group("ns") is not None:
            stack.append(m.group("ns") or "(anonymous)")
        elif token.startswith("extern"):
            stack.append("")
        elif token == "{":
            stack.append(None)
        elif token == "}":
            if stack:
                stack.pop()
        else:
            continue  # a comment or a literal
        events.append((m.end(), None if None in stack else "::".join(n for n in stack if n)))

    def at(offset):
        where = ""
        for end, scope in events:
            if end > offset:
                break
            where = scope
        return where
    return at


def read_tree(src):
    """Every source file of src/: (path relative to src/, text)."""
    files = []
    for root, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith((".h", ".hpp", ".cpp", ".cc")):
                full = os.path.join(root, name)
                rel = os.path.relpath(full, src).replace(os.sep, "/")
                files.append((rel, open(full, encoding="utf-8", errors="replace").read()))
    return sorted(files)


def place(rel):
    """How a file of src/ is named in the messages: its folder with its rank."""
    folder = folder_of(rel)
    own = layer_of(rel)
    if own[0] == SUBSYSTEM_LAYER:
        return "%s (2.%d)" % (folder, RANK_IN_LAYER[folder] + 1)
    return "%s (layer %d)" % (own[1], own[0])


class Use:
    """One file naming something of another folder: an include, a forward
    declaration or a registry slot."""

    def __init__(self, rel, line, what, target):
        self.rel, self.line, self.what, self.target = rel, line, what, target

    def where(self):
        return "src/%s:%d" % (self.rel, self.line)


def collect(src, files):
    """The uses of every file placed in a layer, the definitions table and the
    duplicate type names."""
    defined = {}
    duplicates = []
    for rel, text in files:
        if not rel.endswith((".h", ".hpp")) or layer_of(rel) is None:
            continue
        ns = namespaces(text)
        for m in DEFINITION.finditer(text):
            key = (ns(m.start()), m.group(1))
            here = (rel, line_at(text, m.start(1)))
            if key in defined and defined[key][0] != rel:
                duplicates.append("src/%s:%d: defines %s, which src/%s:%d defines too: a type name is "
                                  "used once in src/, so that a declaration names one type" %
                                  (here[0], here[1], "::".join(k for k in key if k), defined[key][0],
                                   defined[key][1]))
            defined.setdefault(key, here)

    uses = []
    for rel, text in files:
        if layer_of(rel) is None:
            continue
        for m in INCLUDE.finditer(text):
            target = m.group(1)
            if not os.path.exists(os.path.join(src, target)):
                # beside the file, or not ours
                beside = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                if not os.path.exists(os.path.join(src, beside)):
                    continue
                target = beside.replace(os.sep, "/")
            if layer_of(target) is not None:
                uses.append(Use(rel, line_at(text, m.start(1)), "includes %s" % target, target))
        ns = namespaces(text)
        for m in FORWARD.finditer(text):
            home = defined.get((ns(m.start()), m.group(2)))
            if home and home[0] != rel:
                uses.append(Use(rel, line_at(text, m.start(2)),
                                "declares %s %s (%s)" % (m.group(1), m.group(2), home[0]), home[0]))
        for m in SLOT.finditer(text):
            home = defined.get(("", m.group(1)))
            if home:
                uses.append(Use(rel, line_at(text, m.start(1)),
                                "reads the registry slot of %s (%s)" % (m.group(1), home[0]), home[0]))
    return uses, duplicates


def cycles(uses):
    """Every strongly connected set of more than one folder of layer 2, each
    with one closed walk through it and the first use of every step."""
    edge = {}
    for u in uses:
        a, b = folder_of(u.rel), folder_of(u.target)
        if a != b and layer_of(u.rel)[0] == SUBSYSTEM_LAYER and layer_of(u.target)[0] == SUBSYSTEM_LAYER:
            edge.setdefault((a, b), u)
    graph = collections.defaultdict(set)
    for a, b in edge:
        graph[a].add(b)
    index, low, stack, on, components = {}, {}, [], set(), []

    def strong(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                strong(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            components.append(component)

    for v in sorted(graph):
        if v not in index:
            strong(v)
    lines = []
    for component in components:
        if len(component) < 2:
            continue
        inside = set(component)
        start = min(component, key=lambda f: RANK_IN_LAYER[f])
        # the shortest closed walk from the lowest folder back to it
        came = {start: None}
        queue = collections.deque([start])
        last = None
        while queue and last is None:
            v = queue.popleft()
            for w in sorted(graph[v] & inside):
                if w == start:
                    last = v
                    break
                if w not in came:
                    came[w] = v
                    queue.append(w)
        walk = [start]
        v = last
        while v != start:
            walk.insert(1, v)
            v = came[v]
        walk.append(start)
        steps = " -> ".join([walk[0]] + ["%s (%s)" % (walk[i + 1], edge[(walk[i], walk[i + 1])].where())
                                         for i in range(len(walk) - 1)])
        lines.append("cycle between folders: %s; the %d folders %s use each other round about: "
                     "a subsystem uses its own folder and those below it only" %
                     (steps, len(component), ", ".join(sorted(component, key=lambda f: RANK_IN_LAYER[f]))))
    return lines


def check(src):
    """(failures, report): what breaks the layer rule between the layers, and
    what breaks the rules inside layer 2, each a list of lines."""
    files = read_tree(src)
    unplaced = ["src/%s: is in no layer folder; put it in one of %s" %
                (rel, ", ".join(f + "/" for _, fs in LAYERS for f in fs))
                for rel, _ in files if layer_of(rel) is None]
    uses, duplicates = collect(src, files)
    failures, upward, declared, slots = [], [], [], []
    for u in uses:
        own, theirs = layer_of(u.rel), layer_of(u.target)
        if own[0] < theirs[0]:
            rule = "%s may not %s %s (layer %d); %s" % (
                place(u.rel), "include" if u.what.startswith("includes") else "name",
                theirs[1], theirs[0], LAYER_ADVICE)
            line = "%s: %s: %s" % (u.where(), u.what, rule)
            {"includes": failures, "declares": declared, "reads": slots}[u.what.split(" ", 1)[0]].append(line)
        elif own[0] == theirs[0] == SUBSYSTEM_LAYER and \
                RANK_IN_LAYER[folder_of(u.rel)] < RANK_IN_LAYER[folder_of(u.target)]:
            verb = "include" if u.what.startswith("includes") else "name"
            line = "%s: %s: %s may not %s %s; %s" % (u.where(), u.what, place(u.rel), verb,
                                                    place(u.target), SUBSYSTEM_ADVICE)
            {"includes": upward, "declares": declared, "reads": slots}[u.what.split(" ", 1)[0]].append(line)
    report = upward + declared + slots + cycles(uses) + duplicates
    counts = dict(upward=len(upward), declared=len(declared), slots=len(slots),
                  cycles=len(report) - len(upward) - len(declared) - len(slots) - len(duplicates),
                  duplicates=len(duplicates))
    return unplaced + failures, report, counts


def summary(counts):
    return ("%(upward)d upward include(s), %(declared)d forward declaration(s) upward, "
            "%(slots)d registry slot(s) upward, %(cycles)d cycle(s) between folders, "
            "%(duplicates)d type name(s) defined twice" % counts)


def self_test():
    cases = []

    def case(name, tree, fails=(), reports=()):
        cases.append((name, tree, list(fails), list(reports)))

    clean = {
        "core/Bus.h": '#include "platform/Scene.h"\n',
        "platform/Scene.h": "",
        "run/Craft.cpp": '#include "run/Craft.h"\n#include "spawn/Ladder.h"\n#include "core/Bus.h"\n',
        "run/Craft.h": "class Craft {\n};\n",
        "spawn/Ladder.h": '#include "objects/Thing.h"\n',
        "objects/Thing.h": "class Road;\nnamespace zx {\nclass Scene;\n}  // namespace zx\n",
        "world/Road.h": "class Road : public Base {\n};\n",
        "runscreen/Strip.cpp": '#include "run/Craft.h"\nauto c = GameRegistry::Find<Craft>();\n',
        "content/Model.h": '#include "run/Craft.h"\n',
        "platform/Camera.h": "namespace zx {\nclass Scene {\n};\n}  // namespace zx\n",
    }

    def plus(**files):
        tree = dict(clean)
        for path, text in files.items():
            tree[path.replace("__", "/").replace("_dot_", ".")] = text
        return tree

    case("a tree that keeps every rule", clean)
    case("an include of a higher layer, a stray file",
         plus(run__Skin_dot_cpp='#include <vector>\n#include "content/Model.h"\n', Stray_dot_h=""),
         fails=["src/Stray.h: is in no layer folder",
                "src/run/Skin.cpp:2: includes content/Model.h: run (2.9) may not include content (layer 4)"])
    case("the line of an include after a blank line is its own",
         plus(run__Skin_dot_cpp='#pragma once\n\n#include "content/Model.h"\n'),
         fails=["src/run/Skin.cpp:3: includes content/Model.h: "])
    case("an include of a higher folder of layer 2",
         plus(objects__Thing_dot_cpp='#include "objects/Thing.h"\n#include "spawn/Ladder.h"\n'),
         reports=["src/objects/Thing.cpp:2: includes spawn/Ladder.h: objects (2.7) may not include "
                  "spawn (2.8)",
                  "cycle between folders: objects -> spawn (src/objects/Thing.cpp:2) -> objects "
                  "(src/spawn/Ladder.h:1); the 2 folders objects, spawn"])
    case("a forward declaration of a higher folder's type",
         plus(objects__Thing_dot_h="class Road;\n\n\nclass Craft;\n"),
         reports=["src/objects/Thing.h:4: declares class Craft (run/Craft.h): objects (2.7) may not "
                  "name run (2.9)",
                  "cycle between folders: objects -> run (src/objects/Thing.h:4) -> spawn "
                  "(src/run/Craft.cpp:2) -> objects (src/spawn/Ladder.h:1); the 3 folders objects, "
                  "spawn, run"])
    case("the same name declared in another namespace names another type",
         plus(objects__Thing_dot_h="class Road;\nnamespace zx {\n\n\nclass Craft;\n}  // namespace zx\n"))
    case("a namespace closed by a bare brace",
         plus(objects__Thing_dot_h="namespace zx {\nclass Scene;\n}\n\nclass Craft;\n"),
         reports=["src/objects/Thing.h:5: declares class Craft (run/Craft.h): objects (2.7) may not "
                  "name run (2.9)",
                  "cycle between folders: objects -> run (src/objects/Thing.h:5)"])
    case("a nested declaration is not a forward declaration of a top-level type",
         plus(objects__Thing_dot_h="class Road;\nclass Thing {\n    class Craft;\n    void F() {\n"
                                   "        struct Craft;\n    }\n};\n"))
    case("a registry slot of a higher folder's type",
         plus(spawn__Ladder_dot_cpp='#include "spawn/Ladder.h"\nint n;\nauto p = GameRegistry::Find<Panel>();\n',
              runscreen__Panel_dot_h="struct Panel final : public Base {\n};\n"),
         reports=["src/spawn/Ladder.cpp:3: reads the registry slot of Panel (runscreen/Panel.h): "
                  "spawn (2.8) may not name runscreen (2.14)",
                  "cycle between folders: spawn -> runscreen (src/spawn/Ladder.cpp:3) -> run "
                  "(src/runscreen/Strip.cpp:1) -> spawn (src/run/Craft.cpp:2); the 3 folders spawn, "
                  "run, runscreen"])
    case("core declaring a type of layer 2",
         plus(core__Registry_dot_h='#include "platform/Scene.h"\nclass Craft;\n'),
         reports=["src/core/Registry.h:2: declares class Craft (run/Craft.h): core (layer 1) may not "
                  "name subsystems (layer 2)"])
    case("two folders that use each other",
         plus(objects__Thing_dot_cpp='#include "world/Road.h"\n',
              world__Road_dot_cpp='#include "world/Road.h"\n#include "objects/Thing.h"\n'),
         reports=["src/world/Road.cpp:2: includes objects/Thing.h: world (2.6) may not include objects (2.7)",
                  "cycle between folders: world -> objects (src/world/Road.cpp:2) -> world "
                  "(src/objects/Thing.cpp:1); the 2 folders world, objects"])
    case("a type name defined twice",
         plus(world__Craft_dot_h="class Craft {\n};\n"),
         reports=["src/world/Craft.h:1: defines Craft, which src/run/Craft.h:1 defines too"])

    ok = True
    for name, tree, fails, reports in cases:
        with tempfile.TemporaryDirectory() as tmp:
            for path, text in tree.items():
                os.makedirs(os.path.dirname(os.path.join(tmp, path)), exist_ok=True)
                with open(os.path.join(tmp, path), "w") as f:
                    f.write(text)
            found_fails, found_reports, _ = check(tmp)
            for kind, want, found in (("failure", fails, found_fails), ("report", reports, found_reports)):
                missing = [w for w in want if not any(f.startswith(w) for f in found)]
                if missing or len(found) != len(want):
                    print("self-test: %s: expected the %s lines %r, got %r" % (name, kind, want, found))
                    ok = False
            code = run(tmp, strict=False, quiet=True)
            strict = run(tmp, strict=True, quiet=True)
            if code != (1 if fails else 0) or strict != (1 if fails or reports else 0):
                print("self-test: %s: exit %d (strict %d), expected %d (strict %d)" %
                      (name, code, strict, 1 if fails else 0, 1 if fails or reports else 0))
                ok = False
    print("self-test: " + ("ok" if ok else "FAILED"))
    return 0 if ok else 1


def run(src, strict, quiet=False):
    failures, report, counts = check(src)
    say = (lambda *a: None) if quiet else print
    for p in failures:
        say(p)
    if report:
        say("the order inside layer 2 (%s; %s):" % (ORDER_TEXT, "enforced" if strict else "reported"))
        for p in report:
            say("  " + p)
    if failures:
        say("layer check: %d problem(s) break the layer rule (see tests/build/LayerCheck.py)" % len(failures))
        return 1
    say("layer check: every include keeps to its layer or a lower one; inside layer 2: " + summary(counts))
    return 1 if strict and report else 0


def main():
    args = sys.argv[1:]
    if args == ["--self-test"]:
        return self_test()
    strict = args[:1] == ["--strict"]
    if strict:
        args = args[1:]
    if len(args) != 1:
        print(__doc__)
        return 2
    return run(args[0], strict)


if __name__ == "__main__":
    sys.exit(main())
