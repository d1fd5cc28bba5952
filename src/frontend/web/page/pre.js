// Before the game starts: the preference folder is the browser's IndexedDB storage, read back
// first so that the game opens with the player's progress. Trouble is shown at once and kept in
// Module.emberStorageTrouble for the game's error log.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/prefs');
  Module.emberPrefsMounted = false;
  try {
    // Without IndexedDB (some private modes) the file system would abort: refuse it here.
    if (!window.indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/prefs');
  } catch (e) {
    console.error('prefs: no browser storage', e);
    Module.emberStorageTrouble = 'This browser gives the game no storage: progress will not be kept.';
    Module.emberNotice(Module.emberStorageTrouble);
    return;
  }
  addRunDependency('prefs');
  FS.syncfs(true, function(err) {
    if (err) {
      console.error('prefs: reading browser storage failed', err);
      Module.emberStorageTrouble = 'Saved progress could not be read from this browser (' +
                                   (err.message || err.name || err) + '); new progress may not be kept.';
      Module.emberNotice(Module.emberStorageTrouble);
    } else {
      Module.emberPrefsMounted = true;
    }
    removeRunDependency('prefs');
  });
});
