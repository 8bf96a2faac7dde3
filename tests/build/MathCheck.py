#!/usr/bin/env python3
"""The desktop and the browser builds compute the same game only while nothing
that decides it takes its numbers from what differs between their libraries:

  - transcendental functions of the C library or of glm (sin, atan2, exp, pow,
    glm::slerp, ...): each platform's math library rounds its own way, so the
    game takes them from its shared math, zx::Math (platform/PortableMath.h);
  - the standard library's random distributions and shuffles
    (uniform_int_distribution, normal_distribution, std::shuffle, ...): each
    library draws its own way, so the game draws with zx::UniformBelow,
    zx::UniformFloat and zx::Normal (platform/Random.h).

  MathCheck.py SRC_DIR      lists every use in src/ outside the shared math
  MathCheck.py --self-test  checks the checker on a small tree of its own
"""
import os
import re
import sys
import tempfile

TRANSCENDENTAL = (r"sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|"
                  r"expm1|log|log2|log10|log1p|pow|cbrt|hypot|erf|erfc|tgamma|lgamma")
RULES = [
    (re.compile(r"\bstd::(%s)\s*\(" % TRANSCENDENTAL),
     "std::{0} rounds as each platform's math library does; use zx::Math (platform/PortableMath.h)"),
    (re.compile(r"(?<![\w:.])((?:%s)f?)\s*\(" % TRANSCENDENTAL),
     "{0} rounds as each platform's math library does; use zx::Math (platform/PortableMath.h)"),
    (re.compile(r"\bglm::(sin|cos|tan|asin|acos|atan|exp|exp2|log|log2|pow|slerp|eulerAngle\w*|"
                r"extractEulerAngle\w*|angleAxis|rotate|perspective\w*|eulerAngles|angle|"
                r"sphericalRand|circularRand|gaussRand|linearRand)\s*\("),
     "glm::{0} calls the platform's math library; use its zx::Math counterpart"),
    (re.compile(r"\bstd::(uniform_int_distribution|uniform_real_distribution|normal_distribution|"
                r"bernoulli_distribution|exponential_distribution|poisson_distribution|"
                r"generate_canonical|shuffle|random_shuffle|sample)\b"),
     "std::{0} draws its own way in each standard library; use zx::UniformBelow, "
     "zx::UniformFloat or zx::Normal (platform/Random.h)"),
]
# The shared math itself, and draws that decide nothing of the game.
ALLOWED = {
    "platform/PortableMath.h", "platform/PortableMath.cpp",
    "platform/Storage.cpp",  # the letters of a temporary file's name
}


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def check(src):
    problems = []
    for root, _dirs, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if rel in ALLOWED:
                continue
            with open(path, encoding="utf-8") as f:
                lines = strip_comments(f.read()).split("\n")
            for number, line in enumerate(lines, 1):
                for pattern, why in RULES:
                    for match in pattern.finditer(line):
                        problems.append("src/%s:%d: %s" % (rel, number, why.format(match.group(1))))
    return sorted(problems)


def self_test():
    with tempfile.TemporaryDirectory() as tmp:
        def write(rel, text):
            path = os.path.join(tmp, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        write("run/Craft.cpp", "float a = std::sin(x);\n// std::cos(y) in a comment\n"
                               "float b = zx::Math::Cos(y);\nauto q = glm::slerp(p, r, t);\n")
        write("spawn/Deal.cpp", "std::shuffle(v.begin(), v.end(), g);\nfloat c = powf(2.0f, 3.0f);\n"
                                "const char* s = \"std::exp(\";\n")
        write("platform/PortableMath.cpp", "double Sin(double x) { return std::sin(x); }\n")
        got = check(tmp)
        want = ["src/run/Craft.cpp:1: std::sin", "src/run/Craft.cpp:4: glm::slerp",
                "src/spawn/Deal.cpp:1: std::shuffle", "src/spawn/Deal.cpp:2: powf"]
        if len(got) != len(want) or any(not g.startswith(w) for g, w in zip(got, want)):
            print("MathCheck self-test: expected\n  %s\ngot\n  %s" % ("\n  ".join(want), "\n  ".join(got)))
            return 1
    print("MathCheck self-test: the checker names each use and ignores comments, texts and the shared math")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    problems = check(sys.argv[1])
    for p in problems:
        print(p)
    if problems:
        print("MathCheck: %d uses of what differs between the builds' libraries" % len(problems))
        return 1
    print("MathCheck: the game's arithmetic and draws are the same on every build")
    return 0


if __name__ == "__main__":
    sys.exit(main())
