// The browser side of the web backend (src/platform/web/backend_web.cpp) and of the page's start:
// the canvas, input, sound, the page's file system (IndexedDB under /persist) and the arguments
// taken from the page's address. Runs before the program (emcc --pre-js).
//
// Address parameters:
//   machine=URL        play the machine archive at URL (same site) instead of the bundled one
//   lang=LANGUAGE      the language of the program's own texts (default: the browser's, e.g. ja)
// A test run (scripts/web-play) adds, with pachislot-headless's meanings:
//   frames=N seed=N input=URL (the input script) screenshot=FRAME (repeatable) soundlog=1
// and may set the wall clock's start (what the game's dates show): clock=SECONDS since 1970.
// and receives the result in window.pachislotResult: {exitCode, files: {name: base64}, log}.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  const params = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  const testRun = ['frames', 'seed', 'input', 'screenshot', 'soundlog'].some((k) => params.has(k));
  const logLines = [];
  const kMixRate = 48000;
  const kAudioAheadSeconds = 0.12;
  const dataDir = testRun ? '/test-data' : '/persist/data';
  if (testRun && params.has('clock')) {
    const startMs = Number(params.get('clock')) * 1000, since = performance.now();
    Date.now = () => Math.floor(startMs + performance.now() - since);
  }
  Module.canvas = Module.canvas || document.getElementById('canvas');
  Module.print = (text) => { console.log(text); logLines.push(text); };
  Module.printErr = (text) => { console.warn(text); logLines.push(text); };
  Module.arguments = Module.arguments || [];
  Module.preRun = Module.preRun || [];

  // ---------------------------------------------------------------------------------------------
  // The page's file system: /persist in IndexedDB (play data, options, a dropped archive).
  // ---------------------------------------------------------------------------------------------
  let syncing = false, syncAgain = false;
  function syncFiles() {
    if (testRun) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('pachislot: cannot store the play data: ' + err);
      if (syncAgain) { syncAgain = false; syncFiles(); }
    });
  }

  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    return new Uint8Array(await response.arrayBuffer());
  }

  Module.preRun.push(() => {
    addRunDependency('pachislot-files');
    ENV.XDG_DATA_HOME = '/persist/data';
    ENV.XDG_CONFIG_HOME = '/persist/config';
    // The program's texts in the page's language: the visitor's browser chooses, ?lang= overrides.
    ENV.PACHISLOT_LANGUAGE = params.get('lang') ||
      (typeof navigator !== 'undefined' && (navigator.languages || [])[0]) ||
      (typeof navigator !== 'undefined' && navigator.language) || 'en';
    FS.mkdir('/persist');
    if (!testRun) FS.mount(IDBFS, {}, '/persist');
    const ready = new Promise((resolve) => (testRun ? resolve() : FS.syncfs(true, () => resolve())));
    ready.then(async () => {
      for (const d of ['/persist/data', '/persist/config', '/persist/dropped', '/archives', '/test-out', dataDir]) {
        try { FS.mkdir(d); } catch (e) { /* there already */ }
      }
      let machine = '/machines/lantern-tide';
      const dropped = FS.readdir('/persist/dropped').filter((n) => n !== '.' && n !== '..');
      if (params.has('machine')) {
        const url = params.get('machine');
        const name = decodeURIComponent(url.split('/').pop().split('?')[0]) || 'machine.zip';
        FS.writeFile('/archives/' + name, await fetchBytes(url));
        machine = '/archives/' + name;
      } else if (!testRun && dropped.length) {
        machine = '/persist/dropped/' + dropped[0];
      }
      // The data's font holds the bundled machine's characters only: another machine gets the
      // whole font (fonts/ipag.ttf beside the page), which the font table then prefers.
      if (machine !== '/machines/lantern-tide') {
        try { FS.mkdir('/fonts'); } catch (e) { /* there already */ }
        FS.writeFile('/fonts/ipag.ttf', await fetchBytes('fonts/ipag.ttf'));
      }
      const args = ['--machine', machine, '--data-dir', dataDir];
      if (params.has('frames')) args.push('--frames', params.get('frames'));
      if (params.has('seed')) args.push('--seed', params.get('seed'));
      if (params.has('input')) {
        FS.writeFile('/test-out/input.txt', await fetchBytes(params.get('input')));
        args.push('--input', '/test-out/input.txt');
      }
      for (const f of params.getAll('screenshot')) args.push('--screenshot', f + ':/test-out/shot-' + f + '.png');
      if (params.has('soundlog')) args.push('--sound-log', '/test-out/sound.log');
      Module.arguments.push(...args);
      removeRunDependency('pachislot-files');
    }).catch((e) => showError(String(e)));
  });

  // ---------------------------------------------------------------------------------------------
  // The end of the program, and the error screen
  // ---------------------------------------------------------------------------------------------
  function base64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function collectFiles(folder, prefix, files) {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) collectFiles(path, prefix + name + '/', files);
      else files[prefix + name] = base64(FS.readFile(path));
    }
  }
  function showError(text) {
    const screen = document.getElementById('error');
    if (!screen) return;
    screen.querySelector('pre').textContent = text + '\n\n' + logLines.join('\n');
    screen.hidden = false;
  }
  Module.onGameExit = (code) => {
    syncFiles();
    if (testRun) {
      const files = {};
      collectFiles('/test-out', 'out/', files);
      collectFiles(dataDir, 'data/', files);
      window.pachislotResult = { exitCode: code, files, log: logLines, stats: Module.pachislotStats };
    } else if (code !== 0) {
      showError('The machine could not be played (exit code ' + code + ').');
    }
  };
  Module.onAbort = (what) => {
    showError('The program stopped: ' + what);
    if (testRun) window.pachislotResult = { exitCode: 1, files: {}, log: logLines.concat(['abort: ' + what]) };
  };

  // ---------------------------------------------------------------------------------------------
  // Canvas, input and sound: Module.pachislotWeb, called by the web backend
  // ---------------------------------------------------------------------------------------------
  let canvas = null, context = null, width = 0, height = 0, image = null;
  let audio = null, worklet = null, audioStart = 0, framesQueued = 0;

  function layOut() {  // letterboxed: the largest size of the back buffer's shape that fits
    if (!canvas) return;
    const box = canvas.parentElement.getBoundingClientRect();
    const scale = Math.min(box.width / width, box.height / height);
    canvas.style.width = Math.floor(width * scale) + 'px';
    canvas.style.height = Math.floor(height * scale) + 'px';
  }

  function toBackBuffer(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((clientX - r.left) * width / r.width);
    const y = Math.floor((clientY - r.top) * height / r.height);
    return x >= 0 && y >= 0 && x < width && y < height ? [x, y] : null;
  }

  function sendTouches(list, device) {
    const points = [];
    for (const t of list) {
      const p = toBackBuffer(t.clientX, t.clientY);
      if (p) points.push(p[0], p[1], t.identifier & 0x7fffffff);
    }
    const ptr = _malloc(Math.max(points.length, 1) * 4);
    HEAP32.set(points, ptr >> 2);
    _pachislot_web_touches(ptr, points.length / 3, device);
    _free(ptr);
  }

  async function startAudio() {
    if (audio || typeof AudioWorkletNode === 'undefined' || testRun) return;
    try {
      audio = new AudioContext({ sampleRate: kMixRate, latencyHint: 'interactive' });
      await audio.audioWorklet.addModule('pachislot-audio.js');
      worklet = new AudioWorkletNode(audio, 'pachislot-output', { outputChannelCount: [2] });
      worklet.connect(audio.destination);
      audioStart = audio.currentTime;
      framesQueued = 0;
    } catch (e) {
      console.warn('pachislot: no sound: ' + e);
      worklet = null;
    }
  }

  const downButtons = new Set();
  function onKey(e, down) {
    if (down && e.code === 'Enter' && e.altKey) { toggleFullscreen(); e.preventDefault(); return; }
    const code = stringToNewUTF8(e.code);
    const known = _pachislot_web_key(code, down ? 1 : 0);
    _free(code);
    if (known) e.preventDefault();
    if (down) startAudio();
  }
  function stringToNewUTF8(s) {
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else (canvas.parentElement.requestFullscreen ? canvas.parentElement.requestFullscreen() : null);
  }
  Module.toggleFullscreen = toggleFullscreen;

  let mouseHeld = false;
  Module.pachislotWeb = {
    init(w, h) {
      canvas = Module.canvas;
      if (!canvas) return 0;
      width = w; height = h;
      canvas.width = w; canvas.height = h;
      context = canvas.getContext('2d');
      image = context.createImageData(w, h);
      layOut();
      window.addEventListener('resize', layOut);
      document.addEventListener('fullscreenchange', layOut);
      window.addEventListener('keydown', (e) => onKey(e, true));
      window.addEventListener('keyup', (e) => onKey(e, false));
      window.addEventListener('blur', () => _pachislot_web_release_keys());
      const touchHandler = (e) => { e.preventDefault(); startAudio(); sendTouches(e.touches, 0);
        if (e.type === 'touchend') for (const t of e.changedTouches) {
          const p = toBackBuffer(t.clientX, t.clientY);
          if (p) _pachislot_web_tap(p[0], p[1], t.identifier & 0x7fffffff, 0);
        } };
      for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
        canvas.addEventListener(type, touchHandler, { passive: false });
      canvas.addEventListener('mousedown', (e) => { if (e.button !== 0) return; mouseHeld = true; startAudio();
        sendTouches([{ clientX: e.clientX, clientY: e.clientY, identifier: 0 }], -1); });
      window.addEventListener('mousemove', (e) => { if (mouseHeld)
        sendTouches([{ clientX: e.clientX, clientY: e.clientY, identifier: 0 }], -1); });
      window.addEventListener('mouseup', (e) => { if (e.button !== 0 || !mouseHeld) return; mouseHeld = false;
        const p = toBackBuffer(e.clientX, e.clientY);
        if (p) _pachislot_web_tap(p[0], p[1], 0, -1);
        sendTouches([], -1); });
      window.addEventListener('pagehide', syncFiles);
      if (navigator.storage && navigator.storage.persist && !testRun) navigator.storage.persist();
      return 1;
    },
    shutdown() { syncFiles(); },
    present(ptr, w, h) {
      image.data.set(HEAPU8.subarray(ptr, ptr + w * h * 4));
      context.putImageData(image, 0, 0);
    },
    gamepadButtons() {  // the buttons held on any gamepad of the standard layout, as bits
      if (!navigator.getGamepads) return 0;
      let bits = 0;
      for (const pad of navigator.getGamepads()) {
        if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
        pad.buttons.forEach((b, i) => { if (i < 31 && b.pressed) bits |= 1 << i; });
      }
      return bits;
    },
    viewWidth() { return canvas ? Math.round(canvas.getBoundingClientRect().width) : 0; },
    viewHeight() { return canvas ? Math.round(canvas.getBoundingClientRect().height) : 0; },
    syncFiles,
    audioFramesWanted() {
      if (!worklet || audio.state !== 'running') return 0;
      const played = Math.floor((audio.currentTime - audioStart) * kMixRate);
      if (framesQueued < played) framesQueued = played;  // the queue ran dry: start again from now
      return Math.max(0, Math.ceil(kAudioAheadSeconds * kMixRate) - (framesQueued - played));
    },
    queueAudio(ptr, frames) {
      worklet.port.postMessage(HEAPF32.slice(ptr >> 2, (ptr >> 2) + frames * 2));
      framesQueued += frames;
    },
    // A dropped or chosen machine archive: kept in IndexedDB, played from the next start on.
    async keepArchive(file) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      for (const n of FS.readdir('/persist/dropped')) if (n !== '.' && n !== '..') FS.unlink('/persist/dropped/' + n);
      FS.writeFile('/persist/dropped/' + file.name.replace(/[\/\\]/g, '_'), bytes);
      await new Promise((resolve) => FS.syncfs(false, resolve));
    },
    async forgetArchive() {
      for (const n of FS.readdir('/persist/dropped')) if (n !== '.' && n !== '..') FS.unlink('/persist/dropped/' + n);
      await new Promise((resolve) => FS.syncfs(false, resolve));
    },
  };
})();
