// Drives the web game in Debian's chromium as a phone would: a 390 x 844 page at 3 device pixels per
// CSS pixel with touch, fingers through the DevTools protocol, and the game's own answers (the state
// dump and screen points it reports) instead of guesses about timing.
'use strict';
const { spawn } = require('child_process');
const net = require('net');
const { chromium } = require('playwright-core');
const { PNG } = require('pngjs');

const CHROMIUM = process.env.WF_CHROMIUM || '/usr/lib/chromium/chromium';
const PHONE = { width: 390, height: 844, ratio: 3 };

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

/// Serves `dir` on 127.0.0.1; resolves to { url, stop() } once the server answers.
async function serve(dir) {
  const port = await freePort();
  const child = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port), '--directory', dir],
                      { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      const response = await fetch(url);
      if (response.ok) return { url, stop: () => child.kill() };
    } catch (e) { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  child.kill();
  throw new Error('the web server did not start');
}

/// A browser on the profile folder `profile` (the same folder again is the same phone after a restart);
/// `ratio` device pixels per CSS pixel (the phone's 3 unless told).
async function launch(profile, ratio = PHONE.ratio) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--no-first-run', '--no-default-browser-check'],
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: ratio,
    isMobile: true,
    hasTouch: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, log };
}

/// The game's state dump, or null before it runs.
async function state(page, objects = '') {
  const text = await page.evaluate((o) => (window.Module && Module.calledRun && !window.wfError)
    ? Module.ccall('wf_state', 'string', ['string'], [o]) : 'null', objects);
  return JSON.parse(text);
}

/// Waits until `test(state)` holds; fails with `what` and the last state after `seconds`.
async function until(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    const error = await page.evaluate(() => window.wfError || null);
    if (error) throw new Error(`the page shows an error while waiting for ${what}: ${error}`);
    last = await state(page);
    if (last && test(last)) return last;
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 2000)}`);
}

async function frame(page) {
  return page.evaluate(() => Module.ccall('wf_frame', 'number', [], []));
}

/// Waits until the game has run `n` more frames.
async function frames(page, n = 1) {
  const target = (await frame(page)) + n;
  await page.waitForFunction((t) => Module.ccall('wf_frame', 'number', [], []) >= t, target,
                             { polling: 'raf', timeout: 30000 });
}

/// Where a world point is on the page, [x, y] in CSS pixels.
async function pagePoint(page, [x, y, z]) {
  const p = JSON.parse(await page.evaluate((v) => Module.ccall('wf_page_point', 'string',
    ['number', 'number', 'number'], v), [x, y, z]));
  if (!p) throw new Error(`world point ${[x, y, z]} is not in front of the camera`);
  return p;
}

async function uiPoint(page, path) {
  const p = JSON.parse(await page.evaluate((v) => Module.ccall('wf_ui_point', 'string', ['string'], [v]), path));
  if (!p) throw new Error(`no active UI element '${path}'`);
  return p;
}

function touch(cdp, type, points) {
  return cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1, radiusX: 2, radiusY: 2, force: 1 })),
  });
}

/// One finger event of `type` ("touchStart", "touchMove", "touchEnd") at a page point (none for the end).
async function touchAt(game, type, point) {
  await touch(game.cdp, type, point ? [point] : []);
}

/// A finger down on the page point, one frame, and up again.
async function tap(game, [x, y]) {
  await touch(game.cdp, 'touchStart', [[x, y]]);
  await frames(game.page);
  await touch(game.cdp, 'touchEnd', []);
  await frames(game.page);
}

/// One finger from `from` to `to` in `moves` steps, a frame each. Points are page points, or world
/// points ({world: [x, y, z]}) projected as each move is made (the camera may follow the finger).
async function drag(game, from, to, moves = 20) {
  const at = async (p) => (p.world ? pagePoint(game.page, p.world) : p);
  const lerp = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
  await touch(game.cdp, 'touchStart', [await at(from)]);
  await frames(game.page);
  for (let i = 1; i <= moves; ++i) {
    const t = i / moves;
    const p = from.world && to.world ? { world: lerp(from.world, to.world, t) } : lerp(await at(from), await at(to), t);
    await touch(game.cdp, 'touchMove', [await at(p)]);
    await frames(game.page);
  }
  await touch(game.cdp, 'touchEnd', []);
  await frames(game.page);
}

/// Two fingers on a horizontal line through `centre`, `fromGap` CSS pixels apart, to `toGap` apart.
async function pinch(game, [cx, cy], fromGap, toGap, moves = 10) {
  const fingers = (gap) => [[cx - gap / 2, cy], [cx + gap / 2, cy]];
  await touch(game.cdp, 'touchStart', fingers(fromGap));
  await frames(game.page);
  for (let i = 1; i <= moves; ++i) {
    await touch(game.cdp, 'touchMove', fingers(fromGap + ((toGap - fromGap) * i) / moves));
    await frames(game.page);
  }
  await touch(game.cdp, 'touchEnd', []);
  await frames(game.page);
}

/// The page as the phone shows it: a PNG at device pixels, with a pixel reader in CSS pixels.
async function screenshot(page) {
  const png = PNG.sync.read(await page.screenshot());
  return {
    png,
    at([x, y]) {
      const px = Math.min(png.width - 1, Math.round(x * PHONE.ratio));
      const py = Math.min(png.height - 1, Math.round(y * PHONE.ratio));
      const i = (py * png.width + px) * 4;
      return [png.data[i], png.data[i + 1], png.data[i + 2]];
    },
  };
}

/// Waits until every change of the data folder has reached IndexedDB.
async function saved(page) {
  await page.waitForFunction(() => Module.wfSync && Module.wfSync.usable && Module.wfSync.idle(), null,
                             { polling: 100, timeout: 30000 });
}

/// The files IndexedDB keeps for the data folder: { path: text }. Runs on any page of the origin.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve({}); return; }
      const files = {};
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); resolve(files); return; }
        if (c.value.contents) files[c.key] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    };
  }));
}

/// Replaces the bytes IndexedDB keeps for `path` (the game must not be running on the page).
async function storeFile(page, path, text) {
  return page.evaluate(([p, t]) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction('FILE_DATA', 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      const get = store.get(p);
      get.onsuccess = () => {
        const entry = get.result;
        if (!entry) { reject(new Error('no stored file ' + p)); return; }
        entry.contents = new TextEncoder().encode(t);
        store.put(entry, p);
      };
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), [path, text]);
}

module.exports = {
  CHROMIUM, PHONE, serve, launch, state, until, frames, pagePoint, uiPoint, tap, touchAt, drag, pinch, screenshot,
  saved, storedFiles, storeFile,
};
