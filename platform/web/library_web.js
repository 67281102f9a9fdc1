// The browser backend's side in the page: the canvas, the waits the program sleeps in, the
// window's title, icon and cursor, WebAudio, and folders kept in the browser's storage
// (IndexedDB). WebBackend.cpp calls these; the page gives the canvas as Module.canvas.
//
// Everything here runs between the program's steps: the program sleeps (Asyncify unwinds it)
// in tw_web_wait, and the page's events, the timers and the storage's answers come meanwhile.

mergeInto(LibraryManager.library, {
  $TwWeb: {
    canvas: null,
    context: null,
    wake: null,  // ends the wait in progress, if there is one
    audio: null,  // the AudioContext, made at the first gesture
    source: null,  // what plays
    syncs: 0,  // writes that reached the storage, for the page's tests
    resting: false,  // asleep with nothing due: only an event wakes the program
    restingSince: 0,
    played: 0,  // sounds started
    counting: false,  // whether the storage's writes are counted
    presented: false,  // whether the first frame is on the canvas
    afterFirstFrame: [],  // what waits for it

    // The AudioContext may only start after the user has done something on the page. It is
    // made then, and suspended again whenever nothing plays: a running context renders silence
    // all the time, which an idle page must not.
    startAudio: function() {
      var AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType || TwWeb.audio) return;
      try {
        TwWeb.audio = new AudioContextType();
        if (!TwWeb.source) TwWeb.audio.suspend();
      } catch (e) {
        TwWeb.audio = null;
      }
    },

    stopSource: function() {
      if (!TwWeb.source) return;
      var source = TwWeb.source;
      TwWeb.source = null;
      source.onended = null;
      try { source.stop(); } catch (e) {}
    },

    quiet: function() {
      if (TwWeb.audio && !TwWeb.source && TwWeb.audio.state === 'running') TwWeb.audio.suspend();
    },

    // The folder at `path` mounted on the browser's storage and what it holds read back; then
    // done(true), or done(false) when it stays in memory only. Once a path: a second ask
    // (the program's, after the page's) waits for the first answer. `stored`, when given, is
    // what the page read of the storage while the program loaded (index.html): a promise of
    // the folder's database and its entries, or of null; the folder is filled from it, and
    // read back anew only when it does not fit.
    kept: {},
    keepFolder: function(path, done, stored) {
      var kept = TwWeb.kept[path];
      if (kept) {
        if (kept.answer === undefined) kept.waiting.push(done);
        else done(kept.answer);
        return;
      }
      kept = TwWeb.kept[path] = {waiting: [done]};
      var answer = function(ok) {
        kept.answer = ok;
        kept.waiting.forEach(function(d) { d(ok); });
        kept.waiting = [];
      };
      try {
        // The settings are used only from a folder no one else may write to, and the page's
        // file system makes every folder, a mount's own too, open to all: this one is made
        // the user's alone once it is mounted.
        FS.mkdirTree(path, 448 /* 0700 */);
        FS.mount(IDBFS, {}, path);
        FS.chmod(path, 448);
      } catch (e) {
        err('storage: ' + path + ' cannot be kept: ' + e);
        answer(false);
        return;
      }
      var readBack = function() {
        FS.syncfs(true, function(error) {
          if (error) {
            err('storage: ' + path + ' could not be read back: ' + error);
            answer(false);
            return;
          }
          TwWeb.countSyncs();
          answer(true);
        });
      };
      if (!stored) {
        readBack();
        return;
      }
      stored.then(function(found) {
        if (found && TwWeb.fillFolder(path, found)) {
          TwWeb.countSyncs();
          answer(true);
        } else {
          readBack();
        }
      });
    },

    // The folder filled from its database and entries as the page read them, as the storage's
    // own read-back fills it (each entry in the order of its path, so that a folder comes
    // before what it holds), and the database kept for the writes to come. False when they
    // are not the storage's of this folder, or an entry cannot be made: the folder is then
    // read back anew, which puts right what was made.
    fillFolder: function(path, found) {
      var db = found.db;
      if (db.version !== IDBFS.DB_VERSION || !db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) ||
          found.keys.length !== found.values.length) {
        db.close();
        return false;
      }
      var entries = {};
      found.keys.forEach(function(key, i) { entries[key] = found.values[i]; });
      var ok = true;
      Object.keys(entries).sort().forEach(function(key) {
        if (!ok) return;
        if (key.indexOf(path + '/') !== 0) {
          ok = false;
          return;
        }
        IDBFS.storeLocalEntry(key, entries[key], function(error) { if (error) ok = false; });
      });
      if (!ok) {
        db.close();
        return false;
      }
      IDBFS.dbs[path] = db;
      return true;
    },

    // Work that can wait until the first frame is shown: done then, or now when it is.
    whenShown: function(work) {
      if (TwWeb.presented && !TwWeb.afterFirstFrame.length) work();
      else TwWeb.afterFirstFrame.push(work);
    },

    // Writes that reached the storage are counted, for the page's tests.
    countSyncs: function() {
      if (TwWeb.counting) return;
      TwWeb.counting = true;
      var sync = IDBFS.syncfs;
      IDBFS.syncfs = function(mount, populate, finished) {
        return sync(mount, populate, function(e) {
          if (!populate && !e) TwWeb.syncs++;
          finished(e);
        });
      };
    },
  },
  $TwWeb__deps: ['$FS', '$IDBFS'],
  $TwWeb__postset: "Module['keepFolder'] = TwWeb.keepFolder;",

  tw_web_init__deps: ['$TwWeb'],
  tw_web_init: function() {
    TwWeb.canvas = Module['canvas'] || document.querySelector('canvas');
    if (!TwWeb.canvas) return 0;
    // For the page's tests: whether the program sleeps with nothing due, and since when.
    Module['isResting'] = function() { return TwWeb.resting; };
    Module['restingSince'] = function() { return TwWeb.restingSince; };
    Module['storageWrites'] = function() { return TwWeb.syncs; };
    Module['soundsPlayed'] = function() { return TwWeb.played; };
    Module['keptFolders'] = function() { return Object.keys(TwWeb.kept); };
    // The right button is the program's, not the page's menu.
    TwWeb.canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    ['pointerdown', 'keydown', 'touchend'].forEach(function(type) {
      window.addEventListener(type, TwWeb.startAudio, {capture: true, passive: true});
    });
    return 1;
  },

  // Fingers and pens on the canvas reach the program as touches (WebBackend::Touch): 0 put
  // down, 1 slid, 2 lifted, 3 taken away. The page acts on none of them itself: it neither
  // scrolls, nor zooms, nor makes a mouse of them.
  tw_web_listen_touch__deps: ['$TwWeb'],
  tw_web_listen_touch: function(backend) {
    var down = {};
    var listen = function(type, kind) {
      window.addEventListener(type, function(e) {
        // The mouse's own events that follow give whole CSS pixels only: its place is kept
        // here as the pointer event, which comes first, gives it (tw_web_mouse_position).
        if (e.pointerType === 'mouse') {
          TwWeb.mouseX = e.clientX;
          TwWeb.mouseY = e.clientY;
          return;
        }
        if (e.pointerType !== 'touch' && e.pointerType !== 'pen') return;
        if (kind === 0) {
          if (e.target !== TwWeb.canvas) return;
          down[e.pointerId] = true;
        } else if (!down[e.pointerId]) {
          return;
        }
        if (kind >= 2) delete down[e.pointerId];
        e.preventDefault();
        Module['_tw_web_touch'](backend, kind, e.pointerId, e.clientX, e.clientY);
      }, {capture: true, passive: false});
    };
    listen('pointerdown', 0);
    listen('pointermove', 1);
    listen('pointerup', 2);
    listen('pointercancel', 3);
    // A phone turned round: laid out anew, as at a resize (which not every browser sends then).
    var relayout = function() { Module['_tw_web_relayout'](backend); };
    window.addEventListener('orientationchange', relayout);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', relayout);
  },

  // The mouse's place to a fraction of a CSS pixel, when the last pointer event of the mouse
  // was at the whole place the mouse event gives; else that whole place.
  tw_web_mouse_position__deps: ['$TwWeb'],
  tw_web_mouse_position: function(clientX, clientY, out) {
    var near = function(fine, whole) {
      return typeof fine === 'number' && Math.abs(fine - whole) < 1 ? fine : whole;
    };
    HEAPF64[out >> 3] = near(TwWeb.mouseX, clientX);
    HEAPF64[(out >> 3) + 1] = near(TwWeb.mouseY, clientY);
  },

  tw_web_open__deps: ['$TwWeb'],
  tw_web_open: function(width, height) {
    var canvas = TwWeb.canvas;
    canvas.width = width;
    canvas.height = height;
    TwWeb.context = canvas.getContext('2d', {alpha: false});
    if (Module['onScreenOpened']) Module['onScreenOpened'](canvas);
    return TwWeb.context ? 1 : 0;
  },

  // The canvas's place on the page in CSS pixels: left, top, width, height.
  tw_web_canvas_rect__deps: ['$TwWeb'],
  tw_web_canvas_rect: function(out) {
    var r = TwWeb.canvas.getBoundingClientRect();
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
  },

  // The room the page gives the canvas, in CSS pixels: width, height.
  tw_web_view_size__deps: ['$TwWeb'],
  tw_web_view_size: function(out) {
    var stage = TwWeb.canvas.parentElement;
    var width = stage && stage.clientWidth ? stage.clientWidth : window.innerWidth;
    var height = stage && stage.clientHeight ? stage.clientHeight : window.innerHeight;
    HEAPF64[out >> 3] = width;
    HEAPF64[(out >> 3) + 1] = height;
  },

  // At a whole factor each screen pixel is a block of device pixels; below one device pixel a
  // screen pixel the browser scales it smoothly.
  tw_web_show_at__deps: ['$TwWeb'],
  tw_web_show_at: function(cssWidth, cssHeight, scale, smooth) {
    var style = TwWeb.canvas.style;
    style.width = cssWidth + 'px';
    style.height = cssHeight + 'px';
    style.imageRendering = smooth ? 'auto' : '';
    TwWeb.canvas.dataset.scale = smooth ? 'smooth' : scale;
  },

  tw_web_present__deps: ['$TwWeb'],
  // The screen's pixels, of which the rectangle (x, y, w, h) has changed and is put.
  tw_web_present: function(rgba, width, height, x, y, w, h) {
    if (!TwWeb.context) return;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    TwWeb.context.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
    if (!TwWeb.presented) {
      TwWeb.presented = true;
      setTimeout(function() {
        TwWeb.afterFirstFrame.forEach(function(work) { work(); });
        TwWeb.afterFirstFrame = [];
      }, 0);
    }
    if (Module['onPresent']) Module['onPresent'](TwWeb.canvas);
  },

  tw_web_set_title: function(text) {
    document.title = UTF8ToString(text);
  },

  // The icon as the page's: the pixels drawn on a canvas of their own, given as a PNG. Made
  // once the first frame is shown, since the tab's icon can wait for it.
  tw_web_set_icon__deps: ['$TwWeb'],
  tw_web_set_icon: function(rgba, width, height) {
    var bytes = new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer);
    TwWeb.whenShown(function() {
      var c = document.createElement('canvas');
      c.width = width;
      c.height = height;
      c.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
      var link = document.querySelector('link[rel~="icon"]');
      if (!link) {
        link = document.createElement('link');
        link.rel = 'icon';
        document.head.appendChild(link);
      }
      link.href = c.toDataURL('image/png');
    });
  },

  tw_web_set_cursor__deps: ['$TwWeb'],
  tw_web_set_cursor: function(wait) {
    TwWeb.canvas.style.cursor = wait ? 'wait' : 'default';
  },

  // Sleep until tw_web_wake or, when ms >= 0, until ms have passed.
  tw_web_wait__deps: ['$TwWeb'],
  tw_web_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = null;
      var done = false;
      var finish = function() {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        TwWeb.wake = null;
        TwWeb.resting = false;
        wakeUp(0);
      };
      TwWeb.resting = ms < 0;
      if (TwWeb.resting) TwWeb.restingSince = performance.now();
      // Called from inside the program's event callback: the program resumes once that
      // callback has returned, never inside it.
      TwWeb.wake = function() {
        Promise.resolve().then(finish);
      };
      if (ms >= 0) timer = setTimeout(finish, ms);
    });
  },

  tw_web_wake__deps: ['$TwWeb'],
  tw_web_wake: function() {
    if (TwWeb.wake) TwWeb.wake();
  },

  tw_web_audio_available: function() {
    return (typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext)) ? 1 : 0;
  },

  // Plays `count` signed 16-bit samples at `rate`, cutting off what played. Before the first
  // gesture the page may not sound: the samples are dropped then.
  tw_web_audio_play__deps: ['$TwWeb'],
  tw_web_audio_play: function(samples, count, rate) {
    var audio = TwWeb.audio;
    TwWeb.stopSource();
    if (!audio || audio.state === 'closed' || count <= 0) {
      TwWeb.quiet();
      return;
    }
    var buffer = audio.createBuffer(1, count, rate);
    var data = buffer.getChannelData(0);
    var base = samples >> 1;
    for (var i = 0; i < count; i++) data[i] = HEAP16[base + i] / 32768;
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.onended = function() {
      if (TwWeb.source !== source) return;
      TwWeb.source = null;
      TwWeb.quiet();
    };
    TwWeb.source = source;
    if (audio.state === 'suspended') audio.resume();
    source.start();
    TwWeb.played++;
  },

  tw_web_audio_stop__deps: ['$TwWeb'],
  tw_web_audio_stop: function() {
    TwWeb.stopSource();
    TwWeb.quiet();
  },

  // Keeps the folder in the browser's storage: what the storage holds is brought in now, and
  // the program's own fsync of a file written there (the settings file's writer makes one
  // before it renames, and one of the folder after) writes it to the storage, the program
  // sleeping until the storage has it: a write that returns is kept. 1 when the storage
  // answered, 0 when the folder stays in memory only. The page may have begun this for the
  // folder already, while the program was still loading (Module.keepFolder): then its answer
  // is the program's.
  tw_web_keep_folder__deps: ['$TwWeb'],
  tw_web_keep_folder: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    return Asyncify.handleSleep(function(wakeUp) {
      TwWeb.keepFolder(path, function(kept) { wakeUp(kept ? 1 : 0); });
    });
  },

  // The page's controls that mirror the program's have the keyboard: keys are theirs then.
  tw_web_keys_for_page: function() {
    var spoken = document.getElementById('tarnwick-spoken');
    return spoken && spoken.contains(document.activeElement) ? 1 : 0;
  },

  // What the screen shows, in words (WebInput.h: SpokenJson), into the page's accessibility
  // tree: the live text into the polite live region, read out each time it is given (the
  // same text again too); the main window's buttons and texts in a region; each dialog as a
  // dialog whose buttons, boxes and sliders, when operated, operate the program's. The tree
  // is made anew only when what it holds changes shape, so that the control a screen reader
  // stands on keeps the focus while its value or a text changes.
  tw_web_speak__deps: ['$TwWeb', '$TwWebSpeak'],
  tw_web_speak: function(backend, jsonPtr) {
    var spoken = JSON.parse(UTF8ToString(jsonPtr));
    // What the first frame shows is said once it is shown.
    TwWeb.whenShown(function() { TwWebSpeak(backend, spoken); });
  },

  $TwWebSpeak__deps: ['$TwWeb'],
  $TwWebSpeak: function(backend, spoken) {
    var live = document.getElementById('tarnwick-live');
    if (live && spoken.count !== TwWeb.liveCount) {
      TwWeb.liveCount = spoken.count;
      if (live.textContent === spoken.live) {
        live.textContent = '';
        setTimeout(function() { live.textContent = spoken.live; }, 100);
      } else {
        live.textContent = spoken.live;
      }
    }
    var holder = document.getElementById('tarnwick-windows');
    if (!holder) return;
    var shape = JSON.stringify(spoken.windows.map(function(w) {
      return [w.title, w.dialog, w.controls.map(function(c) {
        return [c.kind, c.kind === 'text' ? '' : c.text];
      })];
    }));
    var act = function(c, value) { Module['_tw_web_act'](backend, c.x, c.y, value); };
    if (shape !== TwWeb.shape) {
      TwWeb.shape = shape;
      var focused = document.activeElement && holder.contains(document.activeElement)
          ? document.activeElement.dataset.place : null;
      holder.textContent = '';
      // While a dialog is open the rest of the program takes no input, and is not offered.
      var modal = spoken.windows.some(function(w) { return w.dialog; });
      spoken.windows.forEach(function(w, i) {
        var box = document.createElement('div');
        box.setAttribute('role', w.dialog ? 'dialog' : 'region');
        if (w.dialog) box.setAttribute('aria-modal', 'true');
        else if (modal) box.setAttribute('aria-hidden', 'true');
        box.setAttribute('aria-label', w.title);
        w.controls.forEach(function(c, j) {
          var e;
          if (c.kind === 'text') {
            e = document.createElement('p');
          } else if (c.kind === 'button') {
            e = document.createElement('button');
            e.type = 'button';
            e.textContent = c.text;
            e.addEventListener('click', function() { act(c, c.value); });
          } else if (c.kind === 'checkbox') {
            e = document.createElement('input');
            e.type = 'checkbox';
            e.setAttribute('aria-label', c.text);
            e.addEventListener('change', function() { act(c, c.value); });
          } else {
            e = document.createElement('input');
            e.type = 'range';
            e.setAttribute('aria-label', c.text);
            e.addEventListener('change', function() { act(c, Number(e.value)); });
          }
          e.dataset.place = i + '.' + j;
          box.appendChild(e);
        });
        holder.appendChild(box);
      });
      if (focused) {
        var again = holder.querySelector('[data-place="' + focused + '"]');
        if (again) again.focus();
      }
    }
    spoken.windows.forEach(function(w, i) {
      w.controls.forEach(function(c, j) {
        var e = holder.querySelector('[data-place="' + i + '.' + j + '"]');
        if (!e) return;
        if (c.kind === 'text') {
          if (e.textContent !== c.text) e.textContent = c.text;
        } else if (c.kind === 'checkbox') {
          e.checked = c.checked;
        } else if (c.kind === 'slider') {
          e.min = c.min;
          e.max = c.max;
          e.value = c.value;
        }
      });
    });
  },

  // The program has ended with this status.
  tw_web_ended: function(status) {
    if (Module['onEnded']) Module['onEnded'](status);
  },
});
