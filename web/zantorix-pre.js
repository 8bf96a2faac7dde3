// Linked at the top of zantorix.js (--pre-js): the save folder in the
// browser's storage. /saves is emscripten's IDBFS: the page reads it from
// IndexedDB before main() runs, and every save is written back (the game calls
// Module.zxSyncSaves after each file it replaces). Saves that come while a write
// is under way are gathered into the next one. Each write tells the game whether
// the browser kept it: a refused one (private browsing, no room left) is a failed
// save to the game, which says "CANNOT SAVE" as on the desktop and goes on; what
// IndexedDB held stays as it was, since each write replaces a file whole or not at all.

// Without the mount, /saves is memory only: no write to it is ever kept.
var zxSavesMounted = false;

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/saves");
  var problem = Module["zxStorageProblem"] || function () {};
  try {
    FS.mount(IDBFS, {}, "/saves");
  } catch (e) {
    problem("load", e);
    return;
  }
  zxSavesMounted = true;
  addRunDependency("zx-saves");
  var done = false;
  function finish(err) {
    if (done) return;
    done = true;
    if (err) problem("load", err);
    removeRunDependency("zx-saves");
  }
  try {
    FS.syncfs(true, finish);
  } catch (e) {
    finish(e);
  }
});

(function () {
  var writing = false;
  var again = false;
  function state(busy) {
    if (Module["zxSaving"]) Module["zxSaving"](busy);
  }
  function tellGame(kept, why) {
    try {
      Module["ccall"]("zx_web_saves_kept", null, ["number", "string"], [kept ? 1 : 0, why || ""]);
    } catch (e) { /* the game has not started yet, or has ended */ }
  }
  function reason(err) {
    return err && (err.name || err.message) ? (err.name || err.message) : String(err);
  }
  // A write the browser cuts off at its end (no room within the quota) aborts its
  // transaction, which emscripten's IDBFS does not listen for: its callback would
  // never come and no save would be written again. The abort ends the write here.
  var aborted = null;
  if (typeof IDBDatabase != "undefined") {
    var transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function () {
      var t = transaction.apply(this, arguments);
      t.addEventListener("abort", function () {
        if (aborted) aborted(t.error || new DOMException("the browser ended the write", "AbortError"));
      });
      return t;
    };
  }
  function write() {
    writing = true;
    again = false;
    state(true);
    var ended = false;
    // Ends this write once, however it ends: IDBFS's callback, an abort, a throw.
    function finish(err) {
      if (ended) return;
      ended = true;
      aborted = null;
      writing = false;
      if (!again) state(false);
      if (err) {
        var problem = Module["zxStorageProblem"];
        if (problem) problem("save", err);
        tellGame(false, reason(err));
      } else {
        if (Module["zxSaved"]) Module["zxSaved"]();
        tellGame(true, "");
      }
      if (again) write();
    }
    if (!zxSavesMounted) {
      finish(new Error("the browser's storage could not be opened"));
      return;
    }
    aborted = finish;
    try {
      FS.syncfs(false, finish);
    } catch (e) {
      finish(e);
    }
  }
  Module["zxSyncSaves"] = function () {
    if (writing) {
      again = true;
    } else {
      write();
    }
  };
})();

// Browsers start sound only after a gesture: every context OpenAL made resumes on
// the first touch, click or key (touchend and click count where touchstart does not).
(function () {
  function resume() {
    if (typeof AL == "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id];
      if (ctx && ctx.audioCtx && ctx.audioCtx.state == "suspended") ctx.audioCtx.resume();
    }
  }
  ["pointerup", "touchend", "click", "keydown"].forEach(function (name) {
    window.addEventListener(name, resume, { capture: true, passive: true });
  });
  Module["zxResumeAudio"] = resume;
})();
