// Sound, vibration and the settings panel of the web game, through touch on a phone-sized page: the
// first touch starts the sound, the panel turns sound and vibration off, the choice survives a browser
// restart, a hidden page holds the game's clock, and "start over" leaves a fresh record on map 1.
//   node settings_test.js SITE_DIR
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser');

const panelActive = (s, field) => !!(s.ui && s.ui.panels && s.ui.panels[field] && s.ui.panels[field].active);
const mapRunning = (s) => s.scene === 1 && panelActive(s, '_orderPanel') && s.save && s.save.record;
const textOf = (s, p) => (s.ui.texts.find((t) => t.path === p && t.scene > 0) || {}).text;
const active = (s, p) => (s.ui.texts.find((t) => t.path === p && t.scene > 0) || {}).active;
const audio = async (page) => JSON.parse(await page.evaluate(() => Module.ccall('wf_audio_state', 'string', [], [])));
const SOUND_LABEL = 'UI/Settings/Panel/Box/SoundButton/Label';
const VIBRATION_LABEL = 'UI/Settings/Panel/Box/VibrationButton/Label';

async function intoPlay(game) {
  await b.until(game.page, 'map 1 with its order panel', mapRunning);
  await b.tap(game, await b.uiPoint(game.page, 'UI/OrderPanel/BeginButton'));
  await b.until(game.page, 'the game in play', (s) => panelActive(s, '_inGamePanel') && !panelActive(s, '_touchBlocker'));
}

async function openSettings(game) {
  await b.tap(game, await b.uiPoint(game.page, 'UI/InGamePanel/SettingsButton'));
  return b.until(game.page, 'the settings panel', (s) => active(s, SOUND_LABEL));
}

async function main() {
  const site = path.resolve(process.argv[2] || 'build/web/site');
  const server = await b.serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wirefield-profile-'));
  let game = null;
  const step = async (name, body) => {
    process.stdout.write(`- ${name} ... `);
    await body();
    console.log('ok');
  };
  try {
    game = await b.launch(profile);
    await game.page.goto(server.url);
    await step('the first touch starts the sound', async () => {
      await b.until(game.page, 'map 1', mapRunning);
      assert.equal((await audio(game.page)).started, false, 'no sound before a gesture');
      await intoPlay(game);
      const a = await audio(game.page);
      assert.ok(a.started && a.sound && a.vibration, JSON.stringify(a));
    });
    await step('the panel turns sound and vibration off by touch', async () => {
      let s = await openSettings(game);
      assert.equal(textOf(s, SOUND_LABEL), 'SOUND: ON');
      await b.tap(game, await b.uiPoint(game.page, 'UI/Settings/Panel/Box/SoundButton'));
      await b.tap(game, await b.uiPoint(game.page, 'UI/Settings/Panel/Box/VibrationButton'));
      s = await b.state(game.page);
      assert.equal(textOf(s, SOUND_LABEL), 'SOUND: OFF');
      assert.equal(textOf(s, VIBRATION_LABEL), 'VIBRATION: OFF');
      const a = await audio(game.page);
      assert.ok(!a.sound && !a.vibration && a.voices === 0, `muted: ${JSON.stringify(a)}`);
      await b.tap(game, await b.uiPoint(game.page, 'UI/Settings/Panel/Box/CloseButton'));
      await b.saved(game.page);
    });
    await step('the choice survives a browser restart', async () => {
      await game.context.close();
      game = await b.launch(profile);
      await game.page.goto(server.url);
      await intoPlay(game);
      const a = await audio(game.page);
      assert.ok(!a.sound && !a.vibration, JSON.stringify(a));
      const s = await openSettings(game);
      assert.equal(textOf(s, SOUND_LABEL), 'SOUND: OFF');
      await b.tap(game, await b.uiPoint(game.page, 'UI/Settings/Panel/Box/SoundButton'));
      assert.equal((await audio(game.page)).sound, true, 'sound back on');
    });
    await step('a hidden page holds the game clock and the sound', async () => {
      await game.page.evaluate(() => Module.ccall('wf_page_visibility', null, ['number'], [1]));
      await new Promise((r) => setTimeout(r, 100));
      const held = await b.state(game.page);
      assert.ok((await audio(game.page)).paused, 'the sound holds');
      const frameHidden = held.frame;
      await new Promise((r) => setTimeout(r, 500));
      assert.equal((await b.state(game.page)).frame, frameHidden, 'no steps while hidden');
      const resumedAt = Date.now();
      await game.page.evaluate(() => Module.ccall('wf_page_visibility', null, ['number'], [0]));
      await b.frames(game.page, 2);
      const back = await b.state(game.page);
      // The game runs 60 steps a second of real time after it resumes; had the hidden half second been
      // kept, the first frame back would add a capped burst of 5 steps on top. Measured against the real
      // time since resuming, so a slow machine drawing few frames does not count as a burst.
      const allowed = Math.ceil(((Date.now() - resumedAt) / 1000) * 60) + 2;
      const ran = back.frame - frameHidden;
      assert.ok(ran > 0 && ran <= allowed, `resumed without a burst: ${ran} steps, at most ${allowed}`);
      assert.equal((await audio(game.page)).paused, false);
    });
    await step('start over, confirmed, leaves a fresh record on map 1', async () => {
      await b.tap(game, await b.uiPoint(game.page, 'UI/Settings/Panel/Box/StartOverButton'));
      await b.tap(game, await b.uiPoint(game.page, 'UI/Settings/Panel/Confirm/Box/YesButton'));
      const s = await b.until(game.page, 'map 1 again', mapRunning);
      assert.equal(s.save.record._moneyCount, 5000);
      assert.deepEqual(s.save.record._completedOrdersByMapCount, []);
    });
    console.log('web settings: passed');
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
