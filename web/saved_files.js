// The saved files in a browser: the game keeps them in /libsdl (SDL's folder for saved data), which
// lives in the page's IndexedDB. They are read back before the game starts, and copied out shortly
// after each database commit and whenever the page is hidden, so a closed tab loses nothing the
// game has moved on from.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/libsdl';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('saved-files');
  FS.syncfs(true, function (error) {
    // Without IndexedDB (some private windows) the game still plays, keeping nothing.
    if (error) console.warn('Saved progress cannot be read in this browser: ' + error);
    removeRunDependency('saved-files');
  });

  var copying = false;
  var again = false;
  function copyOut() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('Saved progress cannot be kept in this browser: ' + error);
      copying = false;
      if (again) {
        again = false;
        copyOut();
      }
    });
  }
  // Called while a commit is being written: the copy starts once the game's frame has finished.
  Module['catnipSaveFiles'] = function () {
    setTimeout(copyOut, 0);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copyOut();
  });
  window.addEventListener('pagehide', copyOut);
});
