// The page as a player uses it, in headless Chromium (part of scripts/web-test): keys play a game
// and open the menu, a click on the canvas is a touch, a gamepad's Start button opens the menu,
// the play data survive closing the browser and opening the same profile again, and a machine
// archive dropped on the page plays (with the whole font) and is kept for the next visit.
// Prints one line per check and "N passed, N failed".
//   node web-live.mjs BUILD_DIR [MACHINE_FOLDER_TO_DROP]
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const build = path.resolve(process.argv[2] || 'build-web');
const dropFolder = process.argv[3] ? path.resolve(process.argv[3]) : null;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-live-'));
let passed = 0, failed = 0;
const check = (what, ok, said = '') => {
  ok ? ++passed : ++failed;
  console.log(`${ok ? 'ok     ' : 'FAILED '} ${what}${said ? ': ' + said : ''}`);
};
const chromiumPath = (process.env.PATH || '').split(':').map((d) => path.join(d, 'chromium')).find((p) => fs.existsSync(p));

const server = http.createServer((req, res) => {
  const file = path.join(build, decodeURIComponent(new URL(req.url, 'http://x').pathname).slice(1) || 'index.html');
  if (!file.startsWith(build) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  const type = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' }[path.extname(file)];
  res.writeHead(200, { 'Content-Type': type || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const root = typeof process.getuid === 'function' && process.getuid() === 0;
const open = () => chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, headless: true, chromiumSandbox: !root, viewport: { width: 960, height: 600 },
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
// A cheap fingerprint of what the canvas shows.
const canvasHash = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let h = 0;
  for (let i = 0; i < d.length; i += 4093) h = (h * 31 + d[i]) | 0;
  return h;
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

try {
  let context = await open();
  let page = context.pages()[0] || await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => Module.pachislotWeb && document.getElementById('canvas').width === 1920, null, { timeout: 30000 });
  await sleep(2500);
  const atRest = await canvasHash(page);
  for (const key of ['Digit3', 'ArrowUp']) { await page.keyboard.press(key); await sleep(150); }
  await sleep(400);
  check('the lever key starts the reels', (await canvasHash(page)) !== atRest);
  for (const key of ['ArrowLeft', 'ArrowDown', 'ArrowRight']) { await page.keyboard.press(key); await sleep(300); }
  await sleep(1500);
  const played = await canvasHash(page);
  await page.keyboard.press('KeyM');
  await sleep(800);
  const menu = await canvasHash(page);
  check('M opens the menu', menu !== played);
  await page.keyboard.press('ArrowRight');
  await sleep(800);
  check('the menu pages on', (await canvasHash(page)) !== menu);
  await page.keyboard.press('KeyM');
  await sleep(800);
  // A click on the MENU button (back-buffer 1760, 1025) through the letterboxed canvas.
  const box = await page.locator('#canvas').boundingBox();
  const before = await canvasHash(page);
  await page.mouse.click(box.x + box.width * 1760 / 1920, box.y + box.height * 1025 / 1080);
  await sleep(800);
  check('a click on the MENU button opens the menu', (await canvasHash(page)) !== before);
  await page.keyboard.press('KeyM');
  await sleep(800);
  // A gamepad of the standard layout, as the Gamepad API reports it; its Start button is M.
  await page.evaluate(() => {
    window.testPad = { connected: true, mapping: 'standard', buttons: Array.from({ length: 17 }, () => ({ pressed: false })) };
    navigator.getGamepads = () => [null, window.testPad];
  });
  const pressPad = async (i) => {
    await page.evaluate((b) => { window.testPad.buttons[b].pressed = true; }, i);
    await sleep(150);
    await page.evaluate((b) => { window.testPad.buttons[b].pressed = false; }, i);
    await sleep(800);
  };
  const beforePad = await canvasHash(page);
  await pressPad(9);
  const padMenu = await canvasHash(page);
  check("a gamepad's Start button opens the menu", padMenu !== beforePad);
  await pressPad(15);
  check("the gamepad's d-pad pages the menu on", (await canvasHash(page)) !== padMenu);
  await pressPad(9);
  await page.evaluate(() => new Promise((r) => FS.syncfs(false, r)));
  const files = await page.evaluate(() => FS.readdir('/persist/data/lantern-tide').filter((n) => n[0] !== '.'));
  await context.close();
  context = await open();
  page = context.pages()[0] || await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => Module.pachislotWeb && document.getElementById('canvas').width === 1920, null, { timeout: 30000 });
  const after = await page.evaluate(() => FS.readdir('/persist/data/lantern-tide').filter((n) => n[0] !== '.'));
  check('play data survive closing the browser', files.length > 0 && files.every((f) => after.includes(f)),
    `${files.join(' ')} -> ${after.join(' ')}`);
  if (dropFolder) {
    // A machine folder packed as an archive and dropped on the page: the page keeps it and plays it.
    const name = path.basename(dropFolder) + '.tar.gz';
    const packed = path.join(profile, name);
    execFileSync('tar', ['czf', packed, '-C', path.dirname(dropFolder), path.basename(dropFolder)]);
    const bytes = fs.readFileSync(packed).toString('base64');
    const reloaded = page.waitForNavigation({ timeout: 30000 });
    await page.evaluate(([b64, n]) => {
      const data = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], n));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, [bytes, name]);
    await reloaded;
    await page.waitForFunction(() => Module.pachislotWeb && document.getElementById('canvas').width > 0, null, { timeout: 30000 });
    await sleep(2500);
    const state = await page.evaluate((folder) => ({
      args: Module.arguments.join(' '),
      font: (() => { try { return FS.stat('/fonts/ipag.ttf').size; } catch (e) { return 0; } })(),
      data: (() => { try { return FS.readdir('/persist/data/' + folder).filter((n) => n[0] !== '.'); } catch (e) { return []; } })(),
    }), path.basename(dropFolder));
    check('a dropped machine archive plays, with the whole font',
      state.args.includes('/persist/dropped/' + name) && state.font > 1000000 && state.data.includes('log.txt'),
      `${state.args}; font ${state.font} bytes; data ${state.data.join(' ')}`);
    await context.close();
    context = await open();
    page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => Module.pachislotWeb && Module.arguments.length > 0, null, { timeout: 30000 });
    const kept = await page.evaluate(() => Module.arguments.join(' '));
    check('the dropped machine is played on the next visit', kept.includes('/persist/dropped/' + name), kept);
  }
  await context.close();
} catch (e) {
  check('the live session ran', false, String(e.message || e));
} finally {
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
