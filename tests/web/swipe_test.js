// Swipes and pulls follow the finger on a phone-sized page, at 1 and at 3 device pixels per CSS pixel:
// a slow swipe moves the map about as far as the finger went, a short flick does not throw the view
// off the map, and a pole pulled out of the station stays under the finger. The figures are printed.
//   node swipe_test.js SITE_DIR
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser');

const STATION = [0, 0.75, 0];
const panelActive = (s, field) => !!(s.ui && s.ui.panels && s.ui.panels[field] && s.ui.panels[field].active);
const dist = (a, c) => Math.hypot(a[0] - c[0], a[1] - c[1]);

async function cameraAtRest(page) {
  let last = null;
  let still = 0;
  for (let i = 0; i < 600 && still < 10; ++i) {
    const mount = JSON.stringify((await b.state(page)).camera);
    still = mount === last ? still + 1 : 0;
    last = mount;
    await b.frames(page);
  }
}

// The ground under a page point, from the camera the state dump describes: the mount, the camera's
// height above it, 60 degrees down, a vertical field of view of 60 degrees.
async function groundUnder(page, [px, py]) {
  const s = await b.state(page);
  const [mx, my, mz] = s.camera.mount;
  const height = my + s.camera.zoom;
  const half = b.PHONE.height / 2;
  const slope = Math.tan(Math.PI / 6);
  const nx = ((px - b.PHONE.width / 2) / half) * slope;
  const ny = (-(py - half) / half) * slope;
  const sin = Math.sin(Math.PI / 3), cos = Math.cos(Math.PI / 3);
  const d = [nx, -sin + ny * cos, cos + ny * sin];
  const k = -height / d[1];
  return [mx + d[0] * k, 0, mz + d[2] * k];
}

// A page point on bare ground to swipe from: the middle of the page, or higher up when the station is
// near it (a press near the station takes the station).
async function swipeStart(page) {
  const station = await b.pagePoint(page, STATION);
  for (const y of [420, 250, 600]) {
    const p = [b.PHONE.width / 2, y];
    if (dist(p, station) > 100) return p;
  }
  throw new Error(`no bare ground to swipe on, the station is drawn at ${station}`);
}

// The finger from bare ground by `finger` CSS pixels in `moves` frames; how far the ground it began on
// went on the page once the view has come to rest, over how far the finger went.
async function swipe(game, finger, moves) {
  await cameraAtRest(game.page);
  const start = await swipeStart(game.page);
  const ground = await groundUnder(game.page, start);
  const seen = await b.pagePoint(game.page, ground);
  assert.ok(dist(seen, start) < 2, `the ground under ${start} is drawn at ${seen}`);
  const before = (await b.state(game.page)).camera.mount;
  await b.drag(game, start, [start[0] + finger[0], start[1] + finger[1]], moves);
  await cameraAtRest(game.page);
  if (process.env.WF_DEBUG) console.log('swipe', start, finger, before, (await b.state(game.page)).camera.mount);
  const end = await b.pagePoint(game.page, ground);
  return { moved: dist(end, start), finger: Math.hypot(finger[0], finger[1]), end };
}

async function playOn(ratio, site) {
  const server = await b.serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wirefield-profile-'));
  const game = await b.launch(profile, ratio);
  const figures = {};
  try {
    const page = game.page;
    await page.goto(server.url);
    await b.until(page, 'map 1 with its order panel', (s) => s.scene === 1 && panelActive(s, '_orderPanel'));
    await b.tap(game, await b.uiPoint(page, 'UI/OrderPanel/BeginButton'));
    await b.until(page, 'the touch blocker to lift', (s) => !panelActive(s, '_touchBlocker') && s.tutorial.started);

    // Slow swipes: 120 CSS pixels in 40 frames (two thirds of a second), each way across and along.
    for (const [name, finger] of [['right', [120, 0]], ['left', [-120, 0]], ['up', [0, -120]], ['down', [0, 120]]]) {
      const s = await swipe(game, finger, 40);
      const ratioMoved = s.moved / s.finger;
      figures[`slow swipe ${name}`] = ratioMoved.toFixed(2);
      assert.ok(ratioMoved >= 0.7 && ratioMoved <= 2,
                `a slow swipe ${name} moves the map ${s.moved.toFixed(0)} px for ${s.finger} px of finger`);
    }
    // A short flick: 40 CSS pixels in 2 frames. The ground it began on stays on the page.
    const flick = await swipe(game, [40, 0], 2);
    figures['short flick'] = `${flick.moved.toFixed(0)} px`;
    assert.ok(flick.end[0] > 0 && flick.end[0] < b.PHONE.width && flick.end[1] > 0 && flick.end[1] < b.PHONE.height,
              `a short flick keeps the ground it began on in view: ${flick.end}`);

    // A pull out of the station: the pole is drawn within 44 dp of the finger at every step, also while
    // the finger rests, as long as the finger stays within the pole's reach. The swipes may have left
    // the station at the page's edge: a slow swipe brings it back to the middle first, as a player
    // would before pulling a line.
    const lying = await b.pagePoint(page, STATION);
    await swipe(game, [b.PHONE.width / 2 - lying[0], b.PHONE.height / 2 - lying[1]], 40);
    await cameraAtRest(page);
    const from = await b.pagePoint(page, STATION);
    const to = [from[0] - 40, from[1] + 25];
    await b.touchAt(game, 'touchStart', from);
    await b.frames(page);
    let worst = 0;
    const steps = 20;
    for (let i = 1; i <= steps + 30; ++i) {
      const t = Math.min(1, i / steps);
      const finger = [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t];
      if (i <= steps) await b.touchAt(game, 'touchMove', finger);
      await b.frames(page);
      const s = await b.state(page);
      const child = s.stations[0].child;
      if (child === null || i < 3) continue;  // the drag begins past the threshold
      const pole = s.poles.find((p) => p.id === child);
      worst = Math.max(worst, dist(await b.pagePoint(page, pole.position), finger));
    }
    await b.touchAt(game, 'touchEnd', null);
    await b.frames(page, 2);
    figures['pull: pole from finger, at most'] = `${worst.toFixed(1)} dp`;
    assert.ok(worst <= 44, `the pulled pole stays within 44 dp of the finger: ${worst.toFixed(1)}`);
    const placed = await b.state(page);
    assert.equal(placed.poles.length, 1, 'the pull planted one pole');
  } catch (e) {
    console.error('console of the page:\n  ' + game.log.slice(-20).join('\n  '));
    throw e;
  } finally {
    await game.context.close().catch(() => {});
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return figures;
}

async function main() {
  const site = path.resolve(process.argv[2] || 'build/web/site');
  try {
    for (const ratio of [1, 3]) {
      process.stdout.write(`- swipes and a pull at pixel ratio ${ratio} ... `);
      const figures = await playOn(ratio, site);
      console.log('ok');
      for (const [k, v] of Object.entries(figures)) console.log(`    ${k}: ${v}`);
    }
    console.log('swipe test: passed');
  } catch (e) {
    console.log('FAILED');
    console.error(e.stack || e);
    process.exitCode = 1;
  }
}

main();
