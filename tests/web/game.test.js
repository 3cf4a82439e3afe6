// The browser build played in headless Chromium as a player plays it: the
// title, the menu and a level; sound after the first key; the table of the
// best games; the player's files across a reload and between two tabs; a
// page that never stalls in play.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const s = require('./support');

const { limit } = s;
const run = s.useBrowser(before, after);

async function freshGame() {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  return { context, page: await s.openGame(context, run.served.url) };
}

// Draws a box down and to the left of the start and back to the frame;
// true once the field shows more of the picture than before. A monster that
// crosses the line costs a life instead: then it is tried again.
async function claimArea(page) {
  // A busy machine may run fewer frames while a key is held: more tries, and
  // time for the fill to show.
  for (let attempt = 0; attempt < 6; attempt++) {
    const lit = await s.litShare(page, 20, 40, 600, 420);
    // Large enough to show over the darkest parts of the picture and
    // the monsters' own changes of size.
    await s.hold(page, 'ArrowDown', 700);
    await s.hold(page, 'ArrowLeft', 700);
    await s.hold(page, 'ArrowUp', 1000);
    await page.waitForTimeout(1000);
    if ((await s.litShare(page, 20, 40, 600, 420)) > lit + 0.003) return true;
    await s.hold(page, 'ArrowRight', 900);
  }
  return false;
}

// Ends the game under way with Esc and waits for the game-over picture.
async function endGame(page) {
  const playing = await s.canvasPicture(page);
  await s.hold(page, 'Escape');
  await s.waitUntil(page, async () => s.pictureDistance(playing, await s.canvasPicture(page)) > 0.3, 10000,
    'the game-over picture');
}

function recordLines(text) {
  return (text || '').split('\n').slice(1).filter((line) => line.trim());
}

test('the title is drawn, and held keys go through the menu into a level where a line claims an area', limit, async () => {
  const { context, page } = await freshGame();
  await s.startPlaying(page);
  assert.ok(await claimArea(page), 'no area was claimed');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('sound is silent until the first key, then the mixed music plays', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  // A player's browser keeps a page's sound suspended until the first key
  // or click; headless Chromium lets it play at once, so that is done here.
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = function (...settings) {
      const audio = new Real(...settings);
      audio.suspend();
      return audio;
    };
    window.AudioContext.prototype = Real.prototype;
  });
  const page = await s.openGame(context, run.served.url);
  await s.waitForTitle(page);
  await page.waitForTimeout(1000);
  const silent = await page.evaluate(() => ({ state: quillory.SDL2.audioContext.state, ...window.sound }));
  assert.strictEqual(silent.state, 'suspended');
  assert.strictEqual(silent.buffers, 0);
  await s.hold(page, 'ArrowDown');
  await s.waitUntil(page, () => page.evaluate(() => window.sound.buffers > 20), 10000, 'sound buffers');
  const playing = await page.evaluate(() => ({ state: quillory.SDL2.audioContext.state, ...window.sound }));
  assert.strictEqual(playing.state, 'running');
  assert.ok(playing.peak > 0.01, `the music is silent (peak ${playing.peak})`);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('F3 on the title shows the table of the best games and Esc closes it', limit, async () => {
  const { context, page } = await freshGame();
  await s.waitForTitle(page);
  await page.waitForTimeout(500);
  const title = await s.canvasPicture(page);
  await s.hold(page, 'F3');
  await s.waitUntil(page, async () => s.pictureDistance(title, await s.canvasPicture(page)) > 0.3, 10000, 'the table');
  await s.hold(page, 'Escape');
  await s.waitUntil(page, async () => s.pictureDistance(title, await s.canvasPicture(page)) < 0.1, 10000,
    'the title again');
  await context.close();
});

test('options and a finished game survive a reload, and the journal verifies on the desktop', limit, async () => {
  const { context, page } = await freshGame();
  await s.startPlaying(page);
  await s.hold(page, 'F8');   // music off
  await s.waitUntil(page, async () => (await s.readUserFile(page, s.optionsFile)) !== null, 5000, 'the options');
  await claimArea(page);
  await endGame(page);
  await s.waitUntil(page, async () => recordLines(await s.readUserFile(page, s.recordsFile)).length === 1, 5000,
    'the game in the records');
  const options = await s.readUserFile(page, s.optionsFile);
  await page.reload();
  await s.waitForTitle(page);
  assert.strictEqual(await s.readUserFile(page, s.optionsFile), options);
  assert.match(options, /^1 /, 'music is not off in the options');
  const [line] = recordLines(await s.readUserFile(page, s.recordsFile));
  const journal = line.split(' ')[3];
  assert.match(journal, /\.qrec$/);
  const bytes = await page.evaluate((name) => Array.from(quillory.FS.readFile(
    '/home/web_user/.local/share/quillory/journals/' + name)), journal);
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-web-')), journal);
  fs.writeFileSync(file, Buffer.from(bytes));
  const desktop = path.join(s.root, 'build/quillory');
  if (fs.existsSync(desktop)) {
    const env = { ...process.env, HOME: path.dirname(file), XDG_CONFIG_HOME: path.dirname(file) };
    const lines = execFileSync(desktop, ['--replay', file, '--verify'], { encoding: 'utf8', env,
      cwd: path.join(s.root, 'build/data') });
    assert.match(lines, new RegExp(`^level 1\\nscore ${line.split(' ')[0]}\\n`));
  }
  await context.close();
});

test('a journal recorded on the desktop is watched from the table in the browser', limit, async () => {
  const { context, page } = await freshGame();
  await s.waitForTitle(page);
  const journal = fs.readFileSync(path.join(s.root, 'tests/replays/short_game.qrec'));
  await s.openTableWith(page, journal);
  const table = await s.canvasPicture(page);
  await s.hold(page, 'Enter');
  await s.waitUntil(page, async () => s.pictureDistance(table, await s.canvasPicture(page)) > 0.3, 10000,
    'the watched game');
  // The short game ends by itself, and the table comes back.
  await s.waitUntil(page, async () => s.pictureDistance(table, await s.canvasPicture(page)) < 0.1, 60000,
    'the table after the watched game');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('two tabs ending games at once keep both games', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  const pages = [await s.openGame(context, run.served.url), await s.openGame(context, run.served.url)];
  await Promise.all(pages.map((page) => s.startPlaying(page)));
  await Promise.all(pages.map((page) => endGame(page)));
  const reader = pages[0];
  await reader.reload();
  await s.waitForTitle(reader);
  const lines = recordLines(await s.readUserFile(reader, s.recordsFile));
  assert.strictEqual(lines.length, 2, `records: ${lines.join(' | ')}`);
  const journals = new Set(lines.map((line) => line.split(' ')[3]));
  assert.strictEqual(journals.size, 2);
  for (const name of journals) {
    const kept = await reader.evaluate((name) => quillory.FS.analyzePath(
      '/home/web_user/.local/share/quillory/journals/' + name).exists, name);
    assert.ok(kept, `journal ${name} is missing`);
  }
  await context.close();
});

test('play holds 40 frames a second with no main-thread task over 50 ms', limit, async () => {
  const { context, page } = await freshGame();
  await s.startPlaying(page);
  const count = () => page.evaluate(() => window.presents || 0);
  await page.evaluate(() => {
    const context2d = document.getElementById('canvas').getContext('2d');
    const put = context2d.putImageData.bind(context2d);
    window.presents = 0;
    context2d.putImageData = (...args) => { window.presents++; return put(...args); };
    window.longTasks = [];
  });
  const started = Date.now();
  const first = await count();
  // Along the frame and back: the monsters move, so every frame shows.
  for (let i = 0; i < 4; i++) {
    await s.hold(page, 'ArrowRight', 1000);
    await s.hold(page, 'ArrowLeft', 1000);
  }
  const rate = ((await count()) - first) / ((Date.now() - started) / 1000);
  const longTasks = await page.evaluate(() => window.longTasks.filter((task) => task.duration > 50));
  assert.ok(rate >= 38, `${rate.toFixed(1)} frames a second`);
  assert.deepStrictEqual(longTasks, []);
  await context.close();
});

// Whether the picture changes within a second (the monsters move in play).
async function moving(page) {
  const first = await s.canvasHash(page);
  await page.waitForTimeout(1000);
  return (await s.canvasHash(page)) !== first;
}

test('a tab left for another stops the game, and coming back goes on with it', limit, async () => {
  const { context, page } = await freshGame();
  await s.startPlaying(page);
  assert.ok(await moving(page), 'nothing moves in play');
  // What the browser does when its tab is left for another, and when it is back.
  const switchTab = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await switchTab(true);
  await page.waitForTimeout(300);
  assert.ok(!(await moving(page)), 'the game goes on in a tab left for another');
  await switchTab(false);
  assert.ok(await moving(page), 'the game does not go on when its tab is back');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test("the browser's language chooses the game's: German menus for a German browser", limit, async () => {
  const menus = [];
  for (const locale of ['en-US', 'de-DE', 'en-GB']) {
    const context = await run.browser.newContext({ viewport: { width: 800, height: 600 }, locale });
    const page = await s.openGame(context, run.served.url);
    await s.waitForTitle(page);
    await s.waitForStill(page);
    await s.hold(page, 'Enter');
    await page.waitForTimeout(1500);
    await s.waitForStill(page);
    menus.push(await s.canvasPicture(page, 64, 48));
    await context.close();
  }
  const [english, german, british] = menus;
  assert.ok(s.pictureDistance(english, british) < 0.002, 'two English menus differ');
  assert.ok(s.pictureDistance(english, german) > 0.02, 'the German menu is the English one');
});

test('without storage the game plays on and says that the game could not be saved', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  // As in a browser that refuses the page its storage.
  await context.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
  });
  const page = await s.openGame(context, run.served.url);
  const messages = [];
  page.on('console', (message) => messages.push(message.text()));
  await s.startPlaying(page);
  await endGame(page);
  await s.waitUntil(page, async () => messages.some((text) => /could not save .*records/.test(text)), 5000,
    'the records reported as not saved');
  assert.ok(messages.some((text) => /does not keep the player's files/.test(text)), messages.join('\n'));
  await page.screenshot({ path: path.join(os.tmpdir(), 'quillory-web-not-saved.png') });
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('a game that just ended survives closing its tab at once', limit, async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await s.openGame(context, run.served.url);
  await s.startPlaying(page);
  await endGame(page);
  await page.close();
  const next = await s.openGame(context, run.served.url);
  await s.waitForTitle(next);
  assert.strictEqual(recordLines(await s.readUserFile(next, s.recordsFile)).length, 1);
  await context.close();
});
