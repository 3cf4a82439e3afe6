// The page around the game: its loading bar, the texts the page itself
// shows (in the browser's language, as the game's), the keys kept from the
// browser, full screen, and the files the game hands to the player.
(function () {
  var german = /^de\b/i.test(navigator.language || '');
  document.documentElement.lang = german ? 'de' : 'en';
  var texts = german ? {
    loading: 'Quillory wird geladen…',
    noWasm: 'Quillory braucht einen Browser, der WebAssembly ausführt.',
    ended: 'Quillory ist beendet. Laden Sie die Seite neu, um wieder zu spielen.',
    failed: 'Quillory wurde durch einen Fehler angehalten. Laden Sie die Seite neu, um wieder zu spielen.',
    noStorage: 'Dieser Browser speichert nichts für diese Seite: Optionen und Bestenliste gehen beim Schließen verloren.',
    fullscreen: 'Vollbild',
    watch: 'Spiel ansehen…',
    pictures: 'Eigene Bilder…',
    ownPictures: 'Bilder des Spiels',
    picturesTaken: 'Ihre Bilder zeigen sich ab dem nächsten Level.',
    picturesNotKept: 'Ihre Bilder zeigen sich ab dem nächsten Level, doch dieser Browser behält sie nicht.',
    picturesDropped: 'Ab dem nächsten Level wieder die Bilder des Spiels.',
    turn: 'Bitte drehen Sie das Gerät quer.',
    linkCopied: 'Ein Link zu diesem Spiel ist kopiert.',
    refused: 'Dieses Spiel lässt sich nicht ansehen:',
  } : {
    loading: 'Loading Quillory…',
    noWasm: 'Quillory needs a browser that runs WebAssembly.',
    ended: 'Quillory has ended. Reload the page to play again.',
    failed: 'Quillory stopped with an error. Reload the page to play again.',
    noStorage: 'This browser keeps nothing for this page: the options and the best games are lost when it closes.',
    fullscreen: 'Full screen',
    watch: 'Watch a game…',
    pictures: 'Your pictures…',
    ownPictures: "The game's pictures",
    picturesTaken: 'Your pictures show from the next level on.',
    picturesNotKept: 'Your pictures show from the next level on, but this browser does not keep them.',
    picturesDropped: "The game's own pictures again from the next level on.",
    turn: 'Please turn your device sideways.',
    linkCopied: 'A link to this game is copied.',
    refused: 'This game cannot be watched:',
  };
  var loading = document.getElementById('loading');
  var message = document.getElementById('message');
  var bar = document.querySelector('#bar div');
  var canvas = document.getElementById('canvas');
  message.textContent = texts.loading;

  function say(text) {
    loaded = true;
    message.textContent = text;
    bar.parentNode.style.display = 'none';
    loading.style.display = 'block';
  }

  // The bytes received of the game and its data, as they come.
  var received = { wasm: 0, data: 0 }, expected = { wasm: 0, data: 0 };
  fetch('game.json').then(function (response) { return response.json(); }).then(function (sizes) {
    expected.wasm = sizes.wasm || 0;
  }).catch(function () {});
  var loaded = false;   // the game runs (or has ended): no more progress to show
  function showProgress() {
    if (loaded) return;
    var got = received.wasm + received.data, total = expected.wasm + expected.data;
    var megabytes = function (bytes) { return (bytes / 1048576).toFixed(1); };
    message.textContent = texts.loading + ' ' + megabytes(got) + (total ? ' / ' + megabytes(total) : '') + ' MB';
    if (total) bar.style.width = Math.min(100, 100 * got / total) + '%';
  }

  // The game's code is compiled while it arrives; its bytes are counted on the way.
  function instantiateWasm(imports, done) {
    fetch('quillory.wasm').then(function (response) {
      var counted = new TransformStream({
        transform: function (chunk, controller) {
          received.wasm += chunk.length;
          showProgress();
          controller.enqueue(chunk);
        },
      });
      var body = new Response(response.body.pipeThrough(counted), { headers: { 'Content-Type': 'application/wasm' } });
      return WebAssembly.instantiateStreaming(body, imports);
    }).then(function (result) {
      done(result.instance, result.module);
    }).catch(function (error) {
      console.warn('quillory: the game could not be loaded:', error);
      say(texts.failed);
    });
    return {};
  }

  // The game's keys are the game's: no scrolling, no find bar, no help page
  // (the browser keeps a few to itself whatever the page does).
  var gameKeys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ', 'Enter', 'Escape', 'F1', 'F2', 'F3',
    'F8', 'F9', 'F11', 'p', 'P', '+', '-', 'Pause'];
  window.addEventListener('keydown', function (event) {
    if (event.ctrlKey || event.metaKey) return;
    if (gameKeys.indexOf(event.key) >= 0 || /^Numpad/.test(event.code)) event.preventDefault();
  }, true);

  // Full screen needs a gesture: the button, or Alt+Enter in the game.
  var button = document.getElementById('fullscreen');
  button.textContent = texts.fullscreen;
  var hideButton = 0;
  var offered = ['watch', 'choose-pictures', 'own-pictures'].map(function (id) { return document.getElementById(id); });
  function offerButton() {
    offered.forEach(function (element) { element.classList.add('shown'); });
    if (!document.fullscreenElement && document.fullscreenEnabled) button.classList.add('shown');
    clearTimeout(hideButton);
    hideButton = setTimeout(function () {
      button.classList.remove('shown');
      offered.forEach(function (element) { element.classList.remove('shown'); });
    }, 2500);
  }
  document.addEventListener('mousemove', offerButton);
  button.addEventListener('click', function () {
    button.classList.remove('shown');
    document.documentElement.requestFullscreen().catch(function () {});
    canvas.focus();
  });

  // A game to watch: a journal carried by the link (#replay= and its bytes
  // in base64url), or dropped on the page, or chosen; the page starts again
  // with it, and the game plays it back as --replay does.
  var replayPath = '/tmp/replay.qrec';
  function journalFromLink() {
    var found = /^#replay=([A-Za-z0-9_-]{1,200000})$/.exec(location.hash);
    if (!found) return null;
    try {
      var text = atob(found[1].replace(/-/g, '+').replace(/_/g, '/'));
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return bytes;
    } catch (e) {
      return null;
    }
  }
  function linkTo(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
    return location.origin + location.pathname + '#replay=' +
      btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function watch(file) {
    if (!file || file.size > 1 << 20) return;
    file.arrayBuffer().then(function (buffer) {
      location.hash = linkTo(new Uint8Array(buffer)).split('#')[1];
      location.reload();
    });
  }
  document.addEventListener('dragover', function (event) { event.preventDefault(); });
  document.addEventListener('drop', function (event) {
    event.preventDefault();
    var files = event.dataTransfer ? Array.from(event.dataTransfer.files) : [];
    var photos = files.filter(isPhoto);
    if (photos.length) takePictures(photos);
    else if (files.length) watch(files[0]);
  });
  var chooser = document.getElementById('journal');
  var watchButton = document.getElementById('watch');
  watchButton.textContent = texts.watch;
  watchButton.addEventListener('click', function () { chooser.click(); });
  chooser.addEventListener('change', function () { watch(chooser.files[0]); });
  var journal = journalFromLink();

  // The player's own photos as the levels' pictures (web/pictures.js).
  function isPhoto(file) {
    return /^image\/jpeg$/.test(file.type) || /\.jpe?g$/i.test(file.name);
  }
  function notify(text) {
    var notice = document.getElementById('notice');
    notice.textContent = text;
    notice.style.display = 'block';
    clearTimeout(notify.hide);
    notify.hide = setTimeout(function () { notice.style.display = 'none'; }, 5000);
  }
  function showPictureButtons() {
    var own = settings.ownPictures && settings.ownPictures.any();
    ownButton.style.display = own ? '' : 'none';
  }
  function takePictures(files) {
    if (!settings.ownPictures) return;
    Promise.all(files.slice(0, 5).map(function (file) {
      return file.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
    })).then(function (pictures) {
      return settings.ownPictures.take(pictures);
    }).then(function (kept) {
      notify(kept ? texts.picturesTaken : texts.picturesNotKept);
      showPictureButtons();
    });
  }
  var picker = document.getElementById('pictures');
  var picturesButton = document.getElementById('choose-pictures');
  var ownButton = document.getElementById('own-pictures');
  picturesButton.textContent = texts.pictures;
  ownButton.textContent = texts.ownPictures;
  picturesButton.addEventListener('click', function () { picker.click(); });
  picker.addEventListener('change', function () { takePictures(Array.from(picker.files)); });
  ownButton.addEventListener('click', function () {
    settings.ownPictures.drop().then(function () {
      notify(texts.picturesDropped);
      showPictureButtons();
    });
  });

  // The game's last words on standard error, shown when it ends refusing.
  var lastError = '';

  // On a touch screen the finger steers (the game's platform layer does it);
  // the page adds pause and Esc, as keys pressed, and asks for sideways.
  document.getElementById('turn').textContent = texts.turn;
  if (window.matchMedia && matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0)
    document.body.classList.add('touch');
  function pressKey(key, code, keyCode) {
    ['keydown', 'keyup'].forEach(function (type, i) {
      setTimeout(function () {
        var event = new KeyboardEvent(type, { key: key, code: code, bubbles: true, cancelable: true });
        Object.defineProperty(event, 'keyCode', { get: function () { return keyCode; } });
        Object.defineProperty(event, 'which', { get: function () { return keyCode; } });
        window.dispatchEvent(event);
      }, i * 100);   // held a moment: the game polls the keys once a frame
    });
  }
  [['pause', 'p', 'KeyP', 80], ['escape', 'Escape', 'Escape', 27]].forEach(function (button) {
    var element = document.getElementById(button[0]);
    element.addEventListener('touchstart', function (event) { event.stopPropagation(); }, { passive: true });
    element.addEventListener('click', function () { pressKey(button[1], button[2], button[3]); });
  });

  // Crisp where the screen's pixels are a whole number of the page's.
  function followPixelRatio() {
    canvas.classList.toggle('whole', Number.isInteger(window.devicePixelRatio));
  }
  window.addEventListener('resize', followPixelRatio);
  followPixelRatio();

  var settings = {
    canvas: canvas,
    // The page is the game's window; the browser's full screen follows a gesture.
    arguments: journal ? ['--window', '--replay', replayPath] : ['--window'],
    preRun: [function () {
      if (journal) settings.FS.writeFile(replayPath, journal);
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) {
      lastError = text;
      console.warn(text);
    },
    onDataTotal: function (bytes) {
      expected.data = bytes;
      showProgress();
    },
    onDataBytes: function (bytes) {
      received.data = bytes;
      showProgress();
    },
    instantiateWasm: instantiateWasm,
    onRuntimeInitialized: function () {
      loaded = true;
      loading.style.display = 'none';
      showPictureButtons();
      if (settings.laterData) settings.laterData.then(keepForOffline);
      canvas.focus();
      if (settings.userFiles && !settings.userFiles.storageUsable) {
        var notice = document.getElementById('notice');
        notice.textContent = texts.noStorage;
        notice.style.display = 'block';
        setTimeout(function () { notice.style.display = 'none'; }, 8000);
      }
    },
    onExit: function (status) {
      if (status !== 0 && journal) say(texts.refused + ' ' + lastError.replace(/^quillory: [^:]*: /, ''));
      else say(texts.ended);
      if (journal) history.replaceState(null, '', location.pathname);
    },
    onAbort: function () { say(texts.failed); },
    // A file the game wrote for the player to take (a screendump) is downloaded.
    offerFile: function (path) {
      var bytes = settings.FS.readFile(path);
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = path.split('/').pop();
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
      // A game's journal saved from the table: also a link that carries it.
      if (/\.qrec$/i.test(path) && navigator.clipboard) {
        navigator.clipboard.writeText(linkTo(bytes)).then(function () { notify(texts.linkCopied); }, function () {});
      }
    },
  };
  window.quillory = settings;

  // Once all of it has arrived, the game starts again without the network;
  // keeping its files waits till then, not to slow the first picture.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('quillory: no offline play:', error.message);
    });
  }

  window.startQuillory = function () {
    if (typeof WebAssembly !== 'object' || !WebAssembly.instantiateStreaming || typeof Quillory !== 'function') {
      say(texts.noWasm);
      return;
    }
    Quillory(settings);
  };
})();
