// The page around the game: it fills the browser's window with the picture
// between black bars, keeps the game's keys from the browser, downloads a
// screendump, goes full screen, and starts again without the network.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const s = require('./support');

const { limit } = s;
const run = s.useBrowser(before, after);

// The share of lit pixels in a rectangle of the canvas, in its own pixels.
function litIn(page, x, y, width, height) {
  return page.evaluate(({ x, y, width, height }) => {
    const data = document.getElementById('canvas').getContext('2d').getImageData(x, y, width, height).data;
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] > 48) lit++;
    return lit / (data.length / 4);
  }, { x, y, width, height });
}

test('the picture fills the largest 4:3 area of the window, with black bars beside it', limit, async () => {
  for (const [width, height] of [[800, 600], [1920, 1080]]) {
    const context = await run.browser.newContext({ viewport: { width, height } });
    const page = await s.openGame(context, run.served.url);
    await s.waitUntil(page, async () => (await litIn(page, 0, 0, 1, 1)) >= 0 &&
      (await page.evaluate(() => document.getElementById('canvas').width)) === width, 20000, 'the canvas');
    const pictureWidth = Math.round(height * 4 / 3), bar = (width - pictureWidth) / 2;
    await s.waitUntil(page, async () => (await litIn(page, bar, 0, pictureWidth, height)) > 0.5, 20000, 'the title');
    if (bar > 0) {
      assert.strictEqual(await litIn(page, 0, 0, bar - 1, height), 0, `left bar at ${width} x ${height}`);
      assert.strictEqual(await litIn(page, width - bar + 1, 0, bar - 1, height), 0, `right bar at ${width} x ${height}`);
    }
    const page_ = await page.evaluate(() => ({
      title: document.title, lang: document.documentElement.lang,
      scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
      loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
    }));
    assert.match(page_.title, /^Quillory/);
    assert.deepStrictEqual({ ...page_, title: undefined }, { title: undefined, lang: 'en', scrolls: false, loadingShown: false });
    await context.close();
  }
});

test("the game's keys do not reach the browser", limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await s.openGame(context, run.served.url);
  await s.waitForTitle(page);
  await page.evaluate(() => {
    window.notPrevented = [];
    window.addEventListener('keydown', (event) => {
      if (!event.defaultPrevented) window.notPrevented.push(event.key);
    });
  });
  for (const key of ['ArrowDown', 'ArrowUp', 'Space', 'F1', 'Escape', 'F2', 'F2', 'F3', 'Escape', 'F8', 'F8', 'F9',
    'F9', 'p', '+', '-']) {
    await s.hold(page, key, 60);
    await page.waitForTimeout(100);
  }
  assert.deepStrictEqual(await page.evaluate(() => window.notPrevented), []);
  await context.close();
});

test('F11 downloads the screendump the game writes', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 }, acceptDownloads: true });
  const page = await s.openGame(context, run.served.url);
  await s.waitForTitle(page);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }), s.hold(page, 'F11')]);
  assert.strictEqual(download.suggestedFilename(), 'ZBDMP000.BMP');
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  const bytes = Buffer.concat(chunks);
  // A 640 x 480 picture of 16-bit pixels, as the desktop game writes it.
  assert.strictEqual(bytes.toString('latin1', 0, 2), 'BM');
  assert.strictEqual(bytes.readUInt32LE(2), bytes.length);
  assert.deepStrictEqual([bytes.readInt32LE(18), Math.abs(bytes.readInt32LE(22)), bytes.readUInt16LE(28)], [640, 480, 16]);
  await context.close();
});

test('Alt+Enter goes full screen, and leaving it goes on in the window', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await s.openGame(context, run.served.url);
  await s.waitForTitle(page);
  await page.keyboard.down('Alt');
  await s.hold(page, 'Enter');
  await page.keyboard.up('Alt');
  await s.waitUntil(page, () => page.evaluate(() => !!document.fullscreenElement), 5000, 'full screen');
  await page.evaluate(() => document.exitFullscreen());
  await s.waitUntil(page, () => page.evaluate(() => !document.fullscreenElement), 5000, 'the window');
  await page.waitForTimeout(500);
  await s.waitForTitle(page);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('the page can be installed as an app, and once loaded it starts again with the network off', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await s.openGame(context, run.served.url);
  await s.waitForTitle(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const files = ['quillory.wasm', 'quillory.js', 'index.html', 'page.js', 'data/DATA.ONE', 'data/TITEL.PIX'];
    for (;;) {
      const cache = await caches.open('quillory-site');
      const found = await Promise.all(files.map((file) => cache.match(file)));
      if (found.every(Boolean)) return;
      await new Promise((done) => setTimeout(done, 100));
    }
  });
  // What the browser needs to offer it as an app (a private context aside).
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito'), []);
  await context.setOffline(true);
  await page.reload();
  await s.waitForTitle(page);
  await s.hold(page, 'Enter');
  await page.waitForTimeout(1000);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('the title shows before the rest of the data set arrives, and the menu after it', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let asked = false;
  await context.route(/\/data\/DATA\.ONE$/, async (route) => {
    asked = true;
    await held;
    await route.continue();
  });
  const page = await s.openGame(context, run.served.url);
  await s.waitForTitle(page);
  await page.waitForTimeout(500);
  assert.ok(asked, 'the rest of the data set was not asked for');
  const title = await s.canvasPicture(page);
  release();
  await page.waitForTimeout(1500);
  await s.hold(page, 'Enter');
  await s.waitUntil(page, async () => s.pictureDistance(title, await s.canvasPicture(page)) > 0.2, 10000, 'the menu');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

// The "REPLAY" mark in the picture's bottom right corner: red.
async function replayMarked(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const x = Math.floor(canvas.width * 600 / 640), y = Math.floor(canvas.height * 470 / 480);
    const [r, g, b] = canvas.getContext('2d').getImageData(x, y, 1, 1).data;
    return r > 150 && g < 100 && b < 100;
  });
}

test('a game sent as a link, dropped or chosen as a file plays back; a damaged one is refused', limit, async () => {
  const journal = require('fs').readFileSync(require('path').join(s.root, 'tests/replays/short_game.qrec'));
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  const linked = await s.openGame(context, run.served.url + '#replay=' + journal.toString('base64url'));
  await s.waitUntil(linked, () => replayMarked(linked), 20000, 'the replay of a link');
  // The short game ends by itself on its game-over picture, still marked as watched.
  await s.waitUntil(linked, async () => (await replayMarked(linked)) && (await s.litShare(linked)) > 0.5, 60000,
    'the game-over picture after the replay');

  const chosen = await s.openGame(context, run.served.url);
  await s.waitForTitle(chosen);
  await chosen.setInputFiles('#journal', { name: 'game.qrec', mimeType: 'application/octet-stream', buffer: journal });
  await s.waitUntil(chosen, () => replayMarked(chosen), 20000, 'the replay of a chosen file');

  const dropped = await s.openGame(context, run.served.url);
  await s.waitForTitle(dropped);
  await dropped.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'game.qrec'));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, Array.from(journal));
  await s.waitUntil(dropped, () => replayMarked(dropped), 20000, 'the replay of a dropped file');

  const damaged = Buffer.from(journal);
  damaged.fill(0x41, 8, 40);
  const refused = await s.openGame(context, run.served.url + '#replay=' + damaged.toString('base64url'));
  // The game's own box says why first; once it is answered, the page says it too.
  await s.waitUntil(refused, async () => (await s.litShare(refused)) > 0.02, 20000, 'the refusal box');
  await s.waitUntil(refused, async () => {
    await s.hold(refused, 'Enter');
    return refused.evaluate(() => /cannot be watched/.test(document.getElementById('message').textContent));
  }, 20000, 'the refusal');
  for (const page of [linked, chosen, dropped, refused]) assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test("the player's own photo becomes the level's picture, is kept, and the game's comes back", limit, async () => {
  const { execFileSync } = require('child_process');
  // A yellow picture: no monster, line or frame of the game is yellow.
  const yellow = execFileSync('convert', ['-size', '800x600', 'xc:#f0f000', 'jpeg:-']);
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await s.openGame(context, run.served.url);
  await s.waitForTitle(page);
  await page.setInputFiles('#pictures', { name: 'mine.jpg', mimeType: 'image/jpeg', buffer: yellow });
  await s.waitUntil(page, () => page.evaluate(() => quillory.ownPictures.any()), 5000, 'the picture kept');
  await page.reload();
  await s.startPlaying(page);
  const yellowShare = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let yellow = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] > 200 && data[i + 2] < 60) yellow++;
    return yellow / (data.length / 4);
  });
  assert.ok((await yellowShare()) < 0.0005, 'yellow before any area is claimed');
  for (let attempt = 0; attempt < 4 && (await yellowShare()) < 0.002; attempt++) {
    await s.hold(page, 'ArrowDown', 400);
    await s.hold(page, 'ArrowLeft', 400);
    await s.hold(page, 'ArrowUp', 700);
    await page.waitForTimeout(600);
  }
  assert.ok((await yellowShare()) >= 0.002, 'the claimed area does not show the photo');
  await page.evaluate(() => quillory.ownPictures.drop());
  assert.strictEqual(await page.evaluate(() => quillory.ownPictures.any()), false);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('on a touch screen a game is started, a line drawn and an area claimed by touch alone', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 }, hasTouch: true });
  const page = await s.openGame(context, run.served.url);
  await s.waitForTitle(page);
  assert.ok(await page.isVisible('#pause') && await page.isVisible('#escape'), 'no pause and Esc buttons');
  // Taps for Return: the title, the menu, the start picture.
  for (let step = 0; step < 3; step++) {
    await s.waitForStill(page);
    const before = await s.canvasPicture(page);
    await page.touchscreen.tap(400, 300);
    await s.waitUntil(page, async () => s.pictureDistance(before, await s.canvasPicture(page)) > 0.2, 10000,
      `screen ${step + 2} after a tap`);
  }
  await s.waitUntil(page, async () => (await s.litShare(page, 20, 40, 600, 420)) < 0.05, 10000, 'the playfield');
  const cdp = await context.newCDPSession(page);
  const finger = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  let claimed = false;
  for (let attempt = 0; attempt < 4 && !claimed; attempt++) {
    const lit = await s.litShare(page, 20, 40, 600, 420);
    // Held below the player (top middle): down; then to the left; then up to the frame.
    await finger('touchStart', 400, 300);
    await page.waitForTimeout(400);
    await finger('touchMove', 100, 60);
    await page.waitForTimeout(500);
    await finger('touchMove', 300, 0);
    await page.waitForTimeout(800);
    await finger('touchEnd');
    await page.waitForTimeout(600);
    claimed = (await s.litShare(page, 20, 40, 600, 420)) > lit + 0.003;
  }
  assert.ok(claimed, 'no area was claimed by touch');
  const playing = await s.canvasPicture(page);
  await page.tap('#escape');
  await s.waitUntil(page, async () => s.pictureDistance(playing, await s.canvasPicture(page)) > 0.3, 10000,
    'the game-over picture after Esc');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('a phone held upright is asked to be turned', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(run.served.url);
  await s.waitUntil(page, () => page.isVisible('#turn'), 10000, 'the request to turn');
  await page.setViewportSize({ width: 844, height: 390 });
  await s.waitUntil(page, async () => !(await page.isVisible('#turn')), 10000, 'the page sideways');
  await context.close();
});

test('S in the table downloads the chosen journal and copies a link that plays the game', limit, async () => {
  const journal = require('fs').readFileSync(require('path').join(s.root, 'tests/replays/short_game.qrec'));
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 }, acceptDownloads: true,
    permissions: ['clipboard-read', 'clipboard-write'] });
  const page = await s.openGame(context, run.served.url);
  await s.waitForTitle(page);
  await s.openTableWith(page, journal);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }), s.hold(page, 's')]);
  assert.strictEqual(download.suggestedFilename(), '20260101T000000Z-10.qrec');
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  assert.ok(Buffer.concat(chunks).equals(journal), 'the download is not the journal');
  let link = '';
  await s.waitUntil(page, async () => (link = await page.evaluate(() => navigator.clipboard.readText())) !== '', 5000,
    'the link');
  assert.strictEqual(link, run.served.url + '#replay=' + journal.toString('base64url'));
  const watched = await s.openGame(context, link);
  await s.waitUntil(watched, () => replayMarked(watched), 20000, 'the game of the link');
  assert.deepStrictEqual([page.errors, watched.errors], [[], []]);
  await context.close();
});
