#!/usr/bin/env python3
"""Lighthouse's performance figures for the browser build, as bench/README.md quotes them.

    (cd bench && npm ci)          # once: the Lighthouse version bench/package.json pins
    python3 bench/lighthouse.py [--site build/web] [--runs 3] [--form-factor mobile|desktop]

Serves the site on 127.0.0.1 as scripts/serve_web.py does (gzip, application/wasm,
revalidation), runs Lighthouse `--runs` times against it with Debian's Chromium (or
CHROME_PATH), Lighthouse's own simulated throttling of its form factor, a new
browser profile each run (a first visit), and prints each run's figures and their
medians: the performance score, first contentful paint, largest contentful paint,
total blocking time, speed index, the longest main-thread task and the JavaScript
left unused. Each run's report is kept in --out (default build/lighthouse)."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import serve_web  # noqa: E402


def chromium():
    path = os.environ.get("CHROME_PATH") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not path:
        sys.exit("lighthouse: no chromium on PATH; set CHROME_PATH")
    return path


def figures(report):
    audits = report["audits"]

    def value(name):
        return audits.get(name, {}).get("numericValue")

    longest = 0.0
    for task in (audits.get("long-tasks", {}).get("details", {}) or {}).get("items", []):
        longest = max(longest, task.get("duration", 0.0))
    unused = sum(i.get("wastedBytes", 0) for i in
                 (audits.get("unused-javascript", {}).get("details", {}) or {}).get("items", []))
    blocking = [i.get("url", "") for i in
                (audits.get("render-blocking-resources", {}).get("details", {}) or {}).get("items", [])]
    return {
        "score": round(100 * (report["categories"]["performance"]["score"] or 0)),
        "fcp_ms": value("first-contentful-paint"),
        "lcp_ms": value("largest-contentful-paint"),
        "tbt_ms": value("total-blocking-time"),
        "si_ms": value("speed-index"),
        "cls": value("cumulative-layout-shift"),
        "longest_task_ms": longest,
        "unused_js_kib": unused / 1024.0,
        "render_blocking": [os.path.basename(u) for u in blocking],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--form-factor", choices=("mobile", "desktop"), default="mobile")
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "lighthouse"))
    args = parser.parse_args()
    binary = os.path.join(ROOT, "bench", "node_modules", ".bin", "lighthouse")
    if not os.path.exists(binary):
        sys.exit("lighthouse: run (cd bench && npm ci) first")
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("lighthouse: %s holds no site; run scripts/build-web" % args.site)
    os.makedirs(args.out, exist_ok=True)
    server = serve_web.make_server(args.site, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
    rows = []
    for run in range(args.runs):
        out = os.path.join(args.out, "%s-%d.json" % (args.form_factor, run + 1))
        command = [binary, url, "--only-categories=performance", "--output=json", "--output-path=" + out,
                   "--quiet", "--chrome-flags=" + " ".join(flags)]
        if args.form_factor == "desktop":
            command.append("--preset=desktop")
        subprocess.run(command, check=True, env=dict(os.environ, CHROME_PATH=chromium()))
        with open(out) as f:
            row = figures(json.load(f))
        rows.append(row)
        print("run %d: %s" % (run + 1, json.dumps(row)), flush=True)
    medians = {k: statistics.median(r[k] for r in rows) for k in rows[0] if k != "render_blocking"}
    print("median of %d (%s): %s" % (len(rows), args.form_factor, json.dumps(medians)))
    server.shutdown()


if __name__ == "__main__":
    main()
