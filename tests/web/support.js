// What the browser tests share: the site served on 127.0.0.1, Debian's
// chromium driven by playwright-core, keys held as a player holds them (the
// game polls whether a key is down, so a press shorter than a frame is
// never seen), and the canvas read back as pixels.
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { createServer } = require('../../web/serve');

const root = path.resolve(__dirname, '../..');
const site = process.env.QUILLORY_SITE || path.join(root, 'build-web/site');

// The site on a free loopback port, served as web/serve.js serves it.
function serveSite() {
  const server = createServer(site);
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
  }));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch (e) {
    return '';
  }
}

function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    // Offline: no background connections that this machine's network refuses.
    // Sound waits for the first gesture, as in a player's browser.
    args: ['--autoplay-policy=user-gesture-required', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
}

// Before the page runs: long tasks of the main thread are collected, and the
// sound the game mixes is watched once SDL's audio node exists.
function watchPage() {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.longTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
  window.sound = { buffers: 0, peak: 0 };
  const watch = setInterval(() => {
    const node = window.quillory && quillory.SDL2 && quillory.SDL2.audio && quillory.SDL2.audio.scriptProcessorNode;
    if (!node || !node.onaudioprocess) return;
    clearInterval(watch);
    const mix = node.onaudioprocess;
    node.onaudioprocess = (event) => {
      mix(event);
      const samples = event.outputBuffer.getChannelData(0);
      for (let i = 0; i < samples.length; i += 7) window.sound.peak = Math.max(window.sound.peak, Math.abs(samples[i]));
      window.sound.buffers++;
    };
  }, 5);
}

async function openGame(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.addInitScript(watchPage);
  await page.goto(url);
  return page;
}

async function hold(page, key, ms = 150) {
  await page.keyboard.down(key);
  await page.waitForTimeout(ms);
  await page.keyboard.up(key);
}

// The share of the canvas area (in game pixels, 640 x 480) that is not black.
function litShare(page, x = 0, y = 0, width = 640, height = 480) {
  return page.evaluate(({ x, y, width, height }) => {
    const canvas = document.getElementById('canvas');
    if (!canvas.width) return 0;
    const sx = canvas.width / 640, sy = canvas.height / 480;
    const data = canvas.getContext('2d').getImageData(x * sx, y * sy, width * sx, height * sy).data;
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] > 48) lit++;
    return lit / (data.length / 4);
  }, { x, y, width, height });
}

// A fingerprint of what the canvas shows, to tell screens apart: the
// brightness of each cell of a grid over it.
function canvasPicture(page, columns = 16, rows = 12) {
  return page.evaluate(({ columns, rows }) => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const cells = new Array(columns * rows).fill(0);
    for (let y = 0; y < canvas.height; y += 2) {
      for (let x = 0; x < canvas.width; x += 2) {
        const i = (y * canvas.width + x) * 4;
        const cell = Math.floor(y * rows / canvas.height) * columns + Math.floor(x * columns / canvas.width);
        cells[cell] += data[i] + data[i + 1] + data[i + 2];
      }
    }
    return cells;
  }, { columns, rows });
}

// A hash of every pixel: equal only for the very same picture.
function canvasHash(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 0;
    for (let i = 0; i < data.length; i++) hash = (hash * 31 + data[i]) | 0;
    return hash;
  });
}

// How far apart two fingerprints are: 0 for the same picture, 1 for all different.
function pictureDistance(a, b) {
  let total = 0, differ = 0;
  for (let i = 0; i < a.length; i++) {
    total += Math.max(a[i], b[i]);
    differ += Math.abs(a[i] - b[i]);
  }
  return total ? differ / total : 0;
}

// A page that navigates meanwhile (it starts again with a game to watch)
// answers nothing for a moment: that is no answer yet.
async function holds(condition) {
  try {
    return await condition();
  } catch (error) {
    if (/Execution context was destroyed|navigat/i.test(error.message)) return false;
    throw error;
  }
}

async function waitUntil(page, condition, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await holds(condition)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// Waits for the game to have started and the title to be drawn.
async function waitForTitle(page) {
  await waitUntil(page, async () => (await litShare(page)) > 0.5, 20000, 'the title picture');
}

// Waits until the picture stays as it is for a moment: a screen that is
// still being drawn (a wipe, a fade) may not take keys yet.
async function waitForStill(page) {
  let last = await canvasPicture(page);
  await waitUntil(page, async () => {
    await page.waitForTimeout(250);
    const now = await canvasPicture(page);
    const still = pictureDistance(last, now) < 0.02;
    last = now;
    return still;
  }, 10000, 'a still picture');
}

// From the title through the menu and the start picture into play.
async function startPlaying(page) {
  await waitForTitle(page);
  for (let step = 0; step < 3; step++) {
    await waitForStill(page);
    const before = await canvasPicture(page);
    await hold(page, 'Enter');
    await waitUntil(page, async () => pictureDistance(before, await canvasPicture(page)) > 0.2, 10000,
      `screen ${step + 2} after Return`);
  }
  // Play: a black field inside its frame.
  await waitUntil(page, async () => (await litShare(page, 20, 40, 600, 420)) < 0.05, 10000, 'the playfield');
}

function readUserFile(page, file) {
  return page.evaluate((file) => {
    try {
      return quillory.FS.readFile('/home/web_user/' + file, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  }, file);
}

// A page that stops answering fails its test instead of holding up the run.
const limit = { timeout: 90000 };

// The site served and a browser started for a file of tests (node:test's
// before and after), shared by its tests; each test opens contexts of its own.
function useBrowser(before, after) {
  const run = {};
  before(async () => {
    run.served = await serveSite();
    run.browser = await launchBrowser();
  });
  after(async () => {
    if (run.browser) await run.browser.close();
    if (run.served) run.served.server.close();
  });
  return run;
}

// The player's files hold one game with this journal (10 points, as
// 20260101T000000Z-10.qrec); the page starts again with them, and F3 shows
// the table.
async function openTableWith(page, journal) {
  await page.evaluate(async (bytes) => {
    const base = '/home/web_user/.local/share/quillory';
    quillory.FS.mkdirTree(base + '/journals');
    quillory.FS.writeFile(base + '/journals/20260101T000000Z-10.qrec', new Uint8Array(bytes));
    quillory.FS.writeFile(base + '/records', 'quillory records 1\n10 1 2026-01-01T00:00:00Z 20260101T000000Z-10.qrec\n');
    await new Promise((done) => quillory.FS.syncfs(false, done));
  }, Array.from(journal));
  await page.reload();
  await waitForTitle(page);
  await hold(page, 'F3');
  await page.waitForTimeout(800);
}

const recordsFile = '.local/share/quillory/records';
const optionsFile = '.config/Ostrevane/Quillory/Options';

module.exports = {
  limit, useBrowser, openTableWith, root, site, serveSite, chromiumPath, launchBrowser, openGame, hold, litShare, canvasPicture, canvasHash,
  pictureDistance, waitUntil, waitForTitle, waitForStill, startPlaying, readUserFile, recordsFile, optionsFile,
};
