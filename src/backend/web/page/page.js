// The page around the game: checks for WebGL 2, shows a loading bar while the code and the
// data arrive, starts the sound on the first touch and keeps the game installable.
(function () {
  'use strict';
  var overlay = document.getElementById('overlay');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');
  var started = performance.now();

  function fail(text) {
    overlay.classList.remove('gone');
    overlay.classList.add('failed');
    message.textContent = text;
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('This browser cannot show the game: it needs WebGL 2, which is missing or switched off here. ' +
         'A current Chrome, Firefox or Safari has it; where it is switched off, turn on hardware acceleration.');
    return;
  }

  // Two downloads fill the bar: the code (.wasm) and the data (font), each by its bytes.
  var loaded = { wasm: 0, data: 0 }, total = { wasm: 0, data: 0 };
  function progress() {
    var all = total.wasm + total.data;
    if (all > 0) fill.style.width = Math.min(100, 100 * (loaded.wasm + loaded.data) / all) + '%';
  }

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    fail('The graphics were lost (the browser took the GPU back). Reload the page to go on; saved work is kept.');
  });

  // Browsers keep sound off until the player touches the page; resume SDL's audio then.
  function resumeSound() {
    var sdl = window.Module && window.Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, { capture: true, passive: true });
  });

  // The game is played in landscape. Browsers lock the orientation only in full screen or in
  // an installed app, and go full screen only on a gesture: both are asked on the first touch
  // of a finger (a desktop's mouse keeps its window). Where the lock is refused, the game's
  // own "Turn your phone" cover shows in portrait.
  var landscapeAsked = false;
  function lockLandscape(e) {
    if (landscapeAsked || (e.type === 'pointerup' && e.pointerType === 'mouse')) return;
    landscapeAsked = true;
    var root = document.documentElement;
    var installed = window.matchMedia && matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    var full = Promise.resolve('already');
    if (!installed && !document.fullscreenElement && root.requestFullscreen) {
      try {
        full = root.requestFullscreen({ navigationUI: 'hide' }).then(function () { return 'yes'; });
      } catch (err) {
        full = Promise.reject(err);
      }
    }
    full.catch(function (err) { return 'refused (' + err.message + ')'; }).then(function (how) {
      var o = screen.orientation, locked;
      try {
        if (!o || !o.lock) throw new Error('this browser has no orientation lock');
        locked = Promise.resolve(o.lock('landscape'));
      } catch (err) {
        locked = Promise.reject(err);
      }
      return locked.then(function () {
        console.log('Quernhollow: locked to landscape (full screen: ' + how + ')');
      }, function (err) {
        console.log('Quernhollow: landscape lock refused (' + (err && err.message) + '; full screen: ' + how +
                    '); portrait shows "Turn your phone"');
      });
    });
  }
  ['touchend', 'pointerup'].forEach(function (type) {
    document.addEventListener(type, lockLandscape, { capture: true, passive: true });
  });
  // Safari zooms on a pinch whatever the viewport says; the game takes two fingers itself.
  ['gesturestart', 'gesturechange'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m) {
        loaded.data = +m[1];
        total.data = +m[2];
        progress();
      }
    },
    instantiateWasm: function (imports, done) {
      fetch('quernhollow.wasm').then(function (response) {
        if (!response.ok) throw new Error('quernhollow.wasm: ' + response.status + ' ' + response.statusText);
        total.wasm = +response.headers.get('Content-Length') || 0;
        if (!response.body || !total.wasm) return response.arrayBuffer();
        var reader = response.body.getReader(), chunks = [];
        return (function pump() {
          return reader.read().then(function (r) {
            if (r.done) return new Blob(chunks).arrayBuffer();
            chunks.push(r.value);
            loaded.wasm += r.value.length;
            progress();
            return pump();
          });
        })();
      }).then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      }).then(function (result) {
        done(result.instance, result.module);
      }).catch(function (err) {
        fail('The game could not be loaded (' + err.message + '). Check the connection and reload.');
      });
      return {};
    },
    onRuntimeInitialized: function () {
      fill.style.width = '100%';
      overlay.classList.add('gone');
      console.log('Quernhollow: running after ' + Math.round(performance.now() - started) + ' ms');
    },
    onAbort: function (what) {
      fail('The game stopped with an error (' + what + '). Reload the page to start again; saved work is kept.');
    },
    onFirstFrame: function () {
      console.log('Quernhollow: first frame after ' + Math.round(performance.now()) + ' ms');
    },
    onDataPersisted: function () {
      console.log('Quernhollow: saved work stored');
    },
    onGameEnded: function () {
      fail('The game has ended. Reload the page to play again.');
    }
  };

  var script = document.createElement('script');
  script.src = 'quernhollow.js';
  script.onerror = function () { fail('The game could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(script);

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.log('Quernhollow: no offline copy (' + err.message + ')');
      });
    });
  }
})();
