// Starts Tarnwick on the page: checks that the browser can run it (WebAssembly, and IndexedDB
// to keep the choice of questions), hands the page's query parameters to the program as its
// command line ("?europe=2026" is --europe=2026), puts the help file where the program looks
// for it, keeps the page for a start without the network, and shows a notice when the program
// cannot start or has ended.
(function () {
  'use strict';

  // Where the program looks for the files served beside the page (app/main_web.cpp).
  var PROGRAM_DIR = '/tarnwick';
  var HELP_FILE = 'Tarnwick.hlp';
  // What index.html asked for while the page loaded: the program, the settings file's folder
  // as the browser's storage keeps it, which is read back while the program compiles, and a
  // catalogue.
  var early = window.tarnwickEarly;

  var canvas = document.getElementById('tarnwick-screen');
  var output = [];

  function notice(title, text, again) {
    document.getElementById('tarnwick-notice-title').textContent = title;
    document.getElementById('tarnwick-notice-text').textContent = text;
    var pre = document.getElementById('tarnwick-notice-output');
    pre.textContent = output.join('\n');
    pre.hidden = output.length === 0;
    var button = document.getElementById('tarnwick-notice-again');
    button.hidden = !again;
    button.querySelector('button').onclick = function () { location.reload(); };
    document.getElementById('tarnwick-stage').hidden = true;
    document.getElementById('tarnwick-notice').hidden = false;
    document.title = title;
  }

  // "?a=1&b" as ["--a=1", "--b"], in the page's order.
  function commandLine(search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, key) {
      if (key) args.push(value === '' ? '--' + key : '--' + key + '=' + value);
    });
    return args;
  }

  // The help file after the first frame: the program reads it only when help is asked for.
  function fetchHelp() {
    fetch(HELP_FILE).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (bytes) {
      Module.FS.writeFile(PROGRAM_DIR + '/' + HELP_FILE, new Uint8Array(bytes));
    }).catch(function (error) {
      console.warn('The help file could not be fetched: ' + error);
    });
  }

  // The page kept for a start without the network (sw.js), once the program shows; at every
  // start the server is asked for a newer build, which the next start then is.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      // Without the network there is no newer build to be had: that is no fault.
      registration.update().catch(function () {});
    }, function (error) {
      console.warn('The page is not kept for use without the network: ' + error);
    });
  }

  // The program and its data are fetched at once; the storage is checked (the settings'
  // folder read back) while the program compiles, and the program runs once it has answered.
  // A file the program needs before its first frame would be fetched here too, as a run
  // dependency beside the storage's.
  function start() {
    var times = window.tarnwickTimes = {presents: 0, firstFrame: null};
    window.Module = {
      canvas: canvas,
      arguments: commandLine(location.search),
      // The catalogue the program will most likely ask for, already on its way (index.html).
      catalogue: early.catalogue,
      print: function (line) { output.push(line); console.log(line); },
      printErr: function (line) { output.push(line); console.warn(line); },
      // The program as the page compiled it while it loaded (index.html); else fetched now.
      instantiateWasm: function (imports, receive) {
        var fromBytes = function () {
          return fetch('tarnwick.wasm', {credentials: 'same-origin'}).then(function (response) {
            if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
            return response.arrayBuffer();
          }).then(function (bytes) { return WebAssembly.compile(bytes); });
        };
        var compiled = early.program ? early.program.catch(fromBytes) : fromBytes();
        compiled.then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
          });
        }).catch(function (error) {
          Module.onAbort('the program could not be loaded: ' + error);
        });
        return {};
      },
      preInit: [function () {
        Module.FS.mkdirTree(PROGRAM_DIR);
        Module.addRunDependency('storage');
        Module.keepFolder(early.settingsDir, function (kept) {
          if (kept) Module.removeRunDependency('storage');
          else storageMissing();
        }, early.stored);
      }],
      onPresent: function () {
        times.presents++;
        if (times.firstFrame === null) {
          times.firstFrame = performance.now();
          setTimeout(function () {
            fetchHelp();
            keepOffline();
          }, 0);
        }
        window.dispatchEvent(new Event('tarnwick-present'));
      },
      onEnded: function (status) {
        // A page cannot close itself: it says the program has ended, and offers a new start.
        window.tarnwickEnded = status;
        notice(status === 0 ? 'Tarnwick has ended' : 'Tarnwick has stopped',
               status === 0 && output.length === 0
                   ? 'You can close this page, or start Tarnwick again.' : '', true);
      },
      onAbort: function (what) {
        window.tarnwickEnded = -1;
        notice('Tarnwick has stopped', 'Something went wrong inside the program (' + what +
               '). Starting it again usually helps.', true);
      },
    };
    var script = document.createElement('script');
    script.src = 'tarnwick.js';
    script.onerror = function () {
      notice('Tarnwick could not be loaded',
             'The program\'s files did not arrive. Please check the connection and reload the page.',
             true);
    };
    document.body.appendChild(script);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    notice('Tarnwick needs a newer browser',
           'Tarnwick runs in the browser as WebAssembly, which this browser does not offer (or ' +
           'has switched off). Any current Chrome, Edge, Firefox or Safari will do.', false);
    return;
  }
  function storageMissing() {
    notice('Tarnwick needs the browser\'s storage',
           'Tarnwick keeps your choice of questions in the browser\'s storage (IndexedDB), ' +
           'which is missing or switched off here, as it may be in a private window. Please ' +
           'open the page in a normal window, or allow this site to store data.', false);
  }
  var storage;
  try {
    storage = !!window.indexedDB;
  } catch (e) {
    storage = false;  // a page kept from the storage altogether
  }
  if (!storage) {
    storageMissing();
    return;
  }
  start();
})();
