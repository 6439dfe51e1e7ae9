// The first frame of map 1 after the page began to load, as the game reports it (Module.wfFirstMapFrameMs),
// over several loads on fresh profiles in headless chromium; prints the median.
//   node first_frame.js SITE_DIR [loads]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser');

async function main() {
  const server = await b.serve(path.resolve(process.argv[2]));
  const loads = Number(process.argv[3] || 5);
  const times = [];
  try {
    for (let i = 0; i < loads; ++i) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wirefield-profile-'));
      const game = await b.launch(profile);
      try {
        await game.page.goto(server.url);
        await game.page.waitForFunction(() => window.Module && Module.wfFirstMapFrameMs, null, { timeout: 30000 });
        times.push(await game.page.evaluate(() => Module.wfFirstMapFrameMs));
      } finally {
        await game.context.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  } finally {
    server.stop();
  }
  times.sort((x, y) => x - y);
  console.log(`first frame of map 1 after the page began to load, ${loads} loads on fresh profiles: median ` +
              `${times[Math.floor((times.length - 1) / 2)].toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(', ')})`);
}

main().catch((e) => { console.error(e); process.exit(1); });
