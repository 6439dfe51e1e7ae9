// The web game on a phone-sized page in a real browser: it loads and draws the map, map 1's first order
// is played by touch (with its tutorial's swipe and pinch), and the progress survives a reload, a
// browser restart, a start without a network and a damaged save file in IndexedDB.
//   node web_game_test.js SITE_DIR
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser');

// Map 1: the yellow station at the origin, House1 at (-6, 0, 6) past the trees around (-3, 0, 3).
const STATION = [0, 0.75, 0];
const FIRST_ORDER_LINE = [
  [[0, 0.75, 0], [0, 0, 2.8]],
  [[0, 1, 2.8], [-1.6, 0, 5.2]],
  [[-1.6, 1, 5.2], [-4.2, 0, 6.0]],
  [[-4.2, 1, 6.0], [-6, 0, 6]],
];

const panelActive = (s, field) => !!(s.ui && s.ui.panels && s.ui.panels[field] && s.ui.panels[field].active);
const lesson = (s) => (s.tutorial ? s.tutorial.lesson : undefined);
const mapRunning = (s) => s.scene === 1 && panelActive(s, '_orderPanel') && s.save && s.save.record;
const texts = (s) => s.ui.texts.filter((t) => t.active && t.scene > 0).map((t) => t.text);
// What a restart must bring back: the money as saved, the poles, the lessons and orders done.
const progress = (s) => ({
  money: s.save.record._moneyCount,
  poles: s.save.record._placedPolesData_0.length,
  tutorials: s.save.record._finishedTutsData,
  orders: s.save.record._completedOrdersByMapCount,
});

function near(a, b, tolerance) {
  return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

// The page loads and draws: the ground around the station, and the station itself, where the camera
// shows them.
async function loadsAndDraws(game, url) {
  await game.page.goto(url);
  const s = await b.until(game.page, 'map 1 with its order panel', mapRunning);
  assert.equal(s.money, 5000, 'a fresh game starts with 5000');
  const firstFrame = await game.page.evaluate(() => Module.wfFirstMapFrameMs);
  console.log(`first frame of map 1: ${firstFrame.toFixed(0)} ms after the page began to load`);
  // A few frames more, so that the camera's first move is drawn.
  await b.frames(game.page, 5);
  const shot = await b.screenshot(game.page);
  const station = await b.pagePoint(game.page, STATION);
  const ground = await b.pagePoint(game.page, [2, 0, -2]);
  const groundColour = shot.at(ground);
  const stationColour = shot.at(station);
  console.log(`ground pixel ${groundColour} at ${ground.map(Math.round)}, station pixel ${stationColour}`);
  const [r, g, bl] = groundColour;
  assert.ok(g > r && g > bl, `the ground is drawn green, found ${groundColour}`);
  assert.ok(!near(stationColour, groundColour, 12), `the station stands out from the ground, found ${stationColour}`);
}

// The browser takes the drawing context away (phones do it to background tabs) and gives it back: the
// game holds still while it cannot be seen, then draws the same map again and plays on.
async function survivesALostContext(game) {
  const page = game.page;
  const frameNow = () => page.evaluate(() => Module.ccall('wf_frame', 'number', [], []));
  await b.frames(page, 2);
  const before = await b.state(page);
  await page.evaluate(() => {
    const gl = document.querySelector('canvas').getContext('webgl2');
    window.wfLoseContext = gl.getExtension('WEBGL_lose_context');
    window.wfLoseContext.loseContext();
  });
  await page.waitForFunction(() => document.querySelector('canvas').getContext('webgl2').isContextLost());
  // The browser tells the page a moment later; from then on the game holds.
  for (let i = 0; i < 100 && !game.log.some((l) => l.includes('drawing context was lost')); ++i)
    await page.evaluate(() => new Promise((r) => setTimeout(r, 20)));
  assert.ok(game.log.some((l) => l.includes('drawing context was lost')), 'the game heard of the loss');
  const frameBefore = await frameNow();
  await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
  assert.equal(await frameNow(), frameBefore, 'no game step runs unseen');
  await page.evaluate(() => window.wfLoseContext.restoreContext());
  await page.waitForFunction(() => !document.querySelector('canvas').getContext('webgl2').isContextLost());
  await b.frames(page, 5);
  assert.ok(game.log.some((l) => l.includes('drawing context is back')), 'the game rebuilt its drawing');
  const after = await b.state(page);
  assert.equal(after.scene, before.scene, 'the same map');
  assert.equal(after.money, before.money, 'the same money');
  assert.deepEqual(after.save.record, before.save.record, 'nothing of the game lost');
  const shot = await b.screenshot(page);
  const ground = shot.at(await b.pagePoint(page, [2, 0, -2]));
  const station = shot.at(await b.pagePoint(page, STATION));
  assert.ok(ground[1] > ground[0] && ground[1] > ground[2], `the ground is drawn green again, found ${ground}`);
  assert.ok(!near(station, ground, 12), `the station is drawn again, found ${station}`);
}

// Waits until the camera stands still (it glides on after a swipe).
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

// Swipes the camera until the world point stands in the middle part of the page. How far the camera
// goes for a swipe (with its glide) is measured on the way: each swipe is scaled by what the last did.
async function showOnScreen(game, world) {
  const [cx, cy] = [b.PHONE.width / 2, b.PHONE.height / 2];
  const clamp = (v, limit) => Math.max(-limit, Math.min(limit, v));
  let gain = [0.1, 0.1];  // finger CSS pixels per CSS pixel the point is to move
  for (let attempt = 0; attempt < 12; ++attempt) {
    await cameraAtRest(game.page);
    const [x, y] = await b.pagePoint(game.page, world);
    if (Math.abs(x - cx) < 90 && Math.abs(y - cy) < 200) return;
    const finger = [clamp((cx - x) * gain[0], 60), clamp((cy - y) * gain[1], 60)];
    await b.drag(game, [cx, cy], [cx + finger[0], cy + finger[1]], 10);
    await cameraAtRest(game.page);
    const [nx, ny] = await b.pagePoint(game.page, world);
    const moved = [nx - x, ny - y];
    for (const i of [0, 1]) {
      if (Math.abs(finger[i]) > 1 && Math.abs(moved[i]) > 5 && Math.sign(moved[i]) === Math.sign(finger[i]))
        gain[i] = Math.min(1, Math.abs(finger[i] / moved[i]));
    }
  }
  throw new Error(`the camera cannot be brought to show ${world}`);
}

// Map 1's first order by touch: tap the order's button, wait for the touch blocker to lift, swipe and
// pinch as the tutorial asks, then drag the line from the station to the house.
async function playsTheFirstOrder(game) {
  const page = game.page;
  const before = await b.state(page);
  const textsBefore = texts(before);
  await b.tap(game, await b.uiPoint(page, 'UI/OrderPanel/BeginButton'));
  await b.until(page, 'the touch blocker to come down', (s) => panelActive(s, '_touchBlocker'));
  await b.until(page, 'the touch blocker to lift', (s) => !panelActive(s, '_touchBlocker') && s.tutorial.started);

  assert.equal(lesson(await b.state(page)), 'CameraMoveAroundTutorial');
  await b.drag(game, [195, 422], [255, 422], 8);
  await b.frames(page, 30);
  await b.drag(game, [255, 422], [195, 422], 8);
  await b.frames(page, 30);
  await b.until(page, 'the zoom lesson', (s) => lesson(s) === 'CameraZoomTutorial' && s.tutorial.started);

  // The order began with the camera flown down to its closest view: pinching the fingers together
  // zooms out, spreading them zooms back in.
  const zoomBefore = (await b.state(page)).camera.zoom;
  await b.pinch(game, [195, 422], 170, 70, 10);
  await b.frames(page, 2);
  const zoomedOut = (await b.state(page)).camera.zoom;
  assert.ok(zoomedOut > zoomBefore, `pinching two fingers together zooms out: ${zoomBefore} -> ${zoomedOut}`);
  await b.pinch(game, [195, 422], 70, 120, 10);
  await b.frames(page, 2);
  const zoomedIn = (await b.state(page)).camera.zoom;
  assert.ok(zoomedIn < zoomedOut, `spreading two fingers zooms in: ${zoomedOut} -> ${zoomedIn}`);
  await b.pinch(game, [195, 422], 170, 50, 10);
  await b.until(page, 'the pole lesson', (s) => lesson(s) === 'PlacePoleTutorial' && s.tutorial.started);

  await showOnScreen(game, STATION);
  for (const [from, to] of FIRST_ORDER_LINE) await b.drag(game, { world: from }, { world: to }, 20);
  const won = await b.until(page, 'the win screen', (s) => panelActive(s, '_winScreen'), 10);
  assert.notEqual(won.money, before.money, 'the order changed the money');
  const textsWon = texts(won);
  assert.ok(textsWon.some((t) => t.includes(String(won.money))), `the money ${won.money} is on screen: ${textsWon}`);
  assert.notDeepEqual(textsWon, textsBefore, 'the texts on screen changed');
  assert.deepEqual(won.save.record._completedOrdersByMapCount, [1]);

  await b.tap(game, await b.uiPoint(page, 'UI/WinScreen/ContinueButton'));
  await b.until(page, 'the next order offered', (s) => panelActive(s, '_orderPanel') && !panelActive(s, '_winScreen'));
  await b.saved(page);
  return progress(await b.state(page));
}

async function keepsProgress(game, expected, what) {
  const s = await b.until(game.page, `map 1 after ${what}`, mapRunning);
  assert.deepEqual(progress(s), expected, `progress after ${what}`);
  assert.equal(s.money, expected.money, `the money after ${what}`);
  assert.equal(s.poles.length, expected.poles, `the poles stand again after ${what}`);
  assert.equal(s.tutorial.finishedCount, expected.tutorials[0], `the tutorial goes on after ${what}`);
}

// A save file cut short in IndexedDB: the game still starts, from the backup if there is a sound one,
// else from a fresh record, and the damaged bytes are kept aside rather than written over.
async function startsFromTheBackup(game, url) {
  const page = game.page;
  await page.goto(url + 'manifest.webmanifest');  // the same origin with no game running
  const files = await b.storedFiles(page);
  assert.ok(files['/data/sd.json'], `a save file is stored: ${Object.keys(files)}`);
  let expectedMoney = 5000;
  try {
    if (files['/data/sd.json.bak']) expectedMoney = JSON.parse(files['/data/sd.json.bak'])._moneyCount;
  } catch (e) { /* a damaged backup: a fresh record */ }
  const damaged = files['/data/sd.json'].slice(0, 40);
  await b.storeFile(page, '/data/sd.json', damaged);
  await page.goto(url);
  const s = await b.until(page, 'map 1 after a damaged save', mapRunning);
  assert.equal(s.money, expectedMoney, files['/data/sd.json.bak'] ? 'the backup is loaded' : 'a fresh record');
  await b.frames(page, 10);
  await b.saved(page);
  const after = await b.storedFiles(page);
  const kept = Object.keys(after).filter((k) => k.startsWith('/data/sd.json.damaged'));
  assert.ok(kept.some((k) => after[k] === damaged), `the damaged file is kept aside: ${Object.keys(after)}`);
}

async function main() {
  const site = path.resolve(process.argv[2] || 'build/web/site');
  const server = await b.serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wirefield-profile-'));
  let game = null;
  const steps = [];
  const step = async (name, body) => {
    process.stdout.write(`- ${name} ... `);
    await body();
    steps.push(name);
    console.log('ok');
  };
  try {
    game = await b.launch(profile);
    await step('the page loads and draws map 1', () => loadsAndDraws(game, server.url));
    await step('a lost drawing context comes back with the same map', () => survivesALostContext(game));
    let progressNow;
    await step('the first order is played by touch, a pinch zooms', async () => {
      progressNow = await playsTheFirstOrder(game);
    });
    await step('a reload keeps money, poles and tutorial progress', async () => {
      await game.page.reload();
      await keepsProgress(game, progressNow, 'a reload');
    });
    await step('a browser restart on the same profile keeps them', async () => {
      await game.context.close();
      game = await b.launch(profile);
      await game.page.goto(server.url);
      await keepsProgress(game, progressNow, 'a restart');
    });
    await step('without a network the game starts from its offline copy', async () => {
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.context.setOffline(true);
      await game.page.reload();
      await keepsProgress(game, progressNow, 'an offline start');
      await game.context.setOffline(false);
    });
    await step('a damaged save in IndexedDB starts from the backup or a fresh record', () => startsFromTheBackup(game, server.url));
    console.log(`web game: ${steps.length} steps passed`);
  } catch (e) {
    console.log('FAILED');
    console.error(e.stack || e);
    if (game) console.error('console of the page:\n  ' + game.log.slice(-40).join('\n  '));
    process.exitCode = 1;
  } finally {
    if (game) await game.context.close().catch(() => {});
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main();
