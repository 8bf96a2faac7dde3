#!/usr/bin/env python3
"""Checks the Debian package the way a user's and a distribution's tools see it.

    tests/package/packagecheck.py --deb FILE --work DIR

1. lintian (with every tag shown, info and pedantic ones included) reports nothing but
   the package's own overrides, each with its reason;
2. the package unpacks into DIR/root; desktop-file-validate accepts its menu entry and
   appstreamcli (validate-tree, pedantic, no network) its software-centre data;
3. one version everywhere: the package's, `zantorix --version`'s, the changelog's newest
   entry and the metainfo's newest release;
4. the manual page names every flag `zantorix --help` lists;
5. the unpacked game, with no --assets, plays a seeded headless session from there with
   status 0 and no ERROR line, and takes the software centres' screenshots
   (scripts/screenshots) into DIR/screenshots.
Each failure is one line that says what is wrong; the exit status is 1 if any.
"""
import argparse
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
TAG_LINE = re.compile(r"^([EWIPX]): ")
failures = []


def fail(what):
    failures.append(what)
    print("packagecheck: FAILED: " + what, file=sys.stderr)


def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)


def check_lintian(deb):
    # -I and --pedantic show the info and pedantic tags too; overridden ones come as "O:".
    result = run(["lintian", "-I", "-E", "--pedantic", "--show-overrides", "--tag-display-limit", "0", deb])
    tags = [line for line in result.stdout.splitlines() if TAG_LINE.match(line)]
    overridden = [line for line in result.stdout.splitlines() if line.startswith("O: ")]
    for tag in tags:
        fail("lintian: " + tag)
    if result.returncode not in (0, 1) and not tags:
        fail("lintian could not check the package (status %d):\n%s" % (result.returncode, result.stdout[-2000:]))
    print("packagecheck: lintian: %d tags, %d overridden with their reasons" % (len(tags), len(overridden)))


def check_validators(root):
    entries = [os.path.join(root, "usr/share/applications", name)
               for name in sorted(os.listdir(os.path.join(root, "usr/share/applications")))]
    for entry in entries:
        result = run(["desktop-file-validate", entry])
        if result.returncode != 0 or result.stdout.strip():
            fail("desktop-file-validate %s:\n%s" % (os.path.basename(entry), result.stdout))
    result = run(["appstreamcli", "validate-tree", "--pedantic", "--no-net", root])
    issues = [line for line in result.stdout.splitlines() if TAG_LINE.match(line.strip())]
    if result.returncode != 0 or issues:
        fail("appstreamcli validate-tree (status %d):\n%s" % (result.returncode, result.stdout))
    print("packagecheck: desktop-file-validate and appstreamcli: %d entries, %d issues"
          % (len(entries), len(issues)))


def metainfo_of(root):
    folder = os.path.join(root, "usr/share/metainfo")
    names = [name for name in os.listdir(folder) if name.endswith(".metainfo.xml")] if os.path.isdir(folder) else []
    if len(names) != 1:
        fail("expected one metainfo file in usr/share/metainfo, found %s" % names)
        return None
    return ET.parse(os.path.join(folder, names[0])).getroot()


def check_versions(deb, root, game):
    package = run(["dpkg-deb", "-f", deb, "Version"]).stdout.strip()
    told = run([game, "--version"]).stdout.strip()
    with gzip.open(os.path.join(root, "usr/share/doc/zantorix/changelog.gz"), "rt", encoding="utf-8") as f:
        first = f.readline()
    changelog = re.match(r"^zantorix \(([^)]+)\)", first)
    meta = metainfo_of(root)
    releases = meta.findall("./releases/release") if meta is not None else []
    found = {
        "the package": package,
        "zantorix --version": told.replace("zantorix ", "", 1) if told.startswith("zantorix ") else told,
        "the changelog": changelog.group(1) if changelog else first.strip(),
        "the metainfo": releases[0].get("version") if releases else None,
    }
    if len(set(found.values())) != 1 or not package:
        fail("the versions differ: " + ", ".join("%s %s" % (k, v) for k, v in found.items()))
    else:
        print("packagecheck: version %s in the package, --version, the changelog and the metainfo" % package)
    if not os.path.basename(deb).startswith("zantorix_%s_" % package):
        fail("the package's file name %s does not carry its version %s" % (os.path.basename(deb), package))
    return meta


def check_manual(root, game):
    page = os.path.join(root, "usr/share/man/man6/zantorix.6.gz")
    if not os.path.exists(page):
        fail("no manual page usr/share/man/man6/zantorix.6.gz")
        return
    with gzip.open(page, "rt", encoding="utf-8") as f:
        text = f.read()
    # The roff as words: no font changes or spacing marks, plain hyphens.
    text = re.sub(r"\\f(\[[^\]]*\]|.)", "", text)
    text = re.sub(r"\\[,/&]", "", text).replace("\\-", "-")
    flags = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z0-9-]*", run([game, "--help"]).stdout)))
    missing = [flag for flag in flags if not re.search(r"(?<![\w-])" + re.escape(flag) + r"(?![\w-])", text)]
    if not flags:
        fail("zantorix --help lists no flag")
    if missing:
        fail("the manual page lacks %s (it is made from --help at build time: rebuild)" % ", ".join(missing))
    else:
        print("packagecheck: the manual page names all %d flags of --help" % len(flags))


def check_play(root, game, work):
    before = len(failures)
    save = os.path.join(work, "save")
    report_path = os.path.join(work, "report.json")
    log_path = os.path.join(work, "log.txt")
    env = dict(os.environ)
    env.pop("ZX_TEST_SCENE", None)
    result = run([game, "--headless", "--autoplay", "--runs", "1", "--seed", "1", "--save-dir", save,
                  "--report", report_path, "--log", log_path], env=env, timeout=600, cwd=work)
    lines = open(log_path, encoding="utf-8", errors="replace").read().splitlines() if os.path.exists(log_path) else []
    errors = [line for line in lines if line.startswith("ERROR: ")]
    if result.returncode != 0:
        fail("the unpacked game ended with status %d:\n%s" % (result.returncode, result.stdout[-2000:]))
    if errors:
        fail("the unpacked game logged ERROR lines: %s" % errors[:3])
    report = json.load(open(report_path)) if os.path.exists(report_path) else {}
    if report.get("runs_finished") != 1:
        fail("the unpacked game did not finish its run: %s" % report.get("runs_finished"))
    if len(failures) == before:
        print("packagecheck: the unpacked game played a run from its own folder: %d frames, 0 ERROR lines"
              % report.get("frames", 0))


def check_screenshots(meta, game, work):
    shots = os.path.join(work, "screenshots")
    result = subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "screenshots"), game, shots])
    if result.returncode != 0:
        fail("scripts/screenshots failed with the unpacked game (the lines above say why)")
    if meta is None:
        return
    listed = [os.path.basename(image.text.strip()) for image in meta.findall("./screenshots/screenshot/image")]
    taken = sorted(name for name in os.listdir(shots) if name.endswith(".png")) if os.path.isdir(shots) else []
    if not listed or sorted(listed) != taken:
        fail("the metainfo lists the screenshots %s, the game took %s" % (listed, taken))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--deb", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    deb = os.path.abspath(args.deb)
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    root = os.path.join(work, "root")
    os.makedirs(root)
    check_lintian(deb)
    unpacked = run(["dpkg-deb", "-x", deb, root])
    if unpacked.returncode != 0:
        fail("dpkg-deb could not unpack the package:\n" + unpacked.stdout)
        return 1
    game = os.path.join(root, "usr/games/zantorix")
    if not os.access(game, os.X_OK):
        fail("the package has no usr/games/zantorix")
        return 1
    check_validators(root)
    meta = check_versions(deb, root, game)
    check_manual(root, game)
    check_play(root, game, work)
    check_screenshots(meta, game, work)
    if failures:
        print("packagecheck: %d failed" % len(failures), file=sys.stderr)
        return 1
    print("packagecheck: all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
