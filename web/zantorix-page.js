// The page around the game: checks for WebGL 2, downloads the game's files with
// a progress bar (each checked against the size and SHA-256 this build recorded),
// turns the address's parameters into the game's flags, starts the game, keeps
// the save folder and the pause in step with the page's visibility, tells the game
// the safe area and the back gesture, keeps one game per browser, and shows what
// goes wrong in plain words. window.zantorix exposes the log, the timings and the
// report to whoever reads the page (the tests do).
(function () {
  "use strict";

  var $ = function (id) { return document.getElementById(id); };
  var canvas = $("canvas");
  var page = {
    version: ZX_VERSION,  // the game's version, as zantorix --version prints it
    build: ZX_BUILD,
    timing: {},       // milliseconds since the navigation began
    log: [],          // the game's last lines
    errors: 0,        // "ERROR: " lines
    report: null,     // the report once the game has ended (with ?report, ?runs or ?frames)
    status: null,     // the game's exit status once it has ended
    saving: false,    // a save is being written to the browser's storage
    progressKept: true,  // false once the browser refused the storage or a save, until one is kept
    notices: [],      // every message the page showed
    readFile: function (path) {   // a file of the game's file system, or null
      try { return Module.FS.readFile(path); } catch (e) { return null; }
    },
    layout: function () {         // what the screen shows (buttons, panels, the safe area), or null
      try { return JSON.parse(Module.UTF8ToString(Module._zx_web_layout())); } catch (e) { return null; }
    },
  };
  window.zantorix = page;
  var kLogLines = 2000;

  function now() { return Math.round(performance.now()); }
  page.timing.pageScript = now();
  // The loading screen's first paint: what the player sees first.
  if (typeof PerformanceObserver == "function") {
    try {
      new PerformanceObserver(function (list) {
        list.getEntries().forEach(function (entry) {
          if (entry.name === "first-contentful-paint") page.timing.firstPaint = Math.round(entry.startTime);
        });
      }).observe({ type: "paint", buffered: true });
    } catch (e) { /* an older browser: no paint timing */ }
  }

  function setProgress(share, text) {
    $("fill").style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + "%";
    if (text) $("status").textContent = text;
  }

  // A problem that stops the game: the cover stays with the message (and a retry).
  function fail(text, retry) {
    page.notices.push(text);
    page.failed = text;
    $("cover").classList.remove("gone");
    var box = $("message");
    box.textContent = text;
    if (retry) {
      var button = document.createElement("button");
      button.textContent = "Try again";
      button.onclick = function () { location.reload(); };
      box.appendChild(document.createElement("br"));
      box.appendChild(button);
    }
    box.style.display = "block";
    $("status").textContent = "";
    console.error("zantorix: " + text);
  }

  // A problem the game plays through: a note at the top that the player can close.
  function notice(text) {
    page.notices.push(text);
    var box = $("notice");
    box.textContent = text;
    var close = document.createElement("button");
    close.textContent = "OK";
    close.onclick = function () { box.style.display = "none"; };
    box.appendChild(document.createElement("br"));
    box.appendChild(close);
    box.style.display = "block";
    console.warn("zantorix: " + text);
  }

  // What a stopped game says of the progress: never that it is saved when it is not.
  function progressWords(status) {
    return page.progressKept && (status === null || status === 0)
        ? "Your progress is saved."
        : "The browser did not keep your latest progress.";
  }

  // A question over the loading screen (or over a game that has stopped): the words, a
  // button, what the button does. The status line under it says what happens next.
  function choice(text, label, act) {
    page.notices.push(text);
    $("cover").classList.remove("gone");
    var box = $("message");
    box.textContent = text;
    var button = document.createElement("button");
    button.textContent = label;
    button.onclick = function () {
      box.style.display = "none";
      act();
    };
    box.appendChild(document.createElement("br"));
    box.appendChild(button);
    box.style.display = "block";
    $("status").textContent = "";
  }

  // --- WebAssembly -------------------------------------------------------------
  if (typeof WebAssembly != "object") {
    fail("Zantorix needs WebAssembly, which this browser does not offer. " +
         "Open the page in a current Chrome, Firefox, Safari or Edge.");
    return;
  }

  // --- the address's parameters become the game's flags -----------------------
  var params = new URLSearchParams(location.search);
  var args = ["--save-dir", "/saves", "--assets", "/assets"];
  function count(name) {
    var value = params.get(name);
    return value !== null && /^[0-9]{1,12}$/.test(value) ? value : null;
  }
  if (count("seed") !== null) args.push("--seed", count("seed"));
  if (params.has("autoplay")) args.push("--autoplay");
  if (params.has("headless")) args.push("--headless");
  if (count("runs") !== null && +count("runs") > 0) args.push("--runs", count("runs"));
  if (count("frames") !== null && +count("frames") > 0) args.push("--frames", count("frames"));
  if (params.has("report")) args.push("--report", "/report.json");
  if (params.has("trace")) args.push("--trace", "/trace.txt");
  var clock = params.get("clock");
  if (clock !== null && /^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}$/.test(clock)) {
    args.push("--clock-start", clock);
  }
  params.getAll("screenshot").forEach(function (frame) {
    if (/^[0-9]{1,9}$/.test(frame) && +frame > 0) args.push("--screenshot", frame + ":/shot-" + frame + ".png");
  });
  // The newsfeed comes from the site's own setting; ?newsfeed= may only point at this
  // site, so a link cannot make the game download from somewhere else.
  var feed = ZX_NEWSFEED_URL;
  if (params.has("newsfeed")) {
    try {
      var asked = new URL(params.get("newsfeed"), location.href);
      if (asked.origin === location.origin) {
        feed = asked.href.replace(/\/+$/, "");
      } else {
        console.warn("zantorix: ?newsfeed= must be on this site (" + location.origin + "); ignored");
      }
    } catch (e) {
      console.warn("zantorix: ?newsfeed= is no address; ignored");
    }
  }
  if (feed) args.push("--newsfeed-url", feed);
  // ?height=N: the virtual screen's height, fixed (a seeded session keeps 1024 otherwise).
  if (count("height") !== null) args.push("--screen-height", count("height"));
  page.arguments = args;
  // Tests and figures stop the game themselves; a player's game never ends.
  var endsByItself = args.indexOf("--runs") >= 0 || args.indexOf("--frames") >= 0;

  // --- the game's files -----------------------------------------------------------
  var total = 0, received = {};
  Object.keys(ZX_FILES).forEach(function (name) { total += ZX_FILES[name].size; });
  function progress(name, bytes) {
    received[name] = bytes;
    var sum = 0;
    for (var k in received) sum += received[k];
    setProgress(0.95 * sum / total,
                "Loading… " + (sum / 1048576).toFixed(1) + " of " + (total / 1048576).toFixed(1) + " MB");
  }

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
      return ("0" + b.toString(16)).slice(-2);
    }).join("");
  }

  // The whole file, its size and (where the page is a secure context) its SHA-256 checked.
  function download(name) {
    var url = name + "?v=" + ZX_BUILD;
    return fetch(url, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(name + ": the server answered " + response.status);
      return whole(name, response);
    });
  }

  // A response's bytes, counted into the progress bar, checked against the build's record.
  function whole(name, response) {
    var want = ZX_FILES[name];
    return Promise.resolve().then(function () {
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), parts = [], length = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(length), at = 0;
            parts.forEach(function (part) { all.set(part, at); at += part.length; });
            return all.buffer;
          }
          parts.push(step.value);
          length += step.value.length;
          progress(name, length);
          return pump();
        });
      }
      return pump();
    }).then(function (buffer) {
      progress(name, buffer.byteLength);
      if (buffer.byteLength !== want.size) {
        throw new Error(name + " arrived with " + buffer.byteLength + " of its " + want.size + " bytes");
      }
      if (!(window.crypto && crypto.subtle)) return buffer;
      return crypto.subtle.digest("SHA-256", buffer).then(function (digest) {
        if (hex(digest) !== want.sha256) throw new Error(name + " arrived damaged");
        return buffer;
      });
    });
  }

  // The code compiles while it arrives; its size is counted on the way.
  function downloadCode() {
    var name = "zantorix.wasm", want = ZX_FILES[name];
    if (typeof WebAssembly.compileStreaming != "function" || typeof ReadableStream != "function") {
      return download(name).then(function (buffer) { return WebAssembly.compile(buffer); });
    }
    return fetch(name + "?v=" + ZX_BUILD, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok || !response.body) throw new Error(name + ": the server answered " + response.status);
      if ((response.headers.get("Content-Type") || "").indexOf("application/wasm") !== 0) {
        // A host that does not call it application/wasm: compiled once it is all here.
        return whole(name, response).then(function (buffer) { return WebAssembly.compile(buffer); });
      }
      var reader = response.body.getReader(), length = 0;
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (step) {
            if (step.done) {
              if (length !== want.size) {
                controller.error(new Error(name + " arrived with " + length + " of its " + want.size + " bytes"));
              } else {
                controller.close();
              }
              return;
            }
            length += step.value.length;
            progress(name, length);
            controller.enqueue(step.value);
          });
        },
      });
      return WebAssembly.compileStreaming(new Response(counted, { headers: { "Content-Type": "application/wasm" } }))
        .catch(function (error) {
          if (length !== want.size) throw new Error(name + " arrived with " + length + " of its " + want.size + " bytes");
          throw error;
        });
    });
  }

  var downloads = Promise.all([downloadCode(), download("zantorix.data"), download("zantorix.js")]);
  downloads.then(function () { page.timing.downloaded = now(); }, function () {});

  // --- one game per browser --------------------------------------------------------
  // Every tab of the game would hold its own copy of the save folder and write it back
  // to the one store, the last one overwriting the others' progress. So one tab plays:
  // it holds a lock of the browser's (Web Locks) for as long as its game runs. Another
  // tab says the game is open elsewhere and offers to play here instead; then the tab
  // that plays saves, stops for good (it writes nothing more) and lets go of the lock,
  // and only then does the new tab read the saves and start.
  var kLock = "zantorix-game";
  var channel = typeof BroadcastChannel == "function" ? new BroadcastChannel("zantorix") : null;
  var releaseLock = null;
  page.stopped = false;
  function takeLock(wait) {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request(kLock, wait ? {} : { ifAvailable: true }, function (lock) {
        if (!lock) {
          resolve(false);
          return null;
        }
        resolve(true);
        return new Promise(function (release) { releaseLock = release; });
      }).catch(function () { resolve(true); });  // no locks here (an opaque origin): play
    });
  }
  function playHere() {
    $("status").textContent = "Waiting for the other tab to save…";
    if (channel) channel.postMessage({ zantorix: "yield" });
    var slow = setTimeout(function () {
      $("status").textContent = "The other tab does not answer. Close it, and the game starts here.";
    }, 5000);
    return takeLock(true).then(function () {
      clearTimeout(slow);
      $("status").textContent = "Loading…";
      page.timing.lockTaken = now();
      return true;
    });
  }
  var takeOver = false;
  try {
    takeOver = sessionStorage.getItem("zantorix-take-over") === "1";
    sessionStorage.removeItem("zantorix-take-over");
  } catch (e) { /* no session storage: ask as usual */ }
  var ours = takeLock(false).then(function (got) {
    if (got) return true;
    if (takeOver) return playHere();
    page.openElsewhere = true;
    return new Promise(function (resolve) {
      choice("Zantorix is open in another tab or window.", "Play here", function () {
        playHere().then(resolve);
      });
    });
  });
  // The other tab asks to play: save, stop, let go.
  if (channel) {
    channel.onmessage = function (e) {
      if (e.data && e.data.zantorix === "yield" && releaseLock && !page.stopped) stopForOther();
    };
  }
  function stopForOther() {
    page.stopped = true;
    var M = window.Module;
    var running = M && M.calledRun && firstFrameShown && page.status === null;
    if (running) {
      try { M._zx_web_page_hidden(); } catch (e) { /* the game has ended */ }
    }
    var waited = 0;
    (function whenSaved() {
      if (page.saving && waited < 5000) {
        waited += 50;
        setTimeout(whenSaved, 50);
        return;
      }
      if (M) {
        M.zxSyncSaves = function () {};  // never again: the other tab's saves are the ones
        try { if (M.pauseMainLoop) M.pauseMainLoop(); } catch (e) { /* not running */ }
      }
      var release = releaseLock;
      releaseLock = null;
      if (release) release();
      choice("Zantorix is now playing in another tab or window. " + progressWords(null),
             "Play here", function () {
        try { sessionStorage.setItem("zantorix-take-over", "1"); } catch (e) { /* asks again */ }
        location.reload();
      });
    })();
  }

  // --- WebGL 2 ----------------------------------------------------------------
  // Asked while the files arrive, once the loading screen is on screen (making a
  // context can take a while), on the game's own canvas and with the game's own
  // settings (a depth buffer, no alpha, stencil or multisampling: the game draws
  // straight into the canvas, whose drawing buffer is its virtual screen), so the
  // context the check makes is the one the game draws with.
  function webGL2() {
    try {
      if (!window.WebGL2RenderingContext) return null;
      return canvas.getContext("webgl2", { alpha: false, depth: true, stencil: false, antialias: false });
    } catch (e) {
      return null;
    }
  }
  var checked = new Promise(function (resolve) {
    requestAnimationFrame(function () { requestAnimationFrame(function () { setTimeout(resolve, 0); }); });
  }).then(function () {
    var gl = webGL2();
    page.timing.webgl = now();
    if (!gl) {
      fail("Zantorix needs WebGL 2, which this browser does not offer or has switched off. " +
           "Open the page in a current Chrome, Firefox, Safari or Edge, and check that " +
           "hardware acceleration is on in the browser's settings.");
    }
    return gl;
  });


  // --- replays: a link carries a run's record -------------------------------------
  // #replay= and the .zxr file, raw DEFLATE, base64url: the page unpacks it into the
  // game's file system and the game plays it, then goes on to its main menu (?check:
  // it only plays and compares, for tests). Sharing packs the last run the same way.
  var kReplayBytes = 1048576;  // the largest record
  var replayRecord = null;
  function base64url(bytes) {
    var text = "";
    for (var i = 0; i < bytes.length; i += 32768) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
    return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }
  function unbase64url(text) {
    var plain = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    var bytes = new Uint8Array(plain.length);
    for (var i = 0; i < plain.length; i++) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }
  // Through the browser's own (de)compression streams, at most kReplayBytes out.
  function piped(bytes, stream) {
    var reader = new Blob([bytes]).stream().pipeThrough(stream).getReader(), parts = [], length = 0;
    function pump() {
      return reader.read().then(function (step) {
        if (step.done) {
          var all = new Uint8Array(length), at = 0;
          parts.forEach(function (part) { all.set(part, at); at += part.length; });
          return all;
        }
        length += step.value.length;
        if (length > kReplayBytes) { reader.cancel(); throw new Error("larger than any run record"); }
        parts.push(step.value);
        return pump();
      });
    }
    return pump();
  }
  var replayArrives = Promise.resolve(null);
  if (location.hash.indexOf("#replay=") === 0) {
    replayArrives = Promise.resolve().then(function () {
      if (typeof DecompressionStream != "function") throw new Error("this browser cannot unpack it");
      return piped(unbase64url(location.hash.slice(8)), new DecompressionStream("deflate-raw"));
    }).then(function (bytes) {
      replayRecord = bytes;
      // Played once: a reload starts the game itself.
      try { history.replaceState(null, "", location.pathname + location.search); } catch (e) { /* file: */ }
      args.push(params.has("check") ? "--replay" : "--watch", "/replay.zxr");
    }, function (e) {
      notice("This replay link is damaged (" + e.message + "); the game starts without it.");
    });
  }
  page.lastReplayLink = null;
  function shareReplay(bytes) {
    if (typeof CompressionStream != "function") {
      notice("This browser cannot make a link of a replay.");
      return;
    }
    piped(bytes, new CompressionStream("deflate-raw")).then(function (packed) {
      var link = location.origin + location.pathname + "#replay=" + base64url(packed);
      page.lastReplayLink = link;
      // A phone's share sheet; a desktop browser's clipboard.
      if (navigator.share && typeof matchMedia == "function" && matchMedia("(pointer: coarse)").matches) {
        return navigator.share({ title: "Zantorix", text: "Watch my run", url: link });
      }
      return navigator.clipboard.writeText(link).then(function () {
        notice("A link to your last run is copied: whoever opens it watches the run.");
      });
    }).catch(function (e) {
      if (e && e.name === "AbortError") return;  // the player closed the share sheet
      notice("The link could not be copied (" + (e && e.message) + "); it is " + page.lastReplayLink);
    });
  }

  // Start once WebGL 2 is there, the files have arrived whole, this tab holds the game
  // and a replay link (if any) is unpacked.
  Promise.all([checked, downloads, ours, replayArrives]).then(function (all) {
    var gl = all[0], files = all[1];
    if (!gl || page.stopped) return;  // said so already
    setProgress(0.97, "Starting…");
    start(gl, files[0], files[1], files[2]);
  }, function (error) {
    if (page.failed) return;  // no WebGL 2: that message stays
    fail("The game's files did not arrive whole (" + error.message + "). " +
         "Check the connection and try again.", true);
  });

  // --- the game -----------------------------------------------------------------
  var firstFrameShown = false;
  function start(gl, code, data, script) {
    var Module = {
      canvas: canvas,
      preinitializedWebGLContext: gl,
      arguments: args,
      noInitialRun: false,
      zxUnpaced: params.has("fast"),
      print: function (line) { record(line); console.log(line); },
      printErr: function (line) { record(line); console.warn(line); },
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(code, imports).then(function (instance) {
          page.timing.instantiated = now();
          receive(instance, code);
        }, function (error) {
          fail("The game could not start in this browser (" + error + ").", true);
        });
        return {};
      },
      getPreloadedPackage: function (name, size) {
        return data;
      },
      preRun: [function () {
        if (replayRecord) Module.FS.writeFile("/replay.zxr", replayRecord);
      }],
      zxShareReplay: shareReplay,
      onRuntimeInitialized: function () {
        page.timing.runtimeReady = now();
        tellSafeArea();
        // What the browser kept of the profile, before the game has saved anything.
        var kept = page.readFile("/saves/profiles.dat");
        page.keptProfile = kept ? Array.prototype.slice.call(kept) : null;
      },
      onAbort: function (what) {
        fail("The game stopped with an error (" + what + "). Reload the page to play on; " +
             "your last save is kept.", true);
      },
      zxMarkTime: function (name) { page.timing[name] = now(); },
      zxFirstFrame: function () {
        page.timing.firstFrame = now();
        firstFrameShown = true;
        setProgress(1, "");
        $("cover").classList.add("gone");
        placeFullscreen();
        tellSafeArea();
      },
      zxLeave: leave,
      zxMenuReady: function () {
        page.timing.menuReady = now();
        guard();  // from the main menu on, the back button is the game's
      },
      zxReport: function (json) {
        try { page.report = JSON.parse(json); } catch (e) { page.report = { unreadable: json }; }
        window.dispatchEvent(new CustomEvent("zantorix-report", { detail: page.report }));
      },
      zxFinished: function (status) {
        page.status = status;
        window.dispatchEvent(new CustomEvent("zantorix-finished", { detail: status }));
        if (status !== 0 && !firstFrameShown) {
          fail("The game could not start (" + lastLines() + ").", true);
        } else if (!page.stopped && !endsByItself) {
          // A game that ends on its own never leaves a black page.
          choice("Zantorix has stopped. " + progressWords(status), "Play again", function () {
            location.reload();
          });
        }
      },
      zxSaved: function () {
        page.timing.lastSave = now();
        page.progressKept = true;
      },
      zxNotice: function (text) { page.notices.push(text); },
      zxSaving: function (busy) { page.saving = busy; },
      zxStorageProblem: function (when, error) {
        var why = error && (error.name || error.message) ? (error.name || error.message) : String(error);
        page.storageProblem = when + ": " + why;
        page.progressKept = false;
        // A refused save is the game's to tell ("CANNOT SAVE", as on the desktop).
        if (when === "load") {
          notice("This browser does not let the game keep your progress (" + why + "). " +
                 "You can play, but what you win is gone when the page closes.");
        }
      },
    };
    window.Module = Module;
    var tag = document.createElement("script");
    tag.src = URL.createObjectURL(new Blob([script], { type: "text/javascript" }));
    document.body.appendChild(tag);
  }

  function record(line) {
    line = String(line);
    if (line.indexOf("ERROR: ") === 0) page.errors++;
    page.log.push(line);
    if (page.log.length > kLogLines) page.log.splice(0, page.log.length - kLogLines);
  }
  function lastLines() {
    return page.log.slice(-3).join(" / ") || "no message";
  }

  // --- the page's visibility: pause and save at once ------------------------------
  function hidden(isHidden) {
    var M = window.Module;
    if (!M || !M.calledRun || !firstFrameShown || page.stopped) return;
    try {
      if (isHidden) M._zx_web_page_hidden(); else M._zx_web_page_shown();
    } catch (e) { /* the game has ended */ }
  }
  document.addEventListener("visibilitychange", function () {
    hidden(document.visibilityState === "hidden");
  });
  window.addEventListener("pagehide", function () { hidden(true); });
  window.addEventListener("pageshow", function (e) { if (e.persisted) hidden(false); });

  // --- the safe area ------------------------------------------------------------------
  // The notch, the rounded corners and the home bar, as the browser says (env() of CSS),
  // in CSS pixels; the game keeps its buttons and texts clear of them.
  function tellSafeArea() {
    var M = window.Module;
    var style = getComputedStyle($("safe"));
    var insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft]
      .map(function (v) { return parseFloat(v) || 0; });
    page.safeArea = insets;
    if (!M || !M.calledRun || !M._zx_web_safe_area) return;
    try { M._zx_web_safe_area(insets[0], insets[1], insets[2], insets[3]); } catch (e) { /* ended */ }
  }
  window.addEventListener("resize", tellSafeArea);
  window.addEventListener("orientationchange", tellSafeArea);
  page.tellSafeArea = tellSafeArea;

  // --- the back button ------------------------------------------------------------------
  // While the game plays, the page keeps one entry of its own on the browser's history,
  // so the back button or gesture comes to the game as a phone's back button (a sub-menu
  // closes, a question goes away) instead of leaving the page mid-run. Where the game has
  // nothing to go back to (the main menu) it asks the page to leave.
  var guarded = false, leaving = false;
  function guard() {
    if (guarded || leaving || page.stopped || !history.pushState) return;
    history.pushState({ zantorix: true }, "");
    guarded = true;
  }
  window.addEventListener("popstate", function () {
    if (!guarded || leaving) return;
    guarded = false;
    var M = window.Module;
    if (!M || !M._zx_web_back || page.stopped || page.status !== null) return;
    page.backPresses = (page.backPresses || 0) + 1;
    try { M._zx_web_back(); } catch (e) { return; }
    guard();
  });
  function leave() {
    leaving = true;
    history.go(guarded ? -2 : -1);
  }

  // --- fullscreen ------------------------------------------------------------------
  $("fullscreen").addEventListener("click", function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    document.documentElement.requestFullscreen({ navigationUI: "hide" }).then(function () {
      if (screen.orientation && screen.orientation.lock) {
        screen.orientation.lock("portrait").catch(function () {});
      }
    }, function () {});
  });
  document.addEventListener("fullscreenchange", function () {
    $("fullscreen").style.opacity = document.fullscreenElement ? "0.35" : "1";
  });
  // The button sits in a bar beside the game's picture (768 wide, 3:4 to 21:9 tall, so
  // bars only where the window is wider or taller than that), never over the game's own
  // buttons; with no bar wide enough it waits for one (F11 works anyway).
  function placeFullscreen() {
    var button = $("fullscreen"), w = innerWidth, h = innerHeight, size = 48;
    var tall = w > 0 ? Math.min(Math.max(Math.round(768 * h / w), 1024), 1792) : 1024;
    var scale = Math.min(w / 768, h / tall), barX = (w - 768 * scale) / 2, barY = (h - tall * scale) / 2;
    var room = firstFrameShown && document.fullscreenEnabled;
    if (room && barY >= size + 4) {
      button.style.top = ((barY - 40) / 2) + "px";
      button.style.right = "10px";
    } else if (room && barX >= size + 4) {
      button.style.top = "10px";
      button.style.right = ((barX - 40) / 2) + "px";
    } else {
      room = false;
    }
    button.style.display = room ? "block" : "none";
  }
  window.addEventListener("resize", placeFullscreen);
  page.placeFullscreen = placeFullscreen;

  // --- offline play --------------------------------------------------------------------
  // page.serviceWorker: the service worker answered this load's requests;
  // page.offlineReady: it keeps the whole build, so the next load can be offline.
  page.serviceWorker = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  if ("serviceWorker" in navigator && location.protocol !== "file:" && !params.has("nosw")) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").then(function () {
        return navigator.serviceWorker.ready;
      }).then(function () {
        page.offlineReady = true;
      }, function (e) {
        console.warn("zantorix: offline play is not available (" + e + ")");
      });
    });
  }
})();
