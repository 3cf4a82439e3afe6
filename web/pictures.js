// The player's own pictures on the web: JPEG photos given to the page become
// the levels' pictures FELD1.JPG to FELD5.JPG, in the order given, as loose
// files do in the desktop game's start directory. They are kept with the
// player's files (in IndexedDB) and laid beside the data set when the game
// starts, where a loose file stands for the archive's member.
Module.ownPictures = (function () {
  var kept = '/home/web_user/.local/share/quillory/pictures';
  var installed = '/usr/share/quillory';
  var count = 5;

  function names() {
    var all = [];
    for (var i = 1; i <= count; i++) all.push('FELD' + i + '.JPG');
    return all;
  }

  function exists(path) {
    return FS.analyzePath(path).exists;
  }

  function remove(path) {
    if (exists(path)) FS.unlink(path);
  }

  return {
    // The kept pictures beside the data set (before the game starts).
    lay: function () {
      FS.mkdirTree(installed);
      names().forEach(function (name) {
        if (exists(kept + '/' + name)) FS.writeFile(installed + '/' + name, FS.readFile(kept + '/' + name));
      });
    },
    any: function () {
      return names().some(function (name) { return exists(kept + '/' + name); });
    },
    // Pictures given (byte arrays, up to five): they take the places of
    // the game's own from the next level on, and are kept.
    take: async function (pictures) {
      await Module.userFiles.begin();
      try {
        FS.mkdirTree(kept);
        names().forEach(function (name, i) {
          remove(kept + '/' + name);
          remove(installed + '/' + name);
          if (i >= pictures.length) return;
          FS.writeFile(kept + '/' + name, pictures[i]);
          FS.writeFile(installed + '/' + name, pictures[i]);
        });
        return await Module.userFiles.keep();
      } finally {
        Module.userFiles.end();
      }
    },
    // The game's own pictures again.
    drop: function () {
      return this.take([]);
    },
  };
})();
