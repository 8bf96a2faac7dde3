// Linked at the top of zantorix.js (--pre-js): the save folder in the
// browser's storage. /saves is emscripten's IDBFS: the page reads it from
// IndexedDB before main() runs, and every save is written back (the game calls
// Module.zxSyncSaves after each file it replaces). Saves that come while a write
// is under way are gathered into the next one. When the browser refuses or is out
// of room, the page says so and the game goes on; what IndexedDB held stays as it
// was, since each write replaces a file whole or not at all.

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
  function write() {
    writing = true;
    again = false;
    state(true);
    try {
      FS.syncfs(false, function (err) {
        writing = false;
        if (!again) state(false);
        if (err) {
          var problem = Module["zxStorageProblem"];
          if (problem) problem("save", err);
        } else if (Module["zxSaved"]) {
          Module["zxSaved"]();
        }
        if (again) write();
      });
    } catch (e) {
      writing = false;
      state(false);
      if (Module["zxStorageProblem"]) Module["zxStorageProblem"]("save", e);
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
