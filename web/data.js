// The data set, in two parts (laid out by web/pack-data.sh): before the
// game starts, what the title reads; then, while the title is shown, the
// rest, one file after the other in the order the game needs them. The game
// waits for a file still on its way where it needs it (Module.dataFileState;
// src/platform/data_arrival_web.cpp). Under node the build's data directory
// is the data set, read as it is.
Module.dataSet = (function () {
  var installed = '/usr/share/quillory';
  // The game takes its language from the browser's first (the LANG it is
  // given): of a file kept in two languages, only that one is loaded.
  var german = /^de/i.test((typeof navigator === 'object' && navigator.languages && navigator.languages[0]) || '');
  function inLanguage(entry) {
    return german && entry.de ? { file: entry.file, from: entry.de.file, size: entry.de.size } : entry;
  }
  var received = 0;
  var arriving = {};   // of each later file: 1 while on its way, 2 once here, 0 if it will not come

  // Where a file of the data set is: 0 not coming, 1 on its way, 2 here.
  Module.dataFileState = function (name) {
    for (var file in arriving) if (file.toUpperCase() === name.toUpperCase()) return arriving[file];
    return 0;
  };

  function fetchFile(entry) {
    return fetch('data/' + (entry.from || entry.file)).then(function (response) {
      if (!response.ok) throw new Error(entry.file + ': ' + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [];
      return (function pump() {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(chunks).arrayBuffer();
          chunks.push(step.value);
          received += step.value.length;
          if (Module.onDataBytes) Module.onDataBytes(received);
          return pump();
        });
      })();
    });
  }

  function store(path, bytes) {
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, new Uint8Array(bytes));
  }

  function fetchInto(entries, where) {
    return Promise.all(entries.map(function (entry) {
      return fetchFile(entry).then(function (bytes) { store(where(entry), bytes); });
    }));
  }

  return {
    // Before the game starts: the list, then the first part.
    loadFirst: function () {
      addRunDependency('data-first');
      fetch('data/files.json').then(function (response) { return response.json(); }).then(function (files) {
        files.later = files.later.map(inLanguage);
        var total = 0;   // of what the game needs to start: the loading bar's end
        files.first.forEach(function (entry) { total += entry.size; });
        if (Module.onDataTotal) Module.onDataTotal(total);
        return fetchInto(files.first, function (entry) { return installed + '/' + entry.file; }).then(function () {
          // The rest comes while the game shows its title.
          var next = Promise.resolve(true);
          // The font first: small, and a message box may open at once.
          [files.font].concat(files.later).forEach(function (entry) {
            var path = entry === files.font ? entry.path : installed + '/' + entry.file;
            var name = path.substring(path.lastIndexOf('/') + 1);
            arriving[name] = 1;
            next = next.then(function () {
              return fetchFile(entry).then(function (bytes) {
                store(path, bytes);
                arriving[name] = 2;
              });
            }).catch(function (error) {
              for (var file in arriving) if (arriving[file] === 1) arriving[file] = 0;
              throw error;
            });
          });
          Module.laterData = next.then(function () { return true; }, function (error) {
            console.warn('quillory: part of the data set did not arrive:', error.message);
            return false;
          });
          removeRunDependency('data-first');
        });
      }).catch(function (error) {
        console.warn('quillory: the data set did not arrive:', error.message);
        Module.laterData = Promise.resolve(false);
        removeRunDependency('data-first');
      });
    },
    // Under node: the data directory beside the page, as it is.
    mountDirectory: function (directory) {
      FS.mkdirTree(installed);
      FS.mount(NODEFS, { root: directory }, installed);
    },
  };
})();
