// The page's side of the web backend, linked into every program's .js (--pre-js): the canvases
// and their status lines, the pointer's listeners, the box as an HTML dialog, the PNG download,
// the program's arguments from the page's address, the notes the page gives under its canvases
// and the page once the program has ended.
// The C++ side calls Module.lumora's functions (EM_JS) and is called back through the functions
// it exports (EMSCRIPTEN_KEEPALIVE).

// In a page, the program starts in /data, where its files are preloaded (kostka's textures);
// ?arg=X in the address gives it the argument X (repeated for more than one). Under node (the
// unit tests) it has the real folders and command line.
// ?wlasne=1: files the user gave the page before it started again (Module.lumora.restartWith)
// are in the folder /wlasne, the program's argument; with none there the program starts as
// without it.
var lumoraInPage = typeof document !== 'undefined';
if (lumoraInPage) {
  var lumoraQuery = new URLSearchParams(location.search);
  // The same array stays the program's arguments until it starts (restoreFiles empties it).
  var lumoraArguments = lumoraQuery.get('wlasne') ? ['/wlasne'] : lumoraQuery.getAll('arg');
  Module['arguments'] = lumoraArguments;
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    if (!FS.analyzePath('/data').exists) FS.mkdir('/data');
    FS.chdir('/data');
    if (lumoraQuery.get('wlasne')) Module['lumora'].restoreFiles();
    Module['lumora'].watchPixelRatio();
    document.addEventListener('visibilitychange', Module['lumora'].onVisibility);
  });
  Module['onExit'] = function (status) {
    Module['lumora'].ended(status);
  };
  // The program's standard error goes to the console, and its last lines are kept for the page
  // to show when the program ends with an error.
  Module['printErr'] = function (line) {
    var kept = Module['lumora'].errorLines;
    kept.push(line);
    if (kept.length > 40) kept.shift();
    console.warn(line);
  };
}

Module['lumora'] = {
  // The program's name, its page's without the extension: kostka for kostka.html.
  programName: function () {
    var name = decodeURIComponent(location.pathname.split('/').pop());
    if (name.endsWith('.html')) name = name.slice(0, -5);
    return name || 'lumora';
  },
  errorLines: [],
  root: function () {
    return document.getElementById('lumora') || document.body;
  },
  canvas: function (id) {
    return document.getElementById('lumora-' + id);
  },
  // A hidden canvas of `width` x `height` CSS pixels with the status line under it.
  newCanvas: function (id, width, height, caption) {
    var frame = document.createElement('div');
    frame.className = 'lumora-okno';
    frame.id = 'lumora-okno-' + id;
    frame.hidden = true;
    var canvas = document.createElement('canvas');
    canvas.id = 'lumora-' + id;
    canvas.tabIndex = 0;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.dataset.width = width;
    canvas.dataset.height = height;
    var status = document.createElement('div');
    status.className = 'lumora-status';
    status.id = 'lumora-status-' + id;
    // A button for F12's picture, where the browser keeps F12 for itself.
    var save = document.createElement('button');
    save.className = 'lumora-zapisz';
    save.textContent = 'Zapisz obraz (PNG)';
    save.addEventListener('click', function () {
      Module['_lumora_web_save'](id);
      canvas.focus();
    });
    var note = document.createElement('div');
    note.className = 'lumora-uwaga';
    note.id = 'lumora-uwaga-' + id;
    note.hidden = true;
    frame.appendChild(canvas);
    frame.appendChild(status);
    frame.appendChild(note);
    frame.appendChild(save);
    this.root().appendChild(frame);
    this.setTitle(id, caption);
    this.listen(id, canvas);
  },
  freeCanvas: function (id) {
    var frame = document.getElementById('lumora-okno-' + id);
    if (frame) frame.remove();
  },
  setTitle: function (id, caption) {
    var status = document.getElementById('lumora-status-' + id);
    if (status) status.textContent = caption;
    // The first window is the main form's: its caption is the page's title.
    if (id === 1) document.title = caption;
  },
  show: function (id, visible) {
    var frame = document.getElementById('lumora-okno-' + id);
    if (!frame) return;
    frame.hidden = !visible;
    if (visible) this.canvas(id).focus();
  },
  // The pointer: each event gives the buttons held after it, so a press or release of any
  // button, the first or a later one, is seen as a change of the set. Fingers are turned into
  // the mouse's gestures: one finger drags with the left button (turns), two with the right
  // one at their middle (move), and the change of their distance is the wheel (a pinch zooms,
  // 10 % a notch as the camera's step).
  pointerId: -1,
  listen: function (id, canvas) {
    var self = this;
    var send = function (kind, buttons, x, y, e) {
      var r = canvas.getBoundingClientRect();
      var shift = (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0);
      Module['_lumora_web_pointer'](id, kind, buttons, x - r.left, y - r.top, shift);
    };
    var fingers = new Map(), spread = 0, done = false;
    var middle = function () {
      var x = 0, y = 0;
      fingers.forEach(function (p) { x += p.x; y += p.y; });
      return {x: x / fingers.size, y: y / fingers.size};
    };
    var distance = function () {
      var p = Array.from(fingers.values());
      return Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y);
    };
    var touch = function (e, kind) {
      var at = {x: e.clientX, y: e.clientY};
      if (kind === 'down') fingers.set(e.pointerId, at);
      else if (!fingers.has(e.pointerId)) return;
      else if (kind === 'move') fingers.set(e.pointerId, at);
      var m = middle();
      if (kind === 'down' && fingers.size === 1) {
        done = false;
        send(1, 1, at.x, at.y, e);
      } else if (kind === 'down' && fingers.size === 2) {
        var first = Array.from(fingers.values())[0];
        send(1, 0, first.x, first.y, e);
        send(1, 2, m.x, m.y, e);
        spread = distance();
      } else if (kind === 'move' && !done && fingers.size === 1) {
        send(0, 1, at.x, at.y, e);
      } else if (kind === 'move' && !done && fingers.size === 2) {
        send(0, 2, m.x, m.y, e);
        var d = distance();
        if (spread > 0 && d > 0) {
          var r = canvas.getBoundingClientRect();
          Module['_lumora_web_zoom'](id, Math.log(d / spread) / Math.log(1.1), m.x - r.left,
                                     m.y - r.top);
        }
        spread = d;
      } else if (kind === 'up') {
        // A finger lifted ends the gesture until all are up.
        if (!done) send(1, 0, m.x, m.y, e);
        done = true;
        fingers.delete(e.pointerId);
      }
    };
    canvas.addEventListener('pointerdown', function (e) {
      self.pointerId = e.pointerId;
      canvas.focus();
      if (e.pointerType === 'touch') touch(e, 'down');
      else send(1, e.buttons, e.clientX, e.clientY, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.pointerType === 'touch') touch(e, 'move');
      else send(0, e.buttons, e.clientX, e.clientY, e);
    });
    var up = function (e) {
      if (e.pointerType === 'touch') touch(e, 'up');
      else send(1, e.buttons, e.clientX, e.clientY, e);
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  },
  capture: function (id, on) {
    var canvas = this.canvas(id);
    if (!canvas || this.pointerId < 0) return;
    try {
      if (on) canvas.setPointerCapture(this.pointerId);
      else if (canvas.hasPointerCapture(this.pointerId)) canvas.releasePointerCapture(this.pointerId);
    } catch (e) {
      // The pointer is no longer down: there is nothing to capture.
    }
  },
  // Full screen for the canvas; leaving it, the layout's size again.
  fullScreen: function (id, on) {
    var canvas = this.canvas(id);
    if (!canvas) return;
    if (on && !document.fullscreenElement) {
      canvas.requestFullscreen().catch(function () {
        Module['_lumora_web_full_screen'](id);
      });
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    }
  },
  fitCanvas: function (id) {
    var canvas = this.canvas(id);
    if (!canvas) return;
    var full = document.fullscreenElement === canvas;
    canvas.style.width = full ? '100vw' : canvas.dataset.width + 'px';
    canvas.style.height = full ? '100vh' : canvas.dataset.height + 'px';
  },
  // The device's pixel ratio: a query on the ratio as it is, made again each time it changes.
  stopWatchingRatio: function () {},
  watchPixelRatio: function () {
    var self = this;
    var query = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)');
    var changed = function () {
      self.stopWatchingRatio();
      self.watchPixelRatio();
      Module['_lumora_web_pixel_ratio']();
    };
    query.addEventListener('change', changed);
    this.stopWatchingRatio = function () { query.removeEventListener('change', changed); };
  },
  // The box: a modal dialog over the page, the scene going on behind it; `closed` is told when
  // it is closed by its button, Enter or Escape.
  showBox: function (caption, text, closed) {
    var dialog = document.createElement('dialog');
    dialog.className = 'lumora-okienko';
    dialog.dataset.closed = closed;
    var title = document.createElement('h2');
    title.textContent = caption;
    var body = document.createElement('p');
    body.textContent = text;
    var form = document.createElement('form');
    form.method = 'dialog';
    var ok = document.createElement('button');
    ok.textContent = 'OK';
    ok.autofocus = true;
    form.appendChild(ok);
    dialog.appendChild(title);
    dialog.appendChild(body);
    dialog.appendChild(form);
    dialog.addEventListener('close', function () {
      dialog.remove();
      if (!dialog.dataset.dropped) Module['_lumora_web_box_closed'](closed);
    });
    document.body.appendChild(dialog);
    dialog.showModal();
    ok.focus();
  },
  // A file of the virtual file system as a download.
  download: function (path) {
    var data = FS.readFile(path);
    var url = URL.createObjectURL(new Blob([data], { type: 'image/png' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = path.split('/').pop();
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
  },
  // RGBA rows, the top one first, as PNG bytes by the browser's encoder.
  encodePng: function (rgba, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d');
    context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    var base64 = canvas.toDataURL('image/png').split(',')[1];
    var text = atob(base64);
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  },
  // The loop's turns: one at a time, the next scheduled by the one before (when the next timer
  // is due) or by an event. While the page is hidden none runs: the one scheduled waits until
  // it is shown again, and then the timers due fire once each, without catching up.
  turnTimer: null,
  turnWaiting: -1, // the milliseconds of the turn scheduled, -1 when none is
  ticks: 0, // turns run: the bench reads it
  schedule: function (ms) {
    if (this.turnTimer !== null) clearTimeout(this.turnTimer);
    this.turnTimer = null;
    this.turnWaiting = ms;
    if (ms < 0 || this.hidden()) return;
    var self = this;
    this.turnTimer = setTimeout(function () {
      self.turnTimer = null;
      self.turnWaiting = -1;
      ++self.ticks;
      try {
        Module['_lumora_web_turn']();
      } catch (e) {
        self.settled(e);
      }
    }, ms);
  },
  // The frames: at most one per animation frame of the browser, drawn by the C++ side
  // (Refresh.cpp) for the windows that asked for one since the last.
  refreshAsked: null,
  refreshDue: false, // the animation frame came while a box's loop waited for its events
  frames: 0, // frames drawn: the e2e group and the bench read it
  askRefresh: function () {
    if (this.refreshAsked !== null) return;
    var self = this;
    this.refreshAsked = requestAnimationFrame(function () {
      self.refreshAsked = null;
      if (Module.lumoraWake) {
        self.refreshDue = true;
        Module.lumoraWake();
        return;
      }
      try {
        Module['_lumora_web_refresh']();
      } catch (e) {
        self.settled(e);
      }
    });
  },
  // Test seam: the canvases drawn now, for pixels read in the same task (the e2e group, the
  // bench); nothing while a box's loop waits, whose turn it would take.
  drawForReading: function () {
    if (!Module.lumoraWake && !ABORT) Module['_lumora_web_draw_for_reading']();
  },
  // Hidden: the turn scheduled waits. Shown: it runs now (its timers are due by then), and a
  // box's loop waiting for its events looks again.
  hidden: function () {
    return lumoraInPage && document.hidden;
  },
  onVisibility: function () {
    var lumora = Module['lumora'];
    if (lumora.hidden()) {
      if (lumora.turnTimer !== null) clearTimeout(lumora.turnTimer);
      lumora.turnTimer = null;
      return;
    }
    if (lumora.turnWaiting >= 0) lumora.schedule(0);
    if (Module.lumoraWake) Module.lumoraWake();
  },
  // The program's end (exit) and a return to the page (unwind) are no faults.
  settled: function (e) {
    if (!(e instanceof ExitStatus) && e !== 'unwind') throw e;
  },
  // The user's own files across a restart: kept in the browser's IndexedDB under the page's
  // name, written into /wlasne before the program starts. Where the browser refuses the page
  // its storage (some private windows, file://), they go with the page's entry in the history
  // to this one start: a reload has them no more.
  store: function (then) {
    var request;
    try {
      request = indexedDB.open('lumora', 1);
    } catch (e) {
      return then(null); // SecurityError: no storage for this page
    }
    request.onupgradeneeded = function () { request.result.createObjectStore('pliki'); };
    request.onsuccess = function () { then(request.result); };
    request.onerror = function (e) {
      e.preventDefault();
      then(null);
    };
  },
  // `files`: [{name, bytes}]; the page starts the program again with them.
  restartWith: function (files) {
    var passOn = function () {
      history.replaceState({lumoraPliki: files}, '', '?wlasne=1');
      location.reload();
    };
    this.store(function (db) {
      if (!db) return passOn();
      try {
        var put = db.transaction('pliki', 'readwrite').objectStore('pliki').put(files, location.pathname);
        put.onsuccess = function () { location.search = '?wlasne=1'; };
        put.onerror = function (e) {
          e.preventDefault();
          passOn();
        };
      } catch (e) {
        passOn(); // the store is there but refuses the files (its quota, say)
      }
    });
  },
  restoreFiles: function () {
    var self = this;
    addRunDependency('lumora-wlasne');
    var use = function (files) {
      if (files && files.length) {
        FS.mkdir('/wlasne');
        files.forEach(function (f) { FS.writeFile('/wlasne/' + f.name, f.bytes); });
      } else {
        // Nothing kept here (another browser, a link from someone else): the program starts
        // as without the parameter; a page that offers files of one's own says why.
        lumoraArguments.splice(0);
        // Asked once every preRun has run, the program's own part of the page (its picker)
        // included.
        Module['onRuntimeInitialized'] = function () {
          if (document.querySelector('.lumora-wlasne'))
            self.note('Twoich własnych plików nie ma w tej przeglądarce: program ma swoje ' +
                      'pliki. Wybierz swoje pliki jeszcze raz.');
        };
      }
      removeRunDependency('lumora-wlasne');
    };
    var passed = history.state && history.state.lumoraPliki;
    if (passed) {
      history.replaceState(null, '');
      this.note('Ta przeglądarka nie pozwala stronie przechowywać plików: twoje pliki są użyte ' +
                'tylko teraz i nie przetrwają ponownego załadowania strony.');
      return use(passed);
    }
    this.store(function (db) {
      if (!db) return use(null);
      try {
        var get = db.transaction('pliki').objectStore('pliki').get(location.pathname);
        get.onsuccess = function () { use(get.result); };
        get.onerror = function (e) {
          e.preventDefault();
          use(null);
        };
      } catch (e) {
        use(null); // a store of another shape: nothing of ours in it
      }
    });
  },
  // A note of the page under the canvases, in a paragraph of its own.
  note: function (text) {
    var notes = document.getElementById('lumora-uwagi');
    if (!notes) {
      notes = document.createElement('div');
      notes.id = 'lumora-uwagi';
      this.root().after(notes);
    }
    var line = document.createElement('p');
    line.className = 'lumora-uwaga';
    line.textContent = text;
    notes.appendChild(line);
  },
  // The line under canvas `id`'s status line on what keeps it from showing the scene; empty:
  // none.
  canvasNote: function (id, text) {
    var line = document.getElementById('lumora-uwaga-' + id);
    if (!line) return;
    line.textContent = text;
    line.hidden = !text;
  },
  // While canvas `id`'s WebGL context is lost (1), or was given back but the scene could not be
  // made again (2), the line under its status line says so; the browser's picture of a lost
  // context is not shown. 0: the context is there.
  contextLost: function (id, state) {
    var canvas = this.canvas(id);
    if (canvas) canvas.style.visibility = state ? 'hidden' : '';
    this.canvasNote(id, ['', 'Utracono kontekst WebGL; czekam na jego przywrócenie…',
                         'Przeglądarka oddała kontekst WebGL, ale sceny nie udało się odtworzyć; ' +
                         'załaduj stronę ponownie.'][state]);
  },
  // Said at once, beside the box the program shows, while its canvas is still hidden.
  noWebGl: function () {
    this.note('Ta przeglądarka nie daje WebGL 2, więc scena nie może być narysowana. Otwórz ' +
              'stronę w innej przeglądarce (aktualnym Firefoksie, Chrome, Chromium lub Edge) ' +
              'albo włącz w ustawieniach przeglądarki akcelerację sprzętową grafiki.');
  },
  // Called as the program ends: nothing of it runs any more, and the page says so and offers
  // to start it again.
  ended: function (status) {
    this.schedule(-1);
    if (this.refreshAsked !== null) cancelAnimationFrame(this.refreshAsked);
    this.refreshAsked = null;
    this.stopWatchingRatio();
    document.removeEventListener('visibilitychange', this.onVisibility);
    var note = document.createElement('div');
    note.id = 'lumora-koniec';
    var text = document.createElement('p');
    text.textContent = status === 0 ? 'Program zakończył działanie.'
                                    : 'Program zakończył działanie z kodem ' + status + '.';
    var again = document.createElement('button');
    again.textContent = 'Uruchom ponownie';
    again.addEventListener('click', function () { location.reload(); });
    note.appendChild(text);
    // What the program said on its standard error before it failed.
    if (status !== 0 && this.errorLines.length) {
      var said = document.createElement('pre');
      said.className = 'lumora-bledy';
      said.textContent = this.errorLines.join('\n');
      note.appendChild(said);
    }
    note.appendChild(again);
    this.root().appendChild(note);
    document.title = text.textContent;
    again.focus();
  },
};
// A box left open as the program ends is taken away without telling anyone.
Module['lumora'].dropBox = function (closed) {
  var dialog = document.querySelector('dialog[data-closed="' + closed + '"]');
  if (!dialog) return;
  dialog.dataset.dropped = '1';
  dialog.close();
};
if (lumoraInPage) Module['thisProgram'] = Module['lumora'].programName();
