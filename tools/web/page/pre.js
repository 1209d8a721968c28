// The page's side of the game, run before it starts: the data folder kept in the browser's
// storage, the phone's back gesture, the page's hidden and visible events and the sound
// unlocked by the first touch.
var Module = typeof Module !== "undefined" ? Module : {};
Module.canvas = document.getElementById("canvas");
// The saves live in the browser's IndexedDB, mounted where the game keeps its data folder.
Module.arguments = ["--data-dir", "/save"];
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  // The game's first frame waits for the saves.
  addRunDependency("casebook-saves");
  FS.syncfs(true, function (error) {
    if (error) console.warn("casebook: the saves could not be read from storage: " + error);
    removeRunDependency("casebook-saves");
  });
  // The package's files (tools/web/build.sh): the content, and ICU's line-break data.
  ENV.CASEBOOK_CONTENT = "/content";
  ENV.ICU_DATA = "/icu";
});

// Every commit of the game asks for a write-back; writes run one at a time, and a commit
// during a write gets the next one. What the game committed is on storage within a frame or
// two, and always before the page hides.
(function () {
  var writing = false;
  var again = false;
  var asked = false;
  function writeBack() {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn("casebook: the saves could not be written to storage: " + error);
      if (again) {
        again = false;
        writeBack();
      }
    });
  }
  Module.casebookStorageChanged = function () {
    if (asked) return;
    asked = true;
    setTimeout(function () {
      asked = false;
      writeBack();
    }, 0);
  };
  Module.casebookWriteBackNow = writeBack;
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && Module.calledRun) writeBack();
  });
  window.addEventListener("pagehide", function () {
    if (Module.calledRun) writeBack();
  });
})();

// The phone's back gesture or button goes back in the game, not away from the page: the page
// keeps one history entry of its own ahead, and each time it is taken the game gets its back
// key and the entry is put back.
(function () {
  history.pushState({ casebook: true }, "");
  window.addEventListener("popstate", function () {
    history.pushState({ casebook: true }, "");
    if (Module.calledRun) Module._casebook_press_back();
  });
})();

// A browser plays sound only after the player touched the page.
(function () {
  function unlock() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["touchend", "mousedown", "keydown"].forEach(function (name) {
    document.addEventListener(name, unlock, true);
  });
})();
