// The page as a player uses it, in headless Chromium (part of scripts/web-test): keys play a game
// and open the menu, a click on the canvas is a touch, and the play data survive closing the
// browser and opening the same profile again. Prints one line per check and "N passed, N failed".
//   node web-live.mjs BUILD_DIR
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const build = path.resolve(process.argv[2] || 'build-web');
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
  await sleep(500);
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
  await context.close();
} catch (e) {
  check('the live session ran', false, String(e.message || e));
} finally {
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
