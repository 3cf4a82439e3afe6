// Runs before the game: gives it its player's files (in a browser) or the
// host's files (under node, where journals are verified).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (ENVIRONMENT_IS_NODE) {
    // The host's directories at their own paths, so that a journal's path
    // and the messages naming it read as on the desktop. The data set
    // stays the build's own, in /usr.
    var fs = require('fs');
    fs.readdirSync('/').forEach(function (name) {
      var path = '/' + name;
      if (['dev', 'proc', 'sys', 'usr'].indexOf(name) >= 0) return;
      try {
        if (!fs.statSync(path).isDirectory()) return;
      } catch (e) {
        return;
      }
      try { FS.mkdir(path); } catch (e) { /* there already */ }
      FS.mount(NODEFS, { root: path }, path);
    });
    FS.chdir(process.cwd());
    if (Module.dataDirectory) Module.dataSet.mountDirectory(Module.dataDirectory);
    return;
  }
  Module.userFiles.load();
  Module.dataSet.loadFirst();
});
