// The browser half of bench/web.sh: headless Chromium on the served site.
// Times navigation to the first title picture on loopback and behind an
// emulated 20 Mbit/s link, then plays level 1 and takes the main thread's
// busy time per game frame. Prints "key value..." lines for web.sh:
//   title NAME MEDIAN_MS RUN_MS,RUN_MS,...
//   play SECONDS TASK_MS_PER_FRAME SCRIPT_MS_PER_FRAME CPU_MS_PER_FRAME
//
// Usage: node bench/web_measure.js URL [RUNS] [SECONDS]
const path = require('path');
const { execFileSync } = require('child_process');

const root = path.resolve(__dirname, '..');
const { chromium } = require(path.join(root, 'tests/web/node_modules/playwright-core'));

const [url, runs = '5', seconds = '10'] = process.argv.slice(2);
if (!url) {
  console.error('usage: node bench/web_measure.js URL [RUNS] [SECONDS]');
  process.exit(2);
}

// The game steps 40 frames a second (a 25 ms grid, emscripten_sleep between
// frames), so the frames played are the seconds times 40.
const framesPerSecond = 40;

// DevTools takes throughput in bytes a second and latency in milliseconds.
const links = {
  loopback: null,
  '20mbit': { offline: false, latency: 20, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 },
};

function chromiumPath() {
  return process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// Runs in the page before its own scripts: each animation frame copies the
// game's canvas (SDL owns its context, so the pixels are read from a copy)
// until one is not all black, and keeps that moment, in ms from navigation.
function watchForTitle() {
  const copy = document.createElement('canvas');
  const context = copy.getContext('2d', { willReadFrequently: true });
  function look() {
    const canvas = document.getElementById('canvas');
    if (canvas && canvas.width > 0) {
      copy.width = canvas.width;
      copy.height = canvas.height;
      context.drawImage(canvas, 0, 0);
      const data = context.getImageData(0, 0, copy.width, copy.height).data;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] > 16 || data[i + 1] > 16 || data[i + 2] > 16) {
          window.firstTitle = performance.now();
          return;
        }
      }
    }
    requestAnimationFrame(look);
  }
  requestAnimationFrame(look);
}

// What the canvas shows: the lit share of the playfield (inside the frame,
// in game pixels of 640 x 480) and a coarse 16 x 12 fingerprint.
function picture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const data = context.getImageData(0, 0, copy.width, copy.height).data;
    const sx = copy.width / 640, sy = copy.height / 480;
    const cells = new Array(16 * 12).fill(0);
    let field = 0, lit = 0;
    for (let y = 0; y < copy.height; y += 2) {
      for (let x = 0; x < copy.width; x += 2) {
        const i = (y * copy.width + x) * 4, sum = data[i] + data[i + 1] + data[i + 2];
        cells[Math.floor(y * 12 / copy.height) * 16 + Math.floor(x * 16 / copy.width)] += sum;
        if (x >= 20 * sx && x < 620 * sx && y >= 40 * sy && y < 460 * sy) {
          field++;
          if (sum > 48) lit++;
        }
      }
    }
    return { fieldLit: lit / field, cells };
  });
}

function distance(a, b) {
  let total = 0, differ = 0;
  for (let i = 0; i < a.length; i++) {
    total += Math.max(a[i], b[i]);
    differ += Math.abs(a[i] - b[i]);
  }
  return total ? differ / total : 0;
}

async function waitUntil(page, condition, what, timeoutMs = 15000) {
  for (const end = Date.now() + timeoutMs; !(await condition());) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// The game polls whether a key is down, so a key is held as a player holds it.
async function hold(page, key, ms = 150) {
  await page.keyboard.down(key);
  await page.waitForTimeout(ms);
  await page.keyboard.up(key);
}

// A fresh context and tab (nothing cached), the link emulated if asked for.
async function openGame(browser, link) {
  // No service worker: its own requests would pass the emulated network by.
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.addInitScript(watchForTitle);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (link) await cdp.send('Network.emulateNetworkConditions', link);
  const failed = new Promise((_, reject) => page.on('pageerror', (e) => reject(new Error(`the page failed: ${e.message}`))));
  failed.catch(() => {});
  await page.goto(url, { waitUntil: 'commit' });
  await Promise.race([failed,
    page.waitForFunction(() => window.firstTitle !== undefined, null, { timeout: 60000, polling: 50 })]);
  return { context, page, cdp };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b), middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function timeTitle(browser, name) {
  const times = [];
  for (let run = 0; run < Number(runs); run++) {
    const { context, page } = await openGame(browser, links[name]);
    times.push(await page.evaluate(() => window.firstTitle));
    await context.close();
  }
  console.log(`title ${name} ${median(times).toFixed(0)} ${times.map((t) => t.toFixed(0)).join(',')}`);
}

// Title, menu, "Get ready", then play: each Return is followed by a new screen.
async function play(browser) {
  const { context, page, cdp } = await openGame(browser, null);
  await page.waitForTimeout(500);
  for (let step = 0; step < 3; step++) {
    const before = (await picture(page)).cells;
    await hold(page, 'Enter');
    await waitUntil(page, async () => distance(before, (await picture(page)).cells) > 0.2, `screen ${step + 2}`);
  }
  await waitUntil(page, async () => (await picture(page)).fieldLit < 0.05, 'the playfield');
  await page.waitForTimeout(1000);  // the level's start sound and first frames

  // Busy time of the renderer's main thread (tasks, and the script within
  // them) from DevTools, over play with the player running along the top of
  // the frame; a second session counts the same tasks in thread CPU time.
  const cpu = await context.newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  await cpu.send('Performance.enable', { timeDomain: 'threadTicks' });
  const metrics = async (session) =>
    Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const [wall0, cpu0, start] = [await metrics(cdp), await metrics(cpu), process.hrtime.bigint()];
  for (let held = 0, key = 0; held < Number(seconds) * 1000; held += 1000, key ^= 1) {
    await hold(page, key ? 'ArrowRight' : 'ArrowLeft', 1000);
  }
  const [wall1, cpu1, end] = [await metrics(cdp), await metrics(cpu), process.hrtime.bigint()];
  const elapsed = Number(end - start) / 1e9;
  const frames = elapsed * framesPerSecond;
  const perFrame = (before, after, name) => (1000 * (after[name] - before[name]) / frames).toFixed(3);
  if ((await picture(page)).fieldLit > 0.3) console.error('web: the game left play during the measurement');
  console.log(`play ${elapsed.toFixed(1)} ${perFrame(wall0, wall1, 'TaskDuration')} ` +
    `${perFrame(wall0, wall1, 'ScriptDuration')} ${perFrame(cpu0, cpu1, 'TaskDuration')}`);
  await context.close();
}

(async () => {
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    for (const name of Object.keys(links)) await timeTitle(browser, name);
    await play(browser);
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(`web: ${error.message}`);
  process.exit(1);
});
