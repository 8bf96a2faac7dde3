#!/usr/bin/env python3
"""Plays the browser build in headless Chromium and checks what a player would.

    python3 tests/web/webcheck.py --site build/web [--desktop-game PATH] [--work DIR] [CHECK...]

Each check loads the page (through a small wrapper page of this script's server,
which holds the game in a frame and posts back what the page exposes: the log,
the timings, the report, screenshots the game wrote) in a real Chromium that
renders WebGL 2 with SwiftShader. Checks:

  boot        the page reaches the main menu, with the real font, without an ERROR line
  autoplay    ?autoplay&runs=3&seed=1 finishes with no ERROR line, and a second load
              (a new browser profile) reports the same numbers; a run's screenshot is not flat
  profile     a profile saved in one load is read back after a reload, byte for byte, and
              the desktop game reads the same bytes as the same profile
  newsfeed    a bad feed address (and a feed that answers garbage) is harmless
  nowebgl     without WebGL 2 the page says so
  storage     storage refused (private mode), full, and held to a tiny quota: the
              game's "CANNOT SAVE" notice, play goes on, the session ends with status
              1, the kept profile is untouched
  download    a game file that arrives short gives a message and a retry button
  offline     after a first visit the service worker keeps the game: with the site
              unreachable, a reload boots to the main menu and keeps the profile
  samegame    the page and the desktop game (--desktop-game) compute the same game: one
              seeded autoplay session in both gives the same report and the same state on
              every frame (the first frame where they part is named), the same run records
              byte for byte; a record made in the page replays natively with status 0, and
              a native one opened in the page as a link plays as recorded
  revalidate  ETag and Last-Modified answered with 304; the manifest's description,
              maskable icon and portrait screenshots
  phone       three phones and a 3:4 tablet (touch, a simulated safe area): the screen
              filled, the layout on it clear of the safe area, taps and holds where the
              bars were, the back gesture, a phone turned mid-run
  tabs        two tabs keep one game and lose no progress

The phone and tabs checks drive Chromium over its DevTools protocol (cdp.py).

Prints one line per check and a closing "N passed, N failed" line; exit status 1 on
any failure. --measure and --measure-phone print the figures of bench/README.md instead."""

import argparse
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_web  # noqa: E402

WRAPPER = r"""<!doctype html><html><head><meta charset="utf-8"><title>webcheck</title>
<style>html,body{margin:0;height:100%;overflow:hidden}iframe{border:0;width:100%;height:100%}</style>
</head><body><iframe id="f" allow="autoplay; fullscreen"></iframe><script>
"use strict";
var q = new URLSearchParams(location.search);
var wait = q.get("wait"), limit = +q.get("timeout"), settle = +(q.get("settle") || 0);
var shots = q.getAll("shot"), files = q.getAll("file");
var f = document.getElementById("f");
var started = performance.now(), sent = false, menuAt = null;
// ?repeat=N: N loads one after the other in this browser, each to its idle menu; the timings of each.
var repeat = +(q.get("repeat") || 1), timings = [];
f.src = q.get("target");
function b64(bytes) {
  var s = "";
  for (var i = 0; i < bytes.length; i += 32768) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
  return btoa(s);
}
function flatness(bytes) {
  return createImageBitmap(new Blob([bytes], {type: "image/png"})).then(function (bitmap) {
    var c = document.createElement("canvas"); c.width = bitmap.width; c.height = bitmap.height;
    var g = c.getContext("2d"); g.drawImage(bitmap, 0, 0);
    var d = g.getImageData(0, 0, c.width, c.height).data, colours = new Set(), sum = 0, sum2 = 0, n = 0;
    for (var i = 0; i < d.length; i += 4 * 7) {
      var v = d[i] * 0.3 + d[i + 1] * 0.59 + d[i + 2] * 0.11;
      sum += v; sum2 += v * v; n++;
      if (colours.size < 5000) colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    }
    var mean = sum / n;
    return {width: c.width, height: c.height, colours: colours.size,
            stddev: Math.sqrt(Math.max(0, sum2 / n - mean * mean))};
  });
}
function send(reason) {
  if (sent) return; sent = true;
  var w = f.contentWindow, z = (w && w.zantorix) || {}, doc = f.contentDocument;
  var out = {reason: reason, report: z.report || null, status: z.status === undefined ? null : z.status,
             version: z.version || null, versionShown: doc && doc.getElementById("version") ? doc.getElementById("version").textContent : "",
             log: z.log || [], errors: z.errors || 0, timing: z.timing || {}, notices: z.notices || [],
             storageProblem: z.storageProblem || null, keptProfile: z.keptProfile || null,
             progressKept: z.progressKept === undefined ? null : z.progressKept,
             serviceWorker: !!z.serviceWorker, offlineReady: !!z.offlineReady,
             message: doc && doc.getElementById("message") ? doc.getElementById("message").textContent : "",
             retry: !!(doc && doc.querySelector("#message button")),
             coverShown: !!(doc && doc.getElementById("cover") && !doc.getElementById("cover").classList.contains("gone")),
             files: {}, shots: {}, timings: timings};
  var jobs = [];
  files.forEach(function (path) {
    var bytes = z.readFile ? z.readFile(path) : null;
    out.files[path] = bytes ? b64(bytes) : null;
  });
  shots.forEach(function (frame) {
    var bytes = z.readFile ? z.readFile("/shot-" + frame + ".png") : null;
    if (!bytes) { out.shots[frame] = null; return; }
    jobs.push(flatness(bytes).then(function (s) { s.png = b64(bytes); out.shots[frame] = s; }));
  });
  Promise.all(jobs).then(function () {
    return fetch("/__zx/result", {method: "POST", body: JSON.stringify(out)});
  });
}
setInterval(function () {
  var w = f.contentWindow, z = (w && w.zantorix) || {};
  var elapsed = performance.now() - started;
  // Finished, and the last save is in the browser's storage.
  if (wait === "finished" && z.status !== null && z.status !== undefined && !z.saving) return send("finished");
  if (wait !== "message" && z.failed) return send("failed: " + z.failed);
  if (wait === "menu" && z.timing && z.timing.menuReady !== undefined) {
    if (menuAt === null) menuAt = performance.now();
    if (performance.now() - menuAt >= settle) {
      timings.push(z.timing);
      if (timings.length < repeat) {
        menuAt = null;
        f.src = q.get("target") + "&load=" + timings.length;
        return;
      }
      return send("menu");
    }
  }
  if (wait === "offline" && z.timing && z.timing.menuReady !== undefined && z.offlineReady &&
      z.status !== null && z.status !== undefined && !z.saving) return send("offline ready");
  if (wait === "message" && z.notices && z.notices.length) {
    if (menuAt === null) menuAt = performance.now();
    if (performance.now() - menuAt >= settle) return send("message");
  }
  if (elapsed > limit) send("timeout");
}, 50);
</script></body></html>"""


class Harness:
    def __init__(self, site, work, chromium, verbose=False):
        self.site = site
        self.work = work
        self.chromium = chromium
        self.verbose = verbose
        self.result = None
        self.got = threading.Event()
        self.injections = {}
        self.truncate = {}
        self.devtools = ()  # the DevTools pipe's two ends while a load with a quota runs
        routes = {
            ("GET", "/__zx/run.html"): self.serve_wrapper,
            ("POST", "/__zx/result"): self.take_result,
            ("GET", "/"): self.serve_page,
            ("GET", "/index.html"): self.serve_page,
            ("GET", "/zantorix.data"): self.serve_game_file,
            ("GET", "/zantorix.wasm"): self.serve_game_file,
            ("GET", "/zantorix.js"): self.serve_game_file,
            ("GET", "/feed/nf_0.jpg"): self.serve_garbage_feed,
            ("GET", "/feed/nf_1.jpg"): self.serve_garbage_feed,
        }
        self.server = serve_web.make_server(site, 0, routes)
        self.unreachable = False  # the site's own files go unanswered (the wrapper still is)
        self.answered = 0  # requests for the site's files answered
        self.server.drop = self.drop
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = "http://127.0.0.1:%d" % self.port

    def drop(self, path):
        if path.startswith("/__zx/"):
            return False
        if not self.unreachable:
            self.answered += 1
        return self.unreachable

    # --- routes -------------------------------------------------------------------
    def serve_wrapper(self, handler, _body):
        handler.reply(200, WRAPPER.encode(), "text/html; charset=utf-8")

    def take_result(self, handler, body):
        try:
            self.result = json.loads(body.decode("utf-8"))
        except ValueError as e:
            self.result = {"reason": "unreadable result: %s" % e}
        handler.reply(204)
        self.got.set()

    def serve_page(self, handler, _body):
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(handler.path).query)
        with open(os.path.join(self.site, "index.html"), "rb") as f:
            page = f.read()
        for name in query.get("zxtest", []):
            script = self.injections.get(name)
            if script:
                page = page.replace(b"<head>", b"<head><script>" + script.encode() + b"</script>", 1)
        handler.reply(200, page, "text/html; charset=utf-8")

    def serve_game_file(self, handler, _body):
        path = urllib.parse.urlsplit(handler.path).path.lstrip("/")
        with open(os.path.join(self.site, path), "rb") as f:
            body = f.read()
        cut = self.truncate.get(path)
        if cut is not None:
            body = body[:cut]
        # Never kept by the browser: every load is a first visit's download, as served compressed.
        handler.send_response(200)
        handler.send_header("Content-Type", serve_web.TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if cut is None and "gzip" in handler.headers.get("Accept-Encoding", ""):
            body = handler.gzipped(os.path.join(self.site, path), body)
            handler.send_header("Content-Encoding", "gzip")
        handler.send_header("Content-Length", str(len(body)))
        handler.send_header("Cache-Control", "no-store")
        handler.end_headers()
        handler.wfile.write(body)

    def serve_garbage_feed(self, handler, _body):
        handler.reply(200, b"\xff\xd8 this is no newsfeed image" * 50, "image/jpeg")

    # --- a load -------------------------------------------------------------------
    def load(self, query, profile, wait="finished", timeout=120, shots=(), files=(), settle=0,
             window=(768, 1024), scale=1, extra_flags=(), repeat=1, quota=None):
        """Loads /?query in Chromium with the browser profile folder `profile`; what the
        wrapper posted back. With `quota` (bytes), the site's storage is held to that
        quota (Chromium's DevTools protocol over a pipe) before the page opens."""
        target = "/?" + query
        params = [("target", target), ("wait", wait), ("timeout", str(int(timeout * 1000))),
                  ("settle", str(int(settle * 1000))), ("repeat", str(repeat))]
        params += [("shot", str(s)) for s in shots] + [("file", f) for f in files]
        url = self.base + "/__zx/run.html?" + urllib.parse.urlencode(params)
        self.result = None
        self.got.clear()
        flags = [self.chromium, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--user-data-dir=" + profile, "--window-size=%d,%d" % window,
                 "--force-device-scale-factor=%g" % scale,
                 "--autoplay-policy=no-user-gesture-required", "--no-first-run", "--no-default-browser-check",
                 "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                 "--disable-backgrounding-occluded-windows", "--disable-extensions", "--mute-audio",
                 "--disable-gpu-sandbox"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        flags += list(extra_flags)
        log = open(os.path.join(self.work, "chromium.log"), "ab")
        if quota is None:
            proc = subprocess.Popen(flags + [url], stdout=log, stderr=log, stdin=subprocess.DEVNULL,
                                    start_new_session=True)
        else:
            proc = self.open_with_quota(flags, url, quota, log)
        try:
            if not self.got.wait(timeout + 30):
                return {"reason": "no answer from the page within %d s" % (timeout + 30)}
        finally:
            try:
                os.killpg(proc.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
            log.close()
            for end in self.devtools:
                end.close()
            self.devtools = ()
        if self.verbose:
            print("    load %s: %s" % (query, {k: v for k, v in self.result.items() if k in ("reason", "timing", "report", "notices")}))
        return self.result

    def open_with_quota(self, flags, url, quota, log):
        """Starts Chromium on a blank page, holds the site's storage to `quota` bytes, then
        opens `url`: DevTools commands on the pipe Chromium reads at fd 3 and answers on at 4."""
        to_chromium, commands = os.pipe()
        answers, from_chromium = os.pipe()

        def pipes():
            # Out of the way first, so neither end lands on the other's number.
            high = (os.dup(to_chromium), os.dup(from_chromium))
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        # The pipes' own descriptors close at exec; 3 and 4 stay.
        proc = subprocess.Popen(flags + ["--remote-debugging-pipe", "about:blank"], stdout=log, stderr=log,
                                stdin=subprocess.DEVNULL, start_new_session=True, close_fds=False,
                                preexec_fn=pipes)
        os.close(to_chromium)
        os.close(from_chromium)
        out = os.fdopen(commands, "wb", buffering=0)
        inp = os.fdopen(answers, "rb", buffering=0)
        self.devtools = (out, inp)

        pending = [b""]

        def ask(number, method, params, session=None):
            message = {"id": number, "method": method, "params": params}
            if session:
                message["sessionId"] = session
            out.write(json.dumps(message).encode() + b"\0")
            while True:
                while b"\0" in pending[0]:
                    text, pending[0] = pending[0].split(b"\0", 1)
                    answer = json.loads(text.decode("utf-8"))
                    if answer.get("id") == number:
                        if "error" in answer:
                            raise Failed("DevTools %s: %s" % (method, answer["error"]))
                        return answer.get("result")
                chunk = inp.read(65536)
                if not chunk:
                    raise Failed("Chromium closed its DevTools pipe (%s)" % method)
                pending[0] += chunk

        # The quota is the blank page's to set (the browser target has no storage of its own).
        pages = [t for t in ask(1, "Target.getTargets", {})["targetInfos"] if t["type"] == "page"]
        session = ask(2, "Target.attachToTarget", {"targetId": pages[0]["targetId"], "flatten": True})["sessionId"]
        ask(3, "Storage.overrideQuotaForOrigin", {"origin": self.base, "quotaSize": quota}, session)
        ask(4, "Page.navigate", {"url": url}, session)
        return proc

    def profile(self, name):
        path = os.path.join(self.work, "profile-" + name)
        shutil.rmtree(path, ignore_errors=True)
        return path


# --- the checks -----------------------------------------------------------------------
class Failed(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failed(what)


def error_lines(result):
    return [line for line in result.get("log", []) if line.startswith("ERROR: ")]


def check_boot(h, args):
    r = h.load("frames=400&report", h.profile("boot"), wait="finished", timeout=90)
    expect(r.get("reason") == "finished", "the page did not finish 400 frames: %s" % r.get("reason"))
    expect(r.get("status") == 0, "the game ended with status %s" % r.get("status"))
    report = r.get("report") or {}
    expect(report.get("menu_ready_s") is not None, "the main menu was not reached in 400 frames")
    expect(not error_lines(r), "ERROR lines: %s" % error_lines(r)[:3])
    expect(not any("font DejaVu Sans Bold was not found" in line for line in r["log"]),
           "the page fell back to the block font")
    expect(any("WebGL 2.0" in line for line in r["log"]), "no WebGL 2 context in the log")
    expect(not r.get("coverShown"), "the loading cover is still up")
    # The loading screen says which version this is: the desktop game's, from the one setting.
    version = r.get("version")
    expect(version and r.get("versionShown") == "version " + version,
           "the page shows %r for version %r" % (r.get("versionShown"), version))
    if args.desktop_game:
        told = subprocess.run([args.desktop_game, "--version"], stdout=subprocess.PIPE, text=True).stdout.strip()
        expect(told == "zantorix " + version, "the page is version %s, the desktop game says %r" % (version, told))


SAME_KEYS = ("frames", "runs_finished", "money", "levels", "target_level", "best_score", "stats", "log")


def check_autoplay(h, args):
    query = "autoplay&runs=%d&seed=%d&clock=%s&report&fast&screenshot=1500" % (
        SAME_SESSION["runs"], SAME_SESSION["seed"], SAME_SESSION["clock"])
    first = h.load(query, h.profile("autoplay-1"), timeout=400, shots=[1500])
    expect(first.get("reason") == "finished", "the first load did not finish: %s" % first.get("reason"))
    report = first.get("report") or {}
    expect(report.get("runs_finished") == 3, "runs finished: %s" % report.get("runs_finished"))
    expect(not error_lines(first), "ERROR lines: %s" % error_lines(first)[:3])
    expect((report.get("log") or {}).get("errors") == 0, "the report counts errors")
    shot = first["shots"].get("1500")
    expect(shot is not None, "no screenshot of frame 1500")
    with open(os.path.join(h.work, "run-frame-1500.png"), "wb") as f:
        f.write(base64.b64decode(shot["png"]))
    expect(shot["width"] == 768 and shot["height"] == 1024, "screenshot size %dx%d" % (shot["width"], shot["height"]))
    expect(shot["colours"] >= 50 and shot["stddev"] >= 8,
           "the run's screenshot is flat (%d colours, deviation %.1f)" % (shot["colours"], shot["stddev"]))
    second = h.load(query, h.profile("autoplay-2"), timeout=400)
    expect(second.get("reason") == "finished", "the second load did not finish: %s" % second.get("reason"))
    differ = [k for k in SAME_KEYS if report.get(k) != (second.get("report") or {}).get(k)]
    expect(not differ, "the second load reports other numbers for %s: %s against %s" % (
        differ, [report.get(k) for k in differ], [second["report"].get(k) for k in differ]))
    if args.desktop_game:
        # The page drawn with WebGL plays what the desktop game plays without a picture.
        out = os.path.join(tempfile.mkdtemp(dir=h.work), "report.json")
        s = SAME_SESSION
        subprocess.run([args.desktop_game, "--headless", "--autoplay", "--runs", str(s["runs"]), "--seed",
                        str(s["seed"]), "--clock-start", s["clock"], "--save-dir", os.path.dirname(out),
                        "--report", out], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy"), timeout=600)
        with open(out) as f:
            desktop = json.load(f)
        expect(game_part(desktop) == game_part(report), "the drawn page and the desktop game report "
               "different games: browser %s, desktop %s" % (game_part(report).decode(), game_part(desktop).decode()))


def check_profile(h, args):
    profile = h.profile("keep")
    first = h.load("autoplay&runs=1&seed=5&report&fast", profile, timeout=300, files=["/saves/profiles.dat"])
    expect(first.get("reason") == "finished", "the first load did not finish: %s" % first.get("reason"))
    saved = first["files"].get("/saves/profiles.dat")
    expect(saved, "no profiles.dat after a finished run")
    saved = base64.b64decode(saved)
    expect(first["report"]["money"] > 0 or first["report"]["stats"]["games_played"] >= 1,
           "the run left nothing to keep")
    second = h.load("frames=30&report", profile, timeout=90)
    expect(second.get("reason") == "finished", "the reload did not finish: %s" % second.get("reason"))
    kept = bytes(second.get("keptProfile") or [])
    expect(kept == saved, "the reload read %d bytes, not the %d saved" % (len(kept), len(saved)))
    expect(second["report"]["money"] == first["report"]["money"],
           "money after the reload %s, saved %s" % (second["report"]["money"], first["report"]["money"]))
    expect(second["report"]["stats"] == first["report"]["stats"], "the statistics changed on the reload")
    if args.desktop_game:
        # The same bytes are the same profile to the desktop game.
        save_dir = tempfile.mkdtemp(dir=h.work)
        with open(os.path.join(save_dir, "profiles.dat"), "wb") as f:
            f.write(saved)
        report_path = os.path.join(save_dir, "report.json")
        env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
        subprocess.run([args.desktop_game, "--headless", "--frames", "5", "--save-dir", save_dir,
                        "--report", report_path], check=True, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=300)
        with open(report_path) as f:
            desktop = json.load(f)
        expect(desktop["money"] == first["report"]["money"] and desktop["stats"] == first["report"]["stats"],
               "the desktop game reads the page's profile as money %s %s, not %s %s" % (
                   desktop["money"], desktop["stats"], first["report"]["money"], first["report"]["stats"]))


def check_newsfeed(h, args):
    profile = h.profile("feed")
    # The feed downloads from the second start on: one start to count, then the bad addresses:
    # nothing there, an answer that is no newsfeed image, and another site (ignored by the page).
    cases = (("frames=300&report", None),
             ("frames=300&report&newsfeed=/no/such/feed", "NF: Error"),
             ("frames=300&report&newsfeed=/feed", "clNewsfeed::"),
             ("frames=300&report&newsfeed=http://localhost:1/feed", "the newsfeed is off"))
    for query, line in cases:
        r = h.load(query, profile, timeout=120)
        expect(r.get("reason") == "finished" and r.get("status") == 0,
               "%s: the page did not finish cleanly (%s, status %s)" % (query, r.get("reason"), r.get("status")))
        expect(not error_lines(r), "%s: ERROR lines %s" % (query, error_lines(r)[:3]))
        expect(r["report"].get("menu_ready_s") is not None, "%s: no main menu" % query)
        if line:
            expect(any(line in entry for entry in r["log"]), "%s: no line with %r in the log" % (query, line))


def check_nowebgl(h, args):
    r = h.load("frames=30", h.profile("nowebgl"), wait="message", timeout=30,
               extra_flags=["--disable-webgl2"])
    expect("WebGL 2" in r.get("message", ""), "no WebGL 2 message: %r" % r.get("message"))
    expect(r.get("coverShown"), "the message is not on screen")


def check_storage(h, args):
    h.injections["refuse"] = (
        "Object.defineProperty(window,'indexedDB',{configurable:true,get:function(){"
        "throw new DOMException('The user denied permission to access the database.','SecurityError');}});")
    h.injections["full"] = (
        "IDBObjectStore.prototype.put=function(){throw new DOMException('The quota has been exceeded.',"
        "'QuotaExceededError');};")

    def cannot_save(r, what):
        # The game's own notice, as on the desktop; never a claim that the progress is kept.
        expect(any(n.startswith("CANNOT SAVE") for n in r.get("notices", [])),
               "%s: no CANNOT SAVE notice (%s)" % (what, r.get("notices")))
        expect(r.get("status") == 1, "%s: the page ended with status %s, not 1 (progress not kept)"
               % (what, r.get("status")))
        expect(any("ERROR: clProfiles::mSaveData -> Exception: the browser did not keep" in line
                   for line in r.get("log", [])), "%s: the refused save is no ERROR line" % what)
        expect((r.get("report") or {}).get("log", {}).get("errors", 0) >= 1,
               "%s: the report counts no error" % what)
        expect(r.get("progressKept") is False, "%s: the page holds the progress for kept" % what)

    r = h.load("zxtest=refuse&autoplay&runs=1&seed=2&report&fast", h.profile("refused"), timeout=300)
    expect(r.get("reason") == "finished", "refused storage: the run did not finish (%s)" % r.get("reason"))
    expect(r["report"]["runs_finished"] == 1, "refused storage: no run finished")
    expect(any("keep your progress" in n for n in r.get("notices", [])), "refused storage: no message (%s)" % r.get("notices"))
    cannot_save(r, "refused storage")

    profile = h.profile("full")
    # No service worker here: it would answer the next loads with the page it kept, without
    # the script this check puts into the served page.
    first = h.load("nosw&autoplay&runs=1&seed=4&report&fast", profile, timeout=300, files=["/saves/profiles.dat"])
    expect(first.get("reason") == "finished", "the first load did not finish")
    expect(first.get("status") == 0 and not any(n.startswith("CANNOT SAVE") for n in first.get("notices", [])),
           "a load whose saves were kept says they were not (%s)" % first.get("notices"))
    expect(first.get("progressKept") is True, "a load whose saves were kept: the page holds them for lost")
    saved = base64.b64decode(first["files"]["/saves/profiles.dat"])
    # Two runs: the browser answers a write after the game has gone on, and the
    # first run's refused save must reach the player while the second one plays.
    full = h.load("nosw&zxtest=full&autoplay&runs=2&seed=6&report&fast", profile, timeout=300)
    expect(full.get("reason") == "finished" and full["report"]["runs_finished"] == 2, "full storage: the runs did not finish")
    cannot_save(full, "full storage")
    after = h.load("nosw&frames=30&report", profile, timeout=90)
    expect(bytes(after.get("keptProfile") or []) == saved, "full storage: the kept profile changed")

    # A real quota: Chromium holds the site's storage to a few bytes. The first start's
    # save is refused, which the main menu says.
    tiny = h.load("frames=400&report&nosw", h.profile("quota"), timeout=120, quota=64)
    expect(tiny.get("reason") == "finished", "a tiny quota: the run did not finish (%s)" % tiny.get("reason"))
    cannot_save(tiny, "a tiny quota")


def check_download(h, args):
    size = os.path.getsize(os.path.join(h.site, "zantorix.data"))
    h.truncate["zantorix.data"] = size // 2
    try:
        r = h.load("frames=30", h.profile("short"), wait="message", timeout=60)
    finally:
        h.truncate.clear()
    expect("did not arrive whole" in r.get("message", ""), "no message for a short download: %r" % r.get("message"))
    expect(r.get("retry"), "no retry button")


def check_offline(h, args):
    profile = h.profile("offline")
    # A first visit with the service worker: a short session that saves, kept whole.
    first = h.load("autoplay&runs=1&seed=3&report&fast", profile, wait="offline", timeout=300,
                   files=["/saves/profiles.dat"])
    expect(first.get("reason") == "offline ready", "the first visit did not get ready for offline play: %s"
           % first.get("reason"))
    saved = base64.b64decode(first["files"]["/saves/profiles.dat"] or "")
    expect(saved, "the first visit saved no profile")
    h.unreachable = True
    try:
        again = h.load("frames=300&report", profile, timeout=120)
    finally:
        h.unreachable = False
    expect(again.get("reason") == "finished" and again.get("status") == 0,
           "offline, the page did not play: %s (%s)" % (again.get("reason"), again.get("message")))
    expect(again.get("serviceWorker"), "offline, the service worker did not answer")
    expect((again.get("report") or {}).get("menu_ready_s") is not None, "offline, no main menu")
    expect(bytes(again.get("keptProfile") or []) == saved, "offline, the profile is not the one saved")
    expect(not error_lines(again), "offline: ERROR lines %s" % error_lines(again)[:3])


def check_revalidate(h, args):
    """Every file the host serves carries an ETag and a Last-Modified time; asked again
    with either, an unchanged file comes back as 304 with no body."""
    import urllib.request
    import urllib.error

    def get(path, headers=None):
        request = urllib.request.Request(h.base + path, headers=dict(headers or {}, **{"Accept-Encoding": "gzip"}))
        try:
            with urllib.request.urlopen(request, timeout=10) as response:
                status, got, body = response.status, response.headers, response.read()
        except urllib.error.HTTPError as e:
            status, got, body = e.code, e.headers, e.read()
        if body and got.get("Content-Encoding") == "gzip":
            body = serve_web.gzip.decompress(body)
        return status, got, body

    for path in ("/manifest.webmanifest", "/sw.js", "/zantorix-page.js", "/icons/icon-maskable-512.png"):
        status, headers, body = get(path)
        expect(status == 200 and body, "%s: %s" % (path, status))
        tag, modified = headers.get("ETag"), headers.get("Last-Modified")
        expect(tag and modified, "%s: no ETag or Last-Modified (%s, %s)" % (path, tag, modified))
        for validator in ({"If-None-Match": tag}, {"If-Modified-Since": modified}, {"If-None-Match": "\"other\", " + tag}):
            status, again, body = get(path, validator)
            expect(status == 304 and not body, "%s with %s: %s and %d bytes, not 304 without a body" % (
                path, validator, status, len(body)))
            expect(again.get("ETag") == tag, "%s: the 304 does not carry the tag" % path)
        status, _, body = get(path, {"If-None-Match": '"not-this-one"'})
        expect(status == 200 and body, "%s: another tag did not bring the file (%s)" % (path, status))
        status, _, body = get(path, {"If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT"})
        expect(status == 200 and body, "%s: an older copy did not bring the file (%s)" % (path, status))
    manifest = json.loads(get("/manifest.webmanifest")[2])
    expect(manifest.get("description"), "the manifest has no description")
    expect(any("maskable" in i.get("purpose", "") for i in manifest.get("icons", [])), "no maskable icon")
    shots = manifest.get("screenshots") or []
    expect(shots, "the manifest has no screenshots")
    for shot in shots + manifest["icons"]:
        status, _, png = get("/" + shot["src"])
        expect(status == 200 and png[:8] == b"\x89PNG\r\n\x1a\n", "%s: no PNG (%s)" % (shot["src"], status))
        width, height = int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")
        expect("%dx%d" % (width, height) == shot["sizes"], "%s is %dx%d, not %s" % (shot["src"], width, height, shot["sizes"]))
    expect(all(int(s["sizes"].split("x")[1]) > int(s["sizes"].split("x")[0]) for s in shots), "a screenshot is not portrait")


# --- phones ---------------------------------------------------------------------------
# The screens the game must fill: three portrait phones (device pixel ratio 3, touch)
# with a notch and a home bar, and a 3:4 tablet with a status bar, as CSS pixels:
# (name, width, height, pixel ratio, safe area top, right, bottom, left).
PHONES = (("phone 360 x 800", 360, 800, 3, 44, 0, 30, 0),
          ("phone 390 x 844", 390, 844, 3, 47, 0, 34, 0),
          ("phone 412 x 915", 412, 915, 3, 40, 0, 28, 0),
          ("tablet 768 x 1024", 768, 1024, 2, 24, 0, 20, 0))


def png_pixels(data):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG."""
    import struct
    import zlib
    pos, chunks, width, height, kind = 8, [], 0, 0, 2
    while pos < len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise ValueError("PNG of depth %d, colour type %d" % (depth, kind))
        elif name == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    step = 3 if kind == 2 else 4
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p_ = a + b - c
                pa, pb, pc = abs(p_ - a), abs(p_ - b), abs(p_ - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return width, height, rows


class Phone:
    """One page of the game in a phone's shape, and what the checks ask of it."""

    def __init__(self, browser, base, device, page=None):
        self.name, self.w, self.h, self.scale = device[:4]
        self.insets = device[4:]
        # One tab goes from screen to screen: a new tab beside the old would find the game
        # open elsewhere until the old one is gone.
        self.page = page or browser.new_page()
        self.page.emulate_phone(self.w, self.h, self.scale)
        self.simulated = self.page.safe_area(*self.insets)
        self.base = base

    def load(self, query="nosw"):
        self.page.goto(self.base + "/?" + query)
        self.page.wait_for("window.zantorix && zantorix.timing.menuReady !== undefined", 90)
        return self.layout()

    def layout(self):
        return self.page.evaluate("zantorix.layout()")

    def wait(self, what, test, timeout=20):
        deadline = time.time() + timeout
        while True:
            layout = self.layout()
            if layout and test(layout):
                return layout
            if time.time() > deadline:
                brief = {k: layout.get(k) for k in ("screen", "menu", "popups", "craft", "craftInput")} if layout else None
                raise Failed("%s: %s did not happen within %d s (%s; controls %s)" % (
                    self.name, what, timeout, brief,
                    [(c["name"], [round(v) for v in c["rect"]], c["answers"]) for c in (layout or {}).get("controls", [])][:12]))
            time.sleep(0.05)

    def settled(self, what, timeout=10):
        """The layout once nothing slides any more (springs overshoot on their way in)."""
        deadline, last = time.time() + timeout, None
        while True:
            layout = self.layout()
            shape = [p["rect"] for p in layout["panels"]] + [c["rect"] for c in layout["controls"]]
            if shape == last:
                return layout
            if time.time() > deadline:
                raise Failed("%s: %s never came to rest" % (self.name, what))
            last = shape
            time.sleep(0.25)

    # The picture's place in the page: 768 wide, as tall as the game says.
    def picture(self, layout):
        vw, vh = layout["screen"]
        k = min(self.w / vw, self.h / vh)
        return k, (self.w - vw * k) / 2, (self.h - vh * k) / 2

    def css(self, layout, vx, vy):
        k, bx, by = self.picture(layout)
        return bx + vx * k, by + (layout["screen"][1] - vy) * k

    def control(self, layout, name):
        found = [c for c in layout["controls"] if c["name"] == name]
        expect(found, "%s: no %s on the screen (%s)" % (self.name, name, [c["name"] for c in layout["controls"]]))
        return found[0]

    def tap_control(self, layout, name):
        """A tap shorter than a frame (both events at once) in the middle of a button."""
        c = self.control(layout, name)
        expect(c["answers"], "%s: %s is covered" % (self.name, name))
        x0, y0, x1, y1 = c["rect"]
        self.page.tap(*self.css(layout, (x0 + x1) / 2, (y0 + y1) / 2))

    @staticmethod
    def shown(layout, items):
        """The items whose rectangle reaches onto the screen (a menu hidden off it does not)."""
        vw, vh = layout["screen"]
        return [i for i in items if i["rect"][2] > 0 and i["rect"][0] < vw and i["rect"][3] > 0 and i["rect"][1] < vh]

    def expect_clear(self, layout, rect, what):
        """`rect` (virtual pixels) wholly on the screen and clear of the safe area."""
        vw, vh = layout["screen"]
        top, bottom, left, right = layout["safe"]
        x0, y0, x1, y1 = rect
        expect(x0 >= left - 0.5 and x1 <= vw - right + 0.5 and y0 >= bottom - 0.5 and y1 <= vh - top + 0.5,
               "%s: %s %s is not wholly on the %dx%d screen clear of the safe area %s" % (
                   self.name, what, [round(v) for v in rect], vw, vh, layout["safe"]))

    def expect_filled(self, what, within=3.0):
        """The first and last rows of what the page shows are the game's, not black bars
        (within a fade's time: a screen change fades through black)."""
        deadline = time.time() + within
        while True:
            shot = base64.b64decode(self.page.send("Page.captureScreenshot", {
                "format": "png", "clip": {"x": 0, "y": 0, "width": self.w, "height": self.h,
                                          "scale": 0.25 / self.scale}})["data"])
            width, height, rows = png_pixels(shot)
            dark = []
            for label, row in (("top", rows[0]), ("bottom", rows[-1])):
                bright = sum(sum(p) for p in row) / (3.0 * len(row))
                if bright <= 24:
                    dark.append("the %s row is black (mean %.0f)" % (label, bright))
            if not dark:
                return shot
            if time.time() > deadline:
                raise Failed("%s, %s: %s" % (self.name, what, ", ".join(dark)))
            time.sleep(0.1)


def check_phone(h, args):
    """Phones and a tablet: the picture fills the screen; the main menu, a popup and the
    run's interface lie wholly on it, clear of the notch and the home bar; a one-frame tap
    presses PLAY; a tap where the 3:4 picture's bar used to be launches the craft; a hold
    near the bottom edge sinks it; the back gesture closes a screen without leaving the
    page, and no button leaves a black page."""
    import cdp
    with cdp.Browser(args.chromium, h.profile("phones"), log=open(os.path.join(h.work, "chromium.log"), "ab")) as browser:
        tab = browser.new_page()
        for device in PHONES:
            phone = Phone(browser, h.base, device, tab)
            expect(phone.simulated, "this Chromium cannot simulate a safe area")
            menu = phone.load()
            want = max(1024, min(1792, round(768 * phone.h / phone.w)))
            expect(menu["screen"] == [768, want], "%s: the virtual screen is %s, not 768 x %d" % (phone.name, menu["screen"], want))
            k = phone.picture(menu)[0]
            expect(abs(menu["safe"][0] - device[4] / k) < 1.0 and abs(menu["safe"][1] - device[6] / k) < 1.0,
                   "%s: the game's safe area %s is not the page's %s" % (phone.name, menu["safe"], device[4:]))
            phone.expect_filled("main menu")
            for name in ("BtnPlay", "BtnSound", "BtnSettings"):
                phone.expect_clear(menu, phone.control(menu, name)["rect"], name)
            for panel in phone.shown(menu, menu["panels"]):
                phone.expect_clear(menu, panel["rect"], panel["name"])

            # A popup: the options' tutorial reset asks for an OK.
            phone.tap_control(menu, "BtnSettings")
            options = phone.wait("the options", lambda l: l["menu"] == 1 and any(c["name"] == "BtnTutorial" and c["answers"] for c in l["controls"]))
            phone.tap_control(options, "BtnTutorial")
            popup = phone.wait("the tutorial popup", lambda l: l["popups"] == 1 and any(c["name"] == "ButtonA" and c["answers"] for c in l["controls"]))
            phone.expect_filled("a popup")
            popup = phone.settled("the popup")
            phone.expect_clear(popup, phone.control(popup, "ButtonA")["rect"], "the popup's OK button")
            for panel in phone.shown(popup, popup["panels"]):
                phone.expect_clear(popup, panel["rect"], "the popup's " + panel["name"])
            phone.tap_control(popup, "ButtonA")
            phone.wait("the popup to close", lambda l: l["popups"] == 0)
            # The browser's back gesture is the options' BACK, and the page stays.
            phone.page.evaluate("history.back()")
            phone.wait("the options to close on the back gesture", lambda l: l["menu"] == 0 and any(c["name"] == "BtnPlay" and c["answers"] for c in l["controls"]))
            expect(phone.page.evaluate("location.search").startswith("?nosw"), "%s: the back gesture left the page" % phone.name)
            phone.expect_filled("back on the main menu")

            # PLAY with a tap that lands and lifts within one frame.
            phone.tap_control(phone.layout(), "BtnPlay")
            launch = phone.wait("the launch screen", lambda l: l["meter"] == 0 and l["engine"] == 2 and any(c["name"] == "TapArea" and c["answers"] for c in l["controls"]), 30)
            phone.expect_filled("the launch screen")
            launch = phone.settled("the launch screen")
            for panel in phone.shown(launch, launch["panels"]):
                phone.expect_clear(launch, panel["rect"], "the launch screen's " + panel["name"])
            for name in ("BtnShop", "BtnMap", "BtnOptions", "Tab0", "Tab3"):
                phone.expect_clear(launch, phone.control(launch, name)["rect"], name)
            # Where the 3:4 picture's top bar was (below the game's own top bar), a tap launches.
            bar = (phone.h - phone.w * 4 / 3) / 2
            if bar > 40:
                phone.page.tap(phone.w / 2, bar - 20)
            else:
                phone.tap_control(launch, "TapArea")
            phone.wait("the launch", lambda l: l["craft"] == 2, 10)
            # A finger held down where the bottom bar was, dragged sideways: the craft sinks.
            start = phone.layout()["craftHeight"]
            x, y = phone.w * 0.3, phone.h - max(bar / 2, 10)
            phone.page.touch("touchStart", [(x, y)])
            try:
                held = phone.wait("the held finger", lambda l: l["craftInput"], 5)
                for i in range(10):
                    time.sleep(0.05)
                    phone.page.touch("touchMove", [(x + 8 * i, y)])
                sunk = phone.wait("the craft to sink", lambda l: l["craftHeight"] < start - 0.5, 5)
            finally:
                phone.page.touch("touchEnd", [])
            run = phone.layout()
            phone.expect_filled("a run")
            for panel in phone.shown(run, run["panels"]):
                phone.expect_clear(run, panel["rect"], "the run's " + panel["name"])
            # Escape asks nothing in a page: no question over the run, the page plays on.
            phone.page.send("Input.dispatchKeyEvent", {"type": "keyDown", "key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27})
            phone.page.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27})
            time.sleep(0.5)
            expect(phone.layout()["popups"] == 0, "%s: Escape opened a question in the page" % phone.name)
            phone.expect_filled("after Escape")
            if device is PHONES[1]:
                check_turns(phone)
            errors = phone.page.evaluate("zantorix.log.filter(function (l) { return l.indexOf('ERROR: ') === 0; })")
            expect(not errors, "%s: ERROR lines %s" % (phone.name, errors[:3]))


def check_turns(phone):
    """Mid-run: a pinch, a double tap and a long press do nothing to the page (no zoom,
    no selection, no menu); the phone turned to landscape shows the 3:4 picture between
    bars and back in portrait fills the screen again, the run going on throughout."""
    page = phone.page
    page.evaluate("window.__menus = 0; addEventListener('contextmenu', function () { window.__menus++; }, true)")
    mid = (phone.w / 2, phone.h / 2)
    page.touch("touchStart", [(mid[0] - 20, mid[1]), (mid[0] + 20, mid[1])])
    for step in range(1, 8):
        time.sleep(0.03)
        page.touch("touchMove", [(mid[0] - 20 - 15 * step, mid[1]), (mid[0] + 20 + 15 * step, mid[1])])
    page.touch("touchEnd", [])
    for _ in range(2):
        page.tap(*mid)
        time.sleep(0.08)
    page.tap(mid[0], mid[1], hold=1.0)
    state = page.evaluate("JSON.stringify([visualViewport.scale, String(getSelection()), window.__menus, scrollX, scrollY])")
    expect(json.loads(state) == [1, "", 0, 0, 0], "%s: the page zoomed, selected, scrolled or opened a menu: %s" % (phone.name, state))
    craft = phone.layout()["craft"]
    expect(craft in (2, 3, 4), "%s: the craft is not in the air (%s)" % (phone.name, craft))
    # Landscape: the virtual screen goes back to 3:4, between bars; the run goes on.
    page.emulate_phone(phone.h, phone.w, phone.scale)
    turned = phone.wait("the landscape layout", lambda l: l["screen"] == [768, 1024])
    expect(turned["craft"] == craft or turned["craft"] in (2, 3, 4, 333), "%s: the run stopped on turning" % phone.name)
    for panel in phone.shown(turned, turned["panels"]):
        phone.expect_clear(turned, panel["rect"], "turned, the " + panel["name"])
    page.emulate_phone(phone.w, phone.h, phone.scale)
    back = phone.wait("the portrait layout again", lambda l: l["screen"][1] > 1024)
    for panel in phone.shown(back, back["panels"]):
        phone.expect_clear(back, panel["rect"], "turned back, the " + panel["name"])
    phone.expect_filled("turned back to portrait")


def check_tabs(h, args):
    """Two tabs of one browser: the second says the game is open elsewhere; "Play here"
    makes the first save and stop; the second starts with the first's last save, and
    nothing the first does afterwards reaches the saves."""
    import cdp
    with cdp.Browser(args.chromium, h.profile("tabs"), log=open(os.path.join(h.work, "chromium.log"), "ab")) as browser:
        first = Phone(browser, h.base, PHONES[1])
        menu = first.load()
        sound = "Array.prototype.slice.call(zantorix.readFile('/saves/sound.dat') || [])"
        before = first.page.evaluate(sound)
        first.tap_control(menu, "BtnSound")
        first.page.wait_for("(%s).join() !== '%s' && !zantorix.saving" % (sound, ",".join(map(str, before))), 10)
        muted = first.page.evaluate(sound)

        second = Phone(browser, h.base, PHONES[1])
        second.page.goto(h.base + "/?nosw")
        second.page.wait_for("window.zantorix && zantorix.openElsewhere && !!document.querySelector('#message button')", 30)
        expect(not second.page.evaluate("!!(window.Module && Module.calledRun)"), "the second tab started a game beside the first")
        second.page.evaluate("document.querySelector('#message button').click()")
        second.page.wait_for("zantorix.timing.menuReady !== undefined", 90)
        expect(first.page.evaluate("zantorix.stopped"), "the first tab did not stop")
        expect("another tab" in first.page.evaluate("document.getElementById('message').textContent"),
               "the first tab does not say where the game went")
        expect(second.page.evaluate(sound) == muted, "the second tab did not start from the first's last save")

        # The second plays on and saves; the first, stopped, tries to save as a page that
        # is hidden would: nothing of it reaches the browser's storage.
        second.tap_control(second.layout(), "BtnSound")
        second.page.wait_for("(%s).join() !== '%s' && !zantorix.saving" % (sound, ",".join(map(str, muted))), 10)
        unmuted = second.page.evaluate(sound)
        first.page.evaluate("Module._zx_web_page_hidden(); window.dispatchEvent(new Event('pagehide'))")
        time.sleep(1)
        first.page.close()
        second.load()
        expect(second.page.evaluate(sound) == unmuted, "the stopped tab overwrote the saves: %s, not %s" % (
            second.page.evaluate(sound), unmuted))


def first_visit_bytes(site):
    """What a first visit fetches, as served (gzip where the server compresses), by file."""
    sizes = {}
    for root, _dirs, names in os.walk(site):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                body = f.read()
            if os.path.splitext(name)[1] in serve_web.COMPRESSED:
                body = serve_web.gzip.compress(body, compresslevel=9, mtime=0)
            sizes[os.path.relpath(path, site)] = len(body)
    return sizes


def median(values):
    values = sorted(values)
    return values[len(values) // 2] if values else None


def measure(h, args):
    """The figures of bench/README.md: download size, the times to the first paint, the
    first frame and the interactive menu (real-time loads), and a busy run's frame cost."""
    sizes = first_visit_bytes(h.site)
    print("download, compressed: %.2f MB in all (%s)" % (sum(sizes.values()) / 1e6, ", ".join(
        "%s %.0f KB" % (k, v / 1e3) for k, v in sorted(sizes.items(), key=lambda kv: -kv[1]))))
    # One browser, a warm server (each file compressed once), the game's files never cached and
    # no service worker: each load is a first visit's; the first load, which also starts the
    # browser's GPU process, is left out.
    r = h.load("nosw", h.profile("time"), wait="menu", timeout=60 * (args.loads + 1), repeat=args.loads + 1)
    loads = (r.get("timings") or [])[1:]
    for key in ("firstPaint", "webgl", "downloaded", "runtimeReady", "firstFrame", "menuReady"):
        values = [t[key] for t in loads if key in t]
        print("%-12s median %s ms (%s)" % (key, median(values), ", ".join(str(v) for v in values)))
    busy = h.load("autoplay&runs=%d&seed=1&report&fast" % args.busy_runs, h.profile("busy"), timeout=600)
    rep = busy.get("report") or {}
    print("busy run in the page (%d runs, seed 1): %s frames, frame median %s ms, p99 %s ms, %s fps" % (
        args.busy_runs, rep.get("frames"), rep.get("frame_ms", {}).get("median"),
        rep.get("frame_ms", {}).get("p99"), rep.get("sim_fps")))
    if args.desktop_game:
        out = os.path.join(h.work, "native.json")
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        subprocess.run([args.desktop_game, "--offscreen", "--autoplay", "--runs", str(args.busy_runs),
                        "--seed", "1", "--save-dir", tempfile.mkdtemp(dir=h.work), "--report", out],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900, check=True)
        with open(out) as f:
            rep = json.load(f)
        print("busy run, native offscreen (%d runs, seed 1): %s frames, frame median %s ms, p99 %s ms, %s fps" % (
            args.busy_runs, rep.get("frames"), rep["frame_ms"]["median"], rep["frame_ms"]["p99"], rep["sim_fps"]))


# The same session on both builds: seeded, its calendar pinned, every frame traced.
SAME_SESSION = {"runs": 3, "seed": 1, "clock": "2026-01-01T12:00:00"}


def game_part(report):
    """The report's numbers of the game, as bytes to compare (what measures the machine left out)."""
    return json.dumps({k: (report or {}).get(k) for k in SAME_KEYS + ("runs_finished", "target_level", "replay")},
                      sort_keys=True).encode()


def first_parting(native_lines, page_lines):
    """Where two traces part: the frame and each field that differs, or None."""
    for a, b in zip(native_lines, page_lines):
        if a != b:
            x = dict(w.split("=", 1) for w in a.split())
            y = dict(w.split("=", 1) for w in b.split())
            fields = ["%s %s (desktop) / %s (browser)" % (k, x.get(k), y.get(k))
                      for k in x if x.get(k) != y.get(k)]
            return "frame %s: %s" % (x.get("frame"), ", ".join(fields))
    if len(native_lines) != len(page_lines):
        return "the desktop traced %d frames, the browser %d" % (len(native_lines), len(page_lines))
    return None


def replay_link(record):
    """The page's address fragment that carries `record` (raw DEFLATE, base64url)."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(record) + packer.flush()
    return "#replay=" + base64.urlsafe_b64encode(packed).decode().rstrip("=")


def check_samegame(h, args):
    expect(args.desktop_game, "this check needs --desktop-game")
    env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    work = tempfile.mkdtemp(dir=h.work)
    native = os.path.join(work, "native")
    s = SAME_SESSION
    subprocess.run([args.desktop_game, "--headless", "--autoplay", "--runs", str(s["runs"]), "--seed",
                    str(s["seed"]), "--clock-start", s["clock"], "--save-dir", native,
                    "--records", os.path.join(native, "records"), "--report", os.path.join(native, "report.json"),
                    "--trace", os.path.join(native, "trace.txt")],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    with open(os.path.join(native, "report.json")) as f:
        native_report = json.load(f)
    with open(os.path.join(native, "trace.txt")) as f:
        native_trace = f.read().splitlines()
    kept = ["/saves/last-%d.zxr" % i for i in range(1, s["runs"] + 1)]
    page = h.load("headless&autoplay&runs=%d&seed=%d&clock=%s&report&fast&trace" % (s["runs"], s["seed"], s["clock"]),
                  h.profile("samegame"), timeout=300, files=["/trace.txt"] + kept)
    expect(page.get("reason") == "finished" and page.get("status") == 0,
           "the page did not finish its session: %s (status %s)" % (page.get("reason"), page.get("status")))
    page_trace = base64.b64decode(page["files"].get("/trace.txt") or "").decode().splitlines()
    parting = first_parting(native_trace, page_trace)
    expect(parting is None, "the desktop and the browser builds part at " + str(parting))
    expect(game_part(native_report) == game_part(page.get("report")),
           "the reports differ: desktop %s, browser %s" % (game_part(native_report).decode(),
                                                           game_part(page.get("report")).decode()))
    # The runs' records are the same bytes, and each build plays the other's.
    for run in range(1, s["runs"] + 1):
        made = base64.b64decode(page["files"].get("/saves/last-%d.zxr" % run) or "")
        with open(os.path.join(native, "records", "run-%04d.zxr" % run), "rb") as f:
            expect(made == f.read(), "run %d's record differs between the builds" % run)
    from_page = os.path.join(work, "from-page.zxr")
    with open(from_page, "wb") as f:
        f.write(base64.b64decode(page["files"]["/saves/last-%d.zxr" % s["runs"]]))
    played = subprocess.run([args.desktop_game, "--headless", "--replay", from_page, "--save-dir", native],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
    expect(played.returncode == 0, "the desktop replays the page's record with status %d: %s" % (
        played.returncode, played.stdout.decode(errors="replace")[-400:]))
    with open(os.path.join(native, "records", "run-0002.zxr"), "rb") as f:
        link = replay_link(f.read())
    opened = h.load("headless&check&report&fast" + link, h.profile("link"), timeout=300)
    expect(opened.get("reason") == "finished" and opened.get("status") == 0,
           "the page plays a native record from its link with status %s (%s): %s" % (
               opened.get("status"), opened.get("reason"), [l for l in opened.get("log", []) if "replay" in l][-3:]))
    expect(((opened.get("report") or {}).get("replay") or {}).get("same") is True,
           "the page's report does not say the link's run played as recorded: %s" % (opened.get("report") or {}).get("replay"))


LONG_TASKS = """window.__zxLongTasks = [];
try {
  new PerformanceObserver(function (list) {
    list.getEntries().forEach(function (e) { window.__zxLongTasks.push([Math.round(e.startTime), Math.round(e.duration)]); });
  }).observe({type: "longtask", buffered: true});
} catch (e) {}"""
LLVMPIPE = ["--use-angle=gl-egl", "--ozone-platform=headless", "--ignore-gpu-blocklist"]


def measure_phone(h, args):
    """The figures of bench/README.md's section on phones: the start of a first visit (no
    service worker, nothing cached), of a first visit on a 10 Mbps / 40 ms link and of a
    repeat visit (the service worker's copy), as a 390 x 844 phone (pixel ratio 3,
    touch), with the longest task after the first frame; then the frame cost of a seeded
    autoplay session in the page, drawn by Mesa's llvmpipe (the desktop build's renderer)
    and by SwiftShader (headless Chromium's own), against the desktop build offscreen,
    in interleaved rounds."""
    import cdp

    def start(page, url):
        page.goto(url)
        t = page.wait_for("window.zantorix && zantorix.timing.menuReady !== undefined && zantorix.timing", 120)
        time.sleep(0.3)
        tasks = page.evaluate("window.__zxLongTasks || []")
        after = [d for s_, d in tasks if s_ >= t.get("firstFrame", 0)]
        return {"firstFrame": t.get("firstFrame"), "menuReady": t.get("menuReady"),
                "longestAfterFirstFrame": max(after or [0]),
                # main() up to the first frame: the renderer's programs, the first scene
                "mainToFirstFrame": t.get("firstFrame", 0) - t.get("runtimeReady", 0),
                # of it, the renderer's programs built
                "renderer": t.get("rendererBuilt", 0) - t.get("rendererStart", 0)}

    kinds = ("first visit", "first visit, 10 Mbps / 40 ms", "repeat visit", "first visit, new profile")
    rows = {k: [] for k in kinds}
    with cdp.Browser(args.chromium, h.profile("measure-start")) as browser:
        page = browser.new_page()
        page.emulate_phone(390, 844, 3)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": LONG_TASKS})
        page.send("Network.enable")
        start(page, h.base + "/?nosw&warm")  # starts the GPU process; not counted
        for i in range(args.loads):
            page.send("Network.setCacheDisabled", {"cacheDisabled": True})
            rows[kinds[0]].append(start(page, h.base + "/?nosw&m=%d" % i))
            page.throttle(10e6, 10e6, 40)
            rows[kinds[1]].append(start(page, h.base + "/?nosw&s=%d" % i))
            page.send("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                           "downloadThroughput": -1, "uploadThroughput": -1})
        # The service worker keeps the build after a visit that lets it.
        page.goto(h.base + "/?install")
        page.wait_for("window.zantorix && zantorix.offlineReady && zantorix.timing.menuReady !== undefined", 120)
        for i in range(args.loads):
            rows[kinds[2]].append(start(page, h.base + "/?r=%d" % i))
    # A browser and profile of its own for each: nothing of the site kept (the GPU
    # process's shader cache and the compiled code empty), as on a phone's first visit
    # and in each of Lighthouse's runs; the browser's own start is not in the times
    # from the runtime on.
    for i in range(args.loads):
        with cdp.Browser(args.chromium, h.profile("measure-new")) as browser:
            page = browser.new_page()
            page.emulate_phone(390, 844, 3)
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": LONG_TASKS})
            rows[kinds[3]].append(start(page, h.base + "/?nosw&n=%d" % i))
    for kind in kinds:
        for key in ("firstFrame", "mainToFirstFrame", "renderer", "menuReady", "longestAfterFirstFrame"):
            values = [r[key] for r in rows[kind]]
            print("%-30s %-24s median %s ms (%s)" % (kind, key, median(values), ", ".join(str(v) for v in values)))

    query = "autoplay&runs=%d&seed=1&report&fast&nosw" % args.busy_runs
    costs = {"page, llvmpipe": [], "page, SwiftShader": [], "native offscreen": []}
    for round_ in range(args.rounds):
        for kind in costs:
            if kind == "native offscreen":
                if not args.desktop_game:
                    continue
                out = os.path.join(h.work, "native-%d.json" % round_)
                env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
                subprocess.run([args.desktop_game, "--offscreen", "--autoplay", "--runs", str(args.busy_runs),
                                "--seed", "1", "--save-dir", tempfile.mkdtemp(dir=h.work), "--report", out],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900, check=True)
                with open(out) as f:
                    rep = json.load(f)
            else:
                flags = LLVMPIPE if "llvmpipe" in kind else []
                with cdp.Browser(args.chromium, h.profile("measure-frames"), flags=flags + ["--window-size=768,1024"]) as browser:
                    page = browser.new_page()
                    page.goto(h.base + "/?" + query)
                    rep = page.wait_for("zantorix.report", 900)
            costs[kind].append((1000.0 / rep["sim_fps"], rep["frames"], rep["frame_ms"]["median"]))
            print("round %d, %-18s %5d frames, %.2f ms a frame of wall time (the game's own share: median %.2f ms)" % (
                round_ + 1, kind, rep["frames"], 1000.0 / rep["sim_fps"], rep["frame_ms"]["median"]), flush=True)
    native = median([c[0] for c in costs["native offscreen"]]) if costs["native offscreen"] else None
    for kind, values in costs.items():
        if values:
            wall = median([c[0] for c in values])
            print("%-18s median %.2f ms a frame%s" % (kind, wall, ", %.2f x native" % (wall / native) if native else ""))


CHECKS = {"boot": check_boot, "autoplay": check_autoplay, "profile": check_profile,
          "newsfeed": check_newsfeed, "nowebgl": check_nowebgl, "storage": check_storage,
          "download": check_download, "offline": check_offline, "samegame": check_samegame,
          "phone": check_phone, "tabs": check_tabs, "revalidate": check_revalidate}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", default="build/web")
    parser.add_argument("--work", help="folder for browser profiles and pictures (default: a new temporary one)")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--desktop-game", help="the desktop zantorix, to read the page's profile")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--measure", action="store_true", help="print the figures instead of checking")
    parser.add_argument("--measure-phone", action="store_true",
                        help="print the figures of a phone's start and of the page's frame cost")
    parser.add_argument("--rounds", type=int, default=3, help="interleaved rounds for --measure-phone")
    parser.add_argument("--loads", type=int, default=5, help="real-time loads for --measure")
    parser.add_argument("--busy-runs", type=int, default=3, help="autoplay runs for --measure")
    parser.add_argument("checks", nargs="*", help="which checks (default: all)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("webcheck: %s holds no site; run scripts/build-web" % args.site)
    work = args.work or tempfile.mkdtemp(prefix="webcheck-")
    os.makedirs(work, exist_ok=True)
    harness = Harness(args.site, work, args.chromium, args.verbose)
    if args.measure:
        measure(harness, args)
        return
    if args.measure_phone:
        measure_phone(harness, args)
        return
    names = args.checks or list(CHECKS)
    unknown = [n for n in names if n not in CHECKS]
    if unknown:
        sys.exit("webcheck: no check named %s (there are %s)" % (", ".join(unknown), ", ".join(CHECKS)))
    passed = failed = 0
    for name in names:
        started = time.time()
        try:
            CHECKS[name](harness, args)
            passed += 1
            print("webcheck: %-9s ok (%.0f s)" % (name, time.time() - started), flush=True)
        except Failed as e:
            failed += 1
            print("webcheck: %-9s FAILED (%.0f s): %s" % (name, time.time() - started, e), flush=True)
        except Exception as e:  # an answer without what the check reads is a failure too
            failed += 1
            print("webcheck: %-9s FAILED (%.0f s): %s: %s" % (name, time.time() - started, type(e).__name__, e),
                  flush=True)
    print("web: %d passed, %d failed" % (passed, failed))
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
