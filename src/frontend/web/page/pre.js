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
      removeRunDependency('prefs');
    } else {
      Module.emberPrefsMounted = true;
      // What this tab read is the base its saves are merged against.
      Module.emberStorage.rememberBase(function() { removeRunDependency('prefs'); });
    }
  });
});

// Two tabs of the page (an old one in the background, one opened from a link, the home-screen
// app) share one IndexedDB folder, and each works on its own copy of it in memory. So a save
// first reads back what another tab stored since this one last synced, file by file against
// the folder as this tab last synced it (`base`): a file only the other tab changed is taken, a
// room file both changed keeps this tab's, a file the other tab removed and this one left alone
// goes, and the preference file is always taken so that the game merges it key by key with its
// own. Then the game saves and the whole folder is written back. Read-back to write-back holds
// one lock that every tab of the page asks for.
//   state: 0 idle, 1 reading back, 2 read back (the game saves), 3 writing back
Module.emberStorage = (function() {
  var st = {state: 0, base: {}, release: null};
  var prefsFile = '/prefs/prefs.json';
  function mount() { return FS.lookupPath('/prefs').node.mount; }
  function stamps(set) {
    var out = {};
    for (var k in set.entries) out[k] = set.entries[k]['timestamp'].getTime();
    return out;
  }
  function localStamp(p) {
    try { return FS.stat(p).mtime.getTime(); } catch (e) { return undefined; }
  }
  function isLocalDir(p) {
    try { return FS.isDir(FS.stat(p).mode); } catch (e) { return false; }
  }
  function trouble(what, err) {
    console.error('prefs: ' + what, err);
    var text = 'Progress from another tab could not be read (' + (err && (err.message || err.name) || err) + ').';
    Module.emberNotice(text);
    if (Module.ccall) Module.ccall('ember_storage_failed', null, ['string'], [text]);
  }
  st.rememberBase = function(done) {
    IDBFS.getLocalSet(mount(), function(err, local) {
      if (!err) st.base = stamps(local);
      if (done) done(err);
    });
  };
  // Room files are named by a number each tab hands out on its own: two tabs that kept a room
  // each under one number keep both, this tab's moved to a free number.
  function freeRoomPath(taken) {
    var most = 0;
    Object.keys(taken).forEach(function(p) {
      var m = /\/room-(\d+)\.scene$/.exec(p);
      if (m) most = Math.max(most, Number(m[1]));
    });
    var path = '/prefs/rooms/room-' + (most + 1) + '.scene';
    taken[path] = 0;
    return path;
  }
  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }
  function readBack(done) {
    IDBFS.getLocalSet(mount(), function(err, local) {
      if (err) return done(err);
      IDBFS.getRemoteSet(mount(), function(err, remote) {
        if (err) return done(err);
        var base = st.base, l = stamps(local), r = stamps(remote), take = [], drop = [], both = [];
        Object.keys(r).forEach(function(p) {
          if (r[p] === base[p] || r[p] === l[p]) return;  // not changed there
          if (p in l && isLocalDir(p)) return;
          if (p !== prefsFile && p in l && l[p] !== base[p]) {
            if (!(p in base)) both.push(p);  // new in both tabs under one name
            return;  // both changed one room: this tab's stays
          }
          take.push(p);
        });
        Object.keys(l).forEach(function(p) {
          if (!(p in r) && p in base && l[p] === base[p] && !isLocalDir(p)) drop.push(p);
        });
        drop.forEach(function(p) { IDBFS.removeLocalEntry(p, function() {}); });
        var all = take.concat(both);
        if (!all.length) return done(null);
        var taken = Object.assign({}, l, r);
        var tx = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        var store = tx.objectStore(IDBFS.DB_STORE_NAME), left = all.length, failed = null;
        all.sort().forEach(function(p) {
          IDBFS.loadRemoteEntry(store, p, function(err, entry) {
            // The game may have written the file while this was read (a room kept meanwhile).
            var now = localStamp(p), mine = both.indexOf(p) >= 0 || (p !== prefsFile && now !== l[p]);
            if (!err && mine && now !== undefined && !isLocalDir(p)) {
              if (sameBytes(FS.readFile(p), entry['contents'])) entry = null;  // the same room
              else if (!(p in base)) FS.rename(p, freeRoomPath(taken));     // two new rooms
              else entry = null;                                             // this tab's edit stays
            }
            if (!err && entry) IDBFS.storeLocalEntry(p, entry, function(e) { failed = failed || e; });
            failed = failed || err;
            if (--left === 0) done(failed);
          });
        });
      });
    });
  }
  st.startReadBack = function() {
    if (st.state !== 0) return;
    st.state = 1;
    var run = function() {
      return new Promise(function(release) {
        st.release = release;
        readBack(function(err) {
          if (err) trouble('reading back another tab\'s progress failed', err);
          st.state = 2;
          Module.ccall('ember_save_merged', null, [], []);
          writeBack();
        });
      });
    };
    if (navigator.locks && navigator.locks.request) navigator.locks.request('emberpath-storage', run);
    else run();
  };
  function writeBack() {
    st.state = 3;
    FS.syncfs(false, function(err) {
      if (err) {
        console.error('prefs: saving to browser storage failed', err);
        var text = 'Progress could not be saved in this browser (' + (err.message || err.name || err) + ').';
        Module.emberNotice(text);
        Module.ccall('ember_storage_failed', null, ['string'], [text]);
      }
      st.rememberBase(function() {
        st.state = 0;
        if (st.release) { st.release(); st.release = null; }
      });
    });
  }
  return st;
})();
