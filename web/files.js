// The player's files in a browser: the home directory (where the options,
// records and journals live, at their XDG places) is a file system kept in
// IndexedDB. It is read in before the game starts; the game's saves go
// through begin/keep/end (src/platform/user_storage_web.cpp), under a Web
// Lock that every tab of the game takes, as the desktop's games take a lock
// file, so that two tabs ending games at once both keep theirs.
Module.userFiles = (function () {
  var home = '/home/web_user';
  var lockName = 'quillory-player-files';
  var usable = false;   // IndexedDB answered: files can be kept
  var release = null;   // ends the held Web Lock

  function sync(populate) {
    return new Promise(function (done) {
      FS.syncfs(populate, function (error) {
        if (error) console.warn('quillory: IndexedDB', populate ? 'read' : 'write', 'failed:', error);
        done(!error);
      });
    });
  }

  function takeLock() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise(function (granted) {
      navigator.locks.request(lockName, function () {
        return new Promise(function (end) {
          release = end;
          granted();
        });
      });
    });
  }

  return {
    // Before the game starts: mounts the home directory and reads it in.
    load: function () {
      try {
        FS.mkdirTree(home);
        FS.mount(IDBFS, {}, home);
      } catch (e) {
        console.warn('quillory: no IndexedDB file system:', e);
        return;
      }
      addRunDependency('player-files');
      takeLock().then(function () { return sync(true); }).then(function (read) {
        usable = read;
        Module.userFiles.storageUsable = read;
        if (read) Module.ownPictures.lay();
        if (release) release();
        release = null;
        removeRunDependency('player-files');
      });
    },
    begin: async function () {
      if (!usable) return;
      await takeLock();
      await sync(true);   // what other tabs kept meanwhile
    },
    // Under node (a journal verified) the files are the host's, kept as written.
    keep: async function () {
      if (ENVIRONMENT_IS_NODE) return true;
      return usable && await sync(false);
    },
    end: function () {
      if (release) release();
      release = null;
    },
  };
})();
