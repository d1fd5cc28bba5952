// Before the game starts: the preference folder is the browser's IndexedDB storage, read back
// first so that the game opens with the player's progress.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/prefs');
  Module.emberPrefsMounted = false;
  try {
    FS.mount(IDBFS, {}, '/prefs');
  } catch (e) {
    console.error('prefs: no browser storage', e);
    Module.emberNotice('This browser gives the game no storage: progress will not be kept.');
    return;
  }
  addRunDependency('prefs');
  FS.syncfs(true, function(err) {
    if (err) {
      console.error('prefs: reading browser storage failed', err);
      Module.emberNotice('Saved progress could not be read from this browser (' +
                         (err.message || err.name || err) + '); new progress may not be kept.');
    } else {
      Module.emberPrefsMounted = true;
    }
    removeRunDependency('prefs');
  });
});
