"""A small client of Chromium's DevTools protocol over the browser's own pipe
(--remote-debugging-pipe: commands on file descriptor 3, answers and events on 4,
each message a JSON text ended by a NUL byte), with nothing beyond Python's
standard library. One browser serves many pages: each page is a target of its own,
attached in flat mode, so its commands and events carry its session id.

    with Browser(chromium, profile_dir) as browser:
        page = browser.new_page()
        page.emulate_phone(390, 844, 3)
        page.goto(url)
        page.wait_for("window.zantorix && zantorix.timing.menuReady !== undefined")
        page.tap(195, 700)
        png = page.screenshot()

What the checks of webcheck.py and the figures of --measure use: page loads, phone
emulation (size, pixel density, touch, safe area), taps and drags as a finger makes
them, screenshots, script evaluation, the sampling profiler and long tasks."""

import base64
import json
import os
import queue
import signal
import subprocess
import threading
import time


class ProtocolError(Exception):
    pass


class Browser:
    """A Chromium started with the pipe; closed (with its process group) on exit."""

    def __init__(self, chromium, profile, flags=(), headless=True, log=None):
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()

        def plumb():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        args = [chromium, "--remote-debugging-pipe", "--user-data-dir=" + profile,
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-extensions",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows", "--mute-audio",
                "--autoplay-policy=no-user-gesture-required", "--disable-gpu-sandbox"]
        if not any(f.startswith("--use-angle") or f.startswith("--use-gl") for f in flags):
            args += ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]
        if headless:
            args.append("--headless=new")
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        args += list(flags) + ["about:blank"]
        out = log if log is not None else subprocess.DEVNULL
        # Python's own descriptors are not inherited (they close on exec); the two that
        # plumb() puts at 3 and 4 are.
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                        close_fds=False, preexec_fn=plumb,
                                        start_new_session=True)
        os.close(to_child_r)
        os.close(from_child_w)
        self._next_id = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._answered = threading.Condition(self._lock)
        self._events = {}  # session id (None: the browser) -> queue of (method, params)
        self._closed = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.send("Target.setDiscoverTargets", {"discover": True})

    # --- the pipe -------------------------------------------------------------------
    def _read(self):
        buffer = b""
        while True:
            try:
                chunk = os.read(self._from_child, 1 << 20)
            except OSError:
                chunk = b""
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                try:
                    message = json.loads(raw.decode("utf-8"))
                except ValueError:
                    continue
                if "id" in message:
                    with self._lock:
                        self._answers[message["id"]] = message
                        self._answered.notify_all()
                else:
                    self.events(message.get("sessionId")).put((message.get("method"), message.get("params", {})))
        with self._lock:
            self._closed = True
            self._answered.notify_all()

    def events(self, session):
        with self._lock:
            return self._events.setdefault(session, queue.Queue())

    def send(self, method, params=None, session=None, timeout=60):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode("utf-8") + b"\0"
        try:
            os.write(self._to_child, data)
        except OSError as e:
            raise ProtocolError("the browser is gone (%s)" % e)
        deadline = time.time() + timeout
        with self._lock:
            while ident not in self._answers:
                if self._closed:
                    raise ProtocolError("the browser closed while %s was asked" % method)
                left = deadline - time.time()
                if left <= 0:
                    raise ProtocolError("no answer to %s within %d s" % (method, timeout))
                self._answered.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise ProtocolError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    # --- pages ----------------------------------------------------------------------
    def new_page(self, url="about:blank", window=None):
        """A new tab (window=(w, h): a window of its own) attached for commands."""
        params = {"url": "about:blank"}
        if window:
            params.update({"newWindow": True, "width": window[0], "height": window[1]})
        target = self.send("Target.createTarget", params)["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        for domain in ("Page", "Runtime"):
            page.send(domain + ".enable")
        if url != "about:blank":
            page.goto(url)
        return page

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("Browser.close", timeout=5)
            except ProtocolError:
                pass
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                pass
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
        for fd in (self._to_child, self._from_child):
            try:
                os.close(fd)
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *_exc):
        self.close()


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def drain(self):
        """The events that arrived for this page since the last look, oldest first."""
        q = self.browser.events(self.session)
        out = []
        while True:
            try:
                out.append(q.get_nowait())
            except queue.Empty:
                return out

    def wait_event(self, method, timeout=60, keep=None):
        """The params of the next `method` event; other events go to `keep` (a list)."""
        q = self.browser.events(self.session)
        deadline = time.time() + timeout
        while True:
            left = deadline - time.time()
            if left <= 0:
                raise ProtocolError("no %s within %d s" % (method, timeout))
            try:
                name, params = q.get(timeout=left)
            except queue.Empty:
                continue
            if name == method:
                return params
            if keep is not None:
                keep.append((name, params))

    def goto(self, url, timeout=60):
        self.drain()
        result = self.send("Page.navigate", {"url": url}, timeout)
        if result.get("errorText"):
            raise ProtocolError("%s: %s" % (url, result["errorText"]))
        self.wait_event("Page.loadEventFired", timeout)

    def evaluate(self, expression, await_promise=False, timeout=60):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise}, timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError("%s: %s" % (expression[:60], text))
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout=60, every=0.05):
        """Polls `expression` until it is truthy; its value."""
        deadline = time.time() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.time() > deadline:
                raise ProtocolError("not within %d s: %s" % (timeout, expression))
            time.sleep(every)

    def emulate_phone(self, width, height, scale, touch=True, mobile=True):
        self.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile,
            "screenOrientation": {"type": "portraitPrimary" if height >= width else "landscapePrimary",
                                  "angle": 0 if height >= width else 90}})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5 if touch else 1})
        if touch:
            self.send("Emulation.setEmitTouchEventsForMouse", {"enabled": False})

    def safe_area(self, top=0, right=0, bottom=0, left=0):
        """The insets env(safe-area-inset-*) reports, in CSS pixels (False: not offered)."""
        try:
            self.send("Emulation.setSafeAreaInsetsOverride",
                      {"insets": {"top": top, "right": right, "bottom": bottom, "left": left}})
            return True
        except ProtocolError:
            return False

    def throttle(self, download_bps, upload_bps, latency_ms):
        self.send("Network.enable")
        self.send("Network.emulateNetworkConditions", {
            "offline": False, "latency": latency_ms, "downloadThroughput": download_bps / 8,
            "uploadThroughput": upload_bps / 8})

    # --- a finger ---------------------------------------------------------------------
    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def tap(self, x, y, hold=0.0):
        """A finger lands at (x, y) CSS pixels and lifts after `hold` seconds (0: at once,
        the two events in one go, so the page sees them within one frame)."""
        self.touch("touchStart", [(x, y)])
        if hold > 0:
            time.sleep(hold)
        self.touch("touchEnd", [])

    def drag(self, points, step=0.03):
        """A finger down at the first point, moved through the others, lifted at the last."""
        self.touch("touchStart", [points[0]])
        for p in points[1:]:
            time.sleep(step)
            self.touch("touchMove", [p])
        time.sleep(step)
        self.touch("touchEnd", [])

    def screenshot(self):
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])

    def close(self):
        try:
            self.browser.send("Target.closeTarget", {"targetId": self.target})
        except ProtocolError:
            pass
