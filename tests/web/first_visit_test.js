// A first visit downloads each of the game's files once: the service worker's offline copy is made
// from what the page just fetched (the server answers "not modified"), not by fetching everything again,
// and the copy is complete once the worker is active. The server's own log tells what was sent.
//   node first_visit_test.js SITE_DIR
'use strict';
const assert = require('assert/strict');
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const b = require('./browser');

const BIG_FILES = ['wirefield.js', 'wirefield.wasm', 'wirefield.data'];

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

// Python's file server, keeping its request log ('"GET /wirefield.wasm HTTP/1.1" 200 -').
async function loggingServer(dir) {
  const port = await freePort();
  const child = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port), '--directory', dir],
                      { stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  child.stderr.on('data', (d) => { log += d; });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(url)).ok) break;
    } catch (e) { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  const sent = () => {
    const counts = {};
    for (const m of log.matchAll(/"GET \/([^ ?"]*)[^"]*" (\d{3})/g)) {
      const key = `${m[1] || 'index.html'} ${m[2]}`;
      counts[key] = (counts[key] || 0) + 1;
    }
    return counts;
  };
  return { url, sent, stop: () => child.kill() };
}

async function main() {
  const site = path.resolve(process.argv[2] || 'build/web/site');
  const server = await loggingServer(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wirefield-profile-'));
  const game = await b.launch(profile);
  try {
    await game.page.goto(server.url);
    await game.page.waitForFunction(() => window.Module && Module.wfFirstMapFrameMs, null, { timeout: 30000 });
    const kept = await game.page.evaluate(async () => {
      const worker = await navigator.serviceWorker.ready;
      while (worker.active.state !== 'activated') await new Promise((r) => setTimeout(r, 50));
      const names = (await caches.keys()).filter((k) => k.startsWith('wirefield-'));
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)) };
    });
    assert.equal(kept.names.length, 1, `one offline copy: ${kept.names}`);
    for (const file of BIG_FILES) assert.ok(kept.files.includes(file), `${file} is kept offline: ${kept.files}`);

    const sent = server.sent();
    for (const file of BIG_FILES) {
      assert.equal(sent[`${file} 200`], 1, `${file} is sent in full once: ${JSON.stringify(sent)}`);
    }
    console.log(`first visit: each file sent once (${JSON.stringify(sent)})`);
  } finally {
    await game.context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    server.stop();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
