// The browser build's counterpart of pachislot-headless (scripts/web-play runs this): plays a
// machine in the page of build-web/ in headless Chromium and writes the same screenshots, sound
// log and play data. Options as in pachislot-headless; the exit code is the game's.
//   web-play MACHINE [--frames N] [--input FILE] [--seed N] [--screenshot FRAME:FILE]...
//            [--sound-log FILE] [--data-dir DIR] [--build DIR] [--timeout SECONDS] [--clock SECONDS]
//            [--lang LANGUAGE]
// --clock starts the page's wall clock (the game's dates) at SECONDS since 1970; the page's time
// zone is UTC.
// MACHINE: "lantern-tide" (the page's bundled machine), a machine archive (.zip, .tar.gz) or a
// machine folder (packed as <folder name>.tar.gz). --data-dir DIR receives the play data the run
// wrote, in DIR/<machine name>/, as pachislot-headless --data-dir DIR writes it.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(import.meta.url);
const usage = 'usage: web-play MACHINE [--frames N] [--input FILE] [--seed N] [--screenshot FRAME:FILE]... ' +
  '[--sound-log FILE] [--data-dir DIR] [--build DIR] [--timeout SECONDS] [--clock SECONDS] [--lang LANGUAGE]';

function fail(text, code = 2) {
  process.stderr.write(`web-play: error: ${text}\n`);
  process.exit(code);
}

function parse(argv) {
  const o = { screenshots: [], build: 'build-web', timeout: 600 };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--help' || a === '-h') { process.stdout.write(usage + '\n'); process.exit(0); }
    if (a === '--version') { process.stdout.write('web-play 1.0.0\n'); process.exit(0); }
    if (!a.startsWith('--')) { if (o.machine) fail(`a second machine ${a}\n${usage}`); o.machine = a; continue; }
    const v = argv[++i];
    if (v === undefined) fail(`${a} needs a value\n${usage}`);
    if (a === '--frames' || a === '--seed' || a === '--timeout' || a === '--clock') {
      if (!/^[0-9]+$/.test(v)) fail(`${a} needs a whole number, not ${v}`);
      o[a.slice(2)] = Number(v);
    } else if (a === '--screenshot') {
      const m = /^([0-9]+):(.+)$/.exec(v);
      if (!m) fail('--screenshot needs FRAME:FILE, e.g. 599:shot.png');
      o.screenshots.push({ frame: Number(m[1]), file: path.resolve(m[2]) });
    } else if (a === '--input') o.input = path.resolve(v);
    else if (a === '--sound-log') o.soundLog = path.resolve(v);
    else if (a === '--data-dir') o.dataDir = path.resolve(v);
    else if (a === '--build') o.build = path.resolve(v);
    else if (a === '--lang') o.lang = v;
    else fail(`unknown option ${a}\n${usage}`);
  }
  if (!o.machine) fail(usage);
  return o;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  fail('chromium not found on PATH (scripts/install-deps --web installs it)', 1);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function serve(roots) {  // roots: url prefix -> folder
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    for (const [prefix, folder] of Object.entries(roots)) {
      if (!url.startsWith(prefix)) continue;
      const file = path.join(folder, url.slice(prefix.length) || 'index.html');
      if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) break;
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      fs.createReadStream(file).pipe(res);
      return;
    }
    res.writeHead(404);
    res.end();
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function main() {
  const o = parse(process.argv.slice(2));
  const build = path.resolve(o.build);
  if (!fs.existsSync(path.join(build, 'pachislot.wasm'))) fail(`${build} holds no web build (make web)`, 1);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'web-play-'));
  let browser = null, server = null;
  try {
    const query = new URLSearchParams();
    if (o.machine !== 'lantern-tide') {
      const m = path.resolve(o.machine);
      if (!fs.existsSync(m)) fail(`${o.machine} does not exist`);
      let name = path.basename(m);
      if (fs.statSync(m).isDirectory()) {
        name += '.tar.gz';
        execFileSync('tar', ['czf', path.join(scratch, name), '-C', path.dirname(m), path.basename(m)]);
      } else fs.copyFileSync(m, path.join(scratch, name));
      query.set('machine', 'test/' + encodeURIComponent(name));
    }
    if (o.frames !== undefined) query.set('frames', String(o.frames));
    if (o.clock !== undefined) query.set('clock', String(o.clock));
    query.set('lang', o.lang || 'en');  // the program's texts in a known language, whatever the browser's
    if (o.seed !== undefined) query.set('seed', String(o.seed));
    if (o.input) { fs.copyFileSync(o.input, path.join(scratch, 'input.txt')); query.set('input', 'test/input.txt'); }
    for (const f of new Set(o.screenshots.map((s) => s.frame))) query.append('screenshot', String(f));
    query.set('soundlog', '1');  // also marks a test run when no other option does
    server = await serve({ '/test/': scratch, '/': build });
    const { chromium } = require('playwright-core');
    const root = typeof process.getuid === 'function' && process.getuid() === 0;
    browser = await chromium.launch({
      executablePath: findChromium(), headless: true, chromiumSandbox: !root,
      args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--disable-quic'],
    });
    const page = await (await browser.newContext({ timezoneId: 'UTC' })).newPage();
    page.on('pageerror', (e) => process.stderr.write(`web-play: page error: ${e}\n`));
    const started = Date.now();
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?${query}`);
    await page.waitForFunction(() => window.pachislotResult !== undefined, null,
      { timeout: o.timeout * 1000, polling: 200 });
    const result = await page.evaluate(() => window.pachislotResult);
    for (const line of result.log) process.stderr.write(line + '\n');
    const file = (name) => (result.files[name] !== undefined ? Buffer.from(result.files[name], 'base64') : null);
    for (const s of o.screenshots) {
      const bytes = file(`out/shot-${s.frame}.png`);
      if (bytes) fs.writeFileSync(s.file, bytes);
    }
    if (o.soundLog) fs.writeFileSync(o.soundLog, file('out/sound.log') || '');
    if (o.dataDir) {
      for (const [name, b64] of Object.entries(result.files)) {
        if (!name.startsWith('data/')) continue;
        const target = path.join(o.dataDir, name.slice(5));
        fs.mkdirSync(path.dirname(target), { recursive: true });
        fs.writeFileSync(target, Buffer.from(b64, 'base64'));
      }
    }
    if (process.env.WEB_PLAY_TIMING && result.stats) {
      const s = result.stats;
      process.stderr.write(`web-play: ${s.frames} frames, ${(s.frameMs / s.frames).toFixed(2)} ms per frame, ` +
        `first frame ${s.firstFrameAt.toFixed(0)} ms after navigation, ${((Date.now() - started) / 1000).toFixed(2)} s in all\n`);
    }
    return result.exitCode;
  } finally {
    if (browser) await browser.close();
    if (server) server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().then((code) => process.exit(code), (e) => fail(String(e && e.message ? e.message : e), 1));
