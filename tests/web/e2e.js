// The web build's programs in headless Chromium, driven through puppeteer-core: what a person
// sees on the page and what the page's keys, pointer and wheel do to it.
//   node tests/web/e2e.js PAGES_DIR [-k NAME]
// PAGES_DIR holds the pages as the web download has them (kostka.html, szablon.html and their
// files side by side: scripts/test unpacks dist/lumora-web-VERSION.zip into a fresh folder).
// The pages are served from there on 127.0.0.1 by this script. CHROMIUM names the browser (default: /usr/bin/chromium);
// LUMORA_WEB_SCREENSHOT=FILE saves the spinning cube's page as FILE. LUMORA_WEB_NATIVE_FRAMES=DIR
// names the native build's still frames of szablon (tests/tools/szablon_frames.cpp), which the
// page's must match; without it that test is skipped.
// Every wait says what it waits for and, when it gives up, what it saw.
'use strict';

const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve, launch, canvasStats, shownCanvasStats} = require('./page-server.js');

const pages = path.resolve(process.argv[2] || '.');
const only = process.argv.indexOf('-k') > 0 ? process.argv[process.argv.indexOf('-k') + 1] : null;
const kWaitMs = 15000;

// Polls `probe` until `ok` holds for what it returns; fails saying what it waited for and the
// last thing it saw.
async function waitFor(what, probe, ok, ms = kWaitMs) {
  const end = Date.now() + ms;
  let seen;
  for (;;) {
    seen = await probe();
    if (ok(seen)) return seen;
    if (Date.now() > end)
      throw new Error(`waited ${ms} ms for ${what}; saw ${JSON.stringify(seen)}`);
    await new Promise(r => setTimeout(r, 100));
  }
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

// A folder of the test's own, removed when the group ends.
let scratchDir = null;
function scratch() {
  if (!scratchDir) scratchDir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'lumora-web-'));
  return scratchDir;
}

// A BMP file of `width` x `height` pixels of one colour [r, g, b]: 24 bits a pixel, bottom-up.
function plainBmp(width, height, [r, g, b]) {
  const row = Math.ceil(width * 3 / 4) * 4, size = 54 + row * height;
  const file = Buffer.alloc(size);
  file.write('BM', 0, 'latin1');
  file.writeUInt32LE(size, 2);
  file.writeUInt32LE(54, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(width, 18);
  file.writeInt32LE(height, 22);
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(24, 28);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) file.set([b, g, r], 54 + y * row + x * 3);
  return file;
}

async function look(page) {
  return page.evaluate(canvasStats);
}

function difference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.cells.length; ++i) sum += Math.abs(a.cells[i] - b.cells[i]);
  return sum / a.cells.length;
}

// The main canvas's pixels as RGB rows, the top one first.
async function canvasRgb(page) {
  const rgba = Buffer.from((await page.evaluate(canvasStats, true)).rgba, 'base64');
  const rgb = Buffer.alloc(rgba.length / 4 * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) rgba.copy(rgb, j, i, i + 3);
  return rgb;
}

// A binary PPM file (P6, 255 a channel) as {width, height, rgb}.
function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(file + ' is not a binary PPM file of 8-bit channels');
  return {width: +header[1], height: +header[2], rgb: bytes.subarray(header[0].length)};
}

// The tolerance of the OpenGL 1.1 layer's own comparison with Mesa (docs/gl11.md): channels
// within 2 steps of 255 count as the same; at most 0.1 % of the pixels may have one further off
// (an edge a pixel away), and the mean difference a channel may be at most 0.25.
const kFrameTolerance = 2, kFrameOffShare = 0.001, kFrameMean = 0.25;

// The worst and mean channel difference of two RGB frames, and the share of pixels off by more
// than the tolerance.
function compareFrames(a, b) {
  let worst = 0, sum = 0, off = 0, pixels = 0;
  for (let i = 0; i < a.length; i += 3) {
    let pixel = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a[i + c] - b[i + c]);
      sum += d;
      pixel = Math.max(pixel, d);
    }
    worst = Math.max(worst, pixel);
    if (pixel > kFrameTolerance) ++off;
    ++pixels;
  }
  return {worst, mean: sum / (3 * pixels), offShare: off / pixels};
}

const withinTolerance = d => d.offShare <= kFrameOffShare && d.mean <= kFrameMean;

const kKeyCodes = {N: 'KeyN', M: 'KeyM'};

async function dialogText(page) {
  return page.evaluate(() => {
    const d = document.querySelector('dialog[open]');
    return d ? d.innerText : null;
  });
}

// The private memory of the browser's busiest renderer in MB, once the page's garbage is
// collected and its caches let go, as under the system's memory pressure.
async function rendererMemory(browser, page) {
  const session = await page.target().createCDPSession();
  await session.send('Memory.simulatePressureNotification', {level: 'critical'});
  await session.send('HeapProfiler.collectGarbage');
  await session.detach();
  const system = await browser.target().createCDPSession();
  const {processInfo} = await system.send('SystemInfo.getProcessInfo');
  await system.detach();
  let most = 0;
  for (const {id} of processInfo.filter(p => p.type === 'renderer')) {
    const rollup = fs.readFileSync(`/proc/${id}/smaps_rollup`, 'utf8');
    most = Math.max(most, +rollup.match(/^Private_Dirty:\s+(\d+)/m)[1]);
  }
  return Math.round(most / 1024);
}

// A new page (of `browser`, or of a browser context) that records what goes wrong on it.
async function newPage(browser) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', m => { if (m.type() === 'error') page.problems.push('console: ' + m.text()); });
  page.on('pageerror', e => page.problems.push('page error: ' + e.message));
  return page;
}

async function open(browser, base, address) {
  const page = await newPage(browser);
  await page.setViewport({width: 920, height: 600});
  await page.goto(base + address);
  await waitFor('the caption with the GL version as the page title', () => page.title(),
                t => t.includes('OpenGL'));
  return page;
}

// The text of the page's notes under the canvases (#lumora-uwagi), '' when there are none.
async function notes(page) {
  return page.evaluate(() => {
    const n = document.getElementById('lumora-uwagi');
    return n ? n.innerText : '';
  });
}

// The note the page gives once the program has ended, null while it runs.
async function endNote(page) {
  return page.evaluate(() => {
    const n = document.getElementById('lumora-koniec');
    return n ? n.innerText : null;
  });
}

// The page's counters: frames drawn, turns of the loop run, and the browser's animation frames
// since the page began counting them (countAnimationFrames).
const counters = page => page.evaluate(() => ({frames: Module.lumora.frames,
                                               ticks: Module.lumora.ticks,
                                               animationFrames: window.animationFrames}));
function countAnimationFrames() {
  window.animationFrames = 0;
  const count = () => {
    ++window.animationFrames;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
}

const canvasSize = page => page.$eval('#lumora-1', e => [e.width, e.height].join(' x '));

// Chromium's own refusal of a page's storage (a private window, cookies blocked): IndexedDB's
// open throws.
function refuseStorage() {
  IDBFactory.prototype.open = function () {
    throw new DOMException('The user denied permission to access the database.', 'SecurityError');
  };
}

// Three copies of a green picture of one's own chosen in kostka's picker.
async function chooseGreenTextures(page) {
  const green = path.join(scratch(), 'zielona.bmp');
  fs.writeFileSync(green, plainBmp(64, 64, [40, 160, 60]));
  const input = await page.$('.lumora-wlasne input');
  if (!input) throw new Error('the page offers no picker of textures');
  await input.uploadFile(green, green, green);
}

const tests = {
  async 'title is the caption with the GL version, and the status line says it too'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    const title = await page.title();
    if (!/^Lumora, OpenGL 1\.1 Lumora gl11 on OpenGL ES 3\.0 \(WebGL 2\.0.*F1 - Pomoc$/.test(title))
      throw new Error('title: ' + title);
    const status = await page.$eval('#lumora-status-1', e => e.textContent);
    // A title shows runs of spaces as one.
    if (status.replace(/ +/g, ' ') !== title) throw new Error(`status line "${status}" is not the title "${title}"`);
    const size = await page.$eval('#lumora-1', e => [e.clientWidth, e.clientHeight, e.width, e.height]);
    if (size.join() !== '870,500,870,500') throw new Error('canvas CSS and backing size: ' + size);
    return page;
  },

  async 'the textured cube spins'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    const first = await waitFor('a textured cube (wood orange on the canvas)', () => look(page),
                                s => s && s.orange > 0.01 && s.lit > 0.1);
    await waitFor('the next frames to differ from the first (the spin)', () => look(page),
                  s => difference(first, s) > 2);
    // LUMORA_WEB_SCREENSHOT=FILE keeps what the page shows (the README's picture).
    if (process.env.LUMORA_WEB_SCREENSHOT)
      await page.screenshot({path: process.env.LUMORA_WEB_SCREENSHOT});
    return page;
  },

  async 'the spin draws at most a frame an animation frame, and its ticks go on between'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    await page.evaluate(countAnimationFrames);
    const before = await counters(page);
    await sleep(1000);
    const after = await counters(page);
    const frames = after.frames - before.frames, ticks = after.ticks - before.ticks;
    // The first animation frame counted may come after a frame drawn in the same one.
    if (frames < 1 || frames > after.animationFrames + 1 || ticks <= frames)
      throw new Error(`in a second: ${frames} frames, ${ticks} ticks, ` +
                      `${after.animationFrames} animation frames`);
    return page;
  },

  async 'a hidden page draws nothing and ticks not for 10 s, and then spins on without catching up'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    // Another tab in front hides this one, as a person switching tabs does.
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor('the page hidden', () => page.evaluate(() => document.visibilityState),
                  v => v === 'hidden');
    const hidden = await counters(page);
    await sleep(10000);
    const still = await counters(page);
    await other.close();
    await page.bringToFront();
    await waitFor('the page shown', () => page.evaluate(() => document.visibilityState),
                  v => v === 'visible');
    const shown = await counters(page);
    await sleep(500);
    const later = await counters(page);
    const when = `hidden ${JSON.stringify(hidden)}, 10 s later ${JSON.stringify(still)}, ` +
                 `shown ${JSON.stringify(shown)}, half a second later ${JSON.stringify(later)}`;
    if (still.frames !== hidden.frames || still.ticks !== hidden.ticks)
      throw new Error('the hidden page went on: ' + when);
    // 100 ticks a second, and no burst of the thousand the hidden time would have had.
    if (later.ticks - still.ticks > 80 || later.frames <= shown.frames)
      throw new Error('the page shown again: ' + when);
    return page;
  },

  async 'a WebGL context lost mid-spin comes back with the scene as it was'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    const loseContext = () => page.evaluate(() => {
      window.loseContext = document.getElementById('lumora-1').getContext('webgl2')
        .getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    const statusNote = () => page.$eval('#lumora-uwaga-1', e => e.hidden ? '' : e.textContent);
    // Mid-spin: nothing is drawn while it is lost, the ticks go on.
    await loseContext();
    await waitFor('the line that the context is lost', statusNote,
                  t => t.includes('Utracono kontekst WebGL'));
    const lost = await counters(page);
    await sleep(500);
    const meanwhile = await counters(page);
    if (meanwhile.frames !== lost.frames || meanwhile.ticks <= lost.ticks)
      throw new Error(`while lost: ${JSON.stringify(lost)}, then ${JSON.stringify(meanwhile)}`);
    await page.evaluate(() => window.loseContext.restoreContext());
    await waitFor('the line gone once the context is back', statusNote, t => t === '');
    await waitFor('the textured cube spinning again', () => look(page), s => s && s.orange > 0.01);
    // Still, in the room, with fog and another light: the frame after its loss and return is
    // the frame before.
    for (const key of ['KeyN', 'KeyM', 'Digit2', 'KeyQ']) await page.keyboard.press(key);
    await sleep(200);
    const before = await canvasRgb(page);
    await loseContext();
    await waitFor('the line that the context is lost', statusNote, t => t !== '');
    const drawn = (await counters(page)).frames;
    await page.evaluate(() => window.loseContext.restoreContext());
    await waitFor('the line gone once the context is back', statusNote, t => t === '');
    await waitFor('a frame drawn on the context given back',
                  () => counters(page).then(c => c.frames), n => n > drawn);
    const d = compareFrames(await canvasRgb(page), before);
    if (!withinTolerance(d))
      throw new Error(`the frame after differs from the one before: worst ${d.worst}, ` +
                      `mean ${d.mean.toFixed(3)}, ${(100 * d.offShare).toFixed(3)} % off`);
    return page;
  },

  async 'a drag turns the cube, the wheel zooms it'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    await page.keyboard.press('KeyQ'); // the spin stops
    await sleep(200);
    const still = await look(page);
    await sleep(300);
    const d = difference(still, await look(page));
    if (d > 0.5) throw new Error('Q did not stop the spin: frames differ by ' + d);
    const box = await (await page.$('#lumora-1')).boundingBox();
    await page.mouse.move(box.x + 435, box.y + 250);
    await page.mouse.down();
    await page.mouse.move(box.x + 535, box.y + 280, {steps: 10});
    await page.mouse.up();
    await waitFor('the dragged cube to look different', () => look(page),
                  s => difference(still, s) > 3);
    await page.keyboard.press('KeyQ'); // the spin the release started stops
    await sleep(200);
    const turned = await look(page);
    for (let i = 0; i < 5; ++i) await page.mouse.wheel({deltaY: 100}); // towards the user
    await waitFor('the cube to grow as the camera comes closer', () => look(page),
                  s => s.lit > turned.lit * 1.3);
    return page;
  },

  async 'one finger turns the cube, two fingers pinched apart zoom it'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    await page.setViewport({width: 920, height: 600, hasTouch: true});
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    await page.keyboard.press('KeyQ');
    await sleep(200);
    const still = await look(page);
    const box = await (await page.$('#lumora-1')).boundingBox();
    const cdp = await page.target().createCDPSession();
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], i) => ({x: box.x + x, y: box.y + y, id: i + 1}))});
    await touch('touchStart', [[435, 250]]);
    for (let i = 1; i <= 10; ++i) await touch('touchMove', [[435 + 10 * i, 250]]);
    await touch('touchEnd', []);
    await waitFor('the cube turned by the finger', () => look(page),
                  s => difference(still, s) > 3);
    await page.keyboard.press('KeyQ'); // the spin the finger left stops
    await sleep(200);
    const turned = await look(page);
    await touch('touchStart', [[400, 250], [470, 250]]);
    for (let i = 1; i <= 10; ++i) await touch('touchMove', [[400 - 8 * i, 250], [470 + 8 * i, 250]]);
    await touch('touchEnd', []);
    await waitFor('the cube to grow as the fingers spread', () => look(page),
                  s => s.lit > turned.lit * 1.3);
    return page;
  },

  async 'F1 opens the help box, the cube turns behind it, Return closes it'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    await page.keyboard.press('F1');
    const text = await waitFor('the help box', () => dialogText(page), t => t !== null);
    for (const line of ['Lumora 1.1', 'Lumora w przeglądarce', 'Q - Animacja'])
      if (!text.includes(line)) throw new Error(`the help box lacks "${line}": ${text}`);
    // A box's loop draws its frames itself: the picture on the screen shows them.
    const behind = await shownCanvasStats(page);
    await waitFor('the cube to turn behind the box', () => shownCanvasStats(page),
                  s => difference(behind, s) > 2);
    await page.keyboard.press('Enter');
    await waitFor('the box to close', () => dialogText(page), t => t === null);
    const title = await page.title();
    if (!title.includes('OpenGL')) throw new Error('Return did more than close the box: ' + title);
    return page;
  },

  async 'a missing texture shows its box'(browser, base) {
    const page = await browser.newPage();
    page.problems = [];
    page.on('pageerror', e => page.problems.push('page error: ' + e.message));
    // The root folder of the page's files has no textures.
    await page.goto(base + '/kostka.html?arg=/');
    const text = await waitFor('the box of the missing first texture', () => dialogText(page),
                               t => t !== null);
    if (!text.includes('Brak pliku tekstury /tekstura1.bmp')) throw new Error('box: ' + text);
    for (const name of ['tekstura2.bmp', 'tekstura3.bmp']) {
      await page.keyboard.press('Enter');
      await waitFor(`the box of ${name}`, () => dialogText(page),
                    t => t !== null && t.includes('Brak pliku tekstury /' + name));
    }
    await page.keyboard.press('Enter');
    await waitFor('the cube with plain faces once the boxes are closed', () => look(page),
                  s => s && s.lit > 0.1 && s.orange < 0.001);
    return page;
  },

  async 'textures of one\'s own: kostka starts again with them'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    // Three copies of a green picture: no face is the wood's orange any more.
    await chooseGreenTextures(page);
    await waitFor('the page started again with the files', () => page.url(),
                  u => u.endsWith('?wlasne=1'));
    await waitFor('the caption with the GL version again', () => page.title().catch(() => ''),
                  t => t.includes('OpenGL'));
    await waitFor('the cube in the user\'s textures alone', () => look(page),
                  s => s && s.lit > 0.1 && s.orange < 0.001);
    if (await dialogText(page)) throw new Error('a box: ' + (await dialogText(page)));
    return page;
  },

  async 'storage refused: one\'s own textures serve this start, and the page says a reload loses them'(browser, base) {
    const page = await newPage(await browser.createBrowserContext());
    await page.evaluateOnNewDocument(refuseStorage);
    await page.setViewport({width: 920, height: 600});
    await page.goto(base + '/kostka.html');
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    await chooseGreenTextures(page);
    await waitFor('the page started again with the files', () => page.url(),
                  u => u.endsWith('?wlasne=1'));
    await waitFor('the cube in the user\'s textures alone', () => look(page).catch(() => null),
                  s => s && s.lit > 0.1 && s.orange < 0.001);
    await waitFor('the note that the files will not survive a reload', () => notes(page),
                  t => t.includes('nie przetrwają ponownego załadowania'));
    await page.reload();
    await waitFor('the cube in kostka\'s own textures after the reload', () => look(page).catch(() => null),
                  s => s && s.orange > 0.01);
    await waitFor('the note that the user\'s files are not here', () => notes(page),
                  t => t.includes('nie ma w tej przeglądarce'));
    if (await dialogText(page)) throw new Error('a box: ' + (await dialogText(page)));
    return page;
  },

  async '?wlasne=1 in a fresh profile: kostka starts with its own textures and says why; szablon ignores it'(browser, base) {
    const context = await browser.createBrowserContext();
    const page = await open(context, base, '/kostka.html?wlasne=1');
    await waitFor('a cube in kostka\'s own textures', () => look(page), s => s && s.orange > 0.01);
    const said = await notes(page);
    if (!said.includes('Twoich własnych plików nie ma w tej przeglądarce'))
      throw new Error('the page\'s notes: ' + JSON.stringify(said));
    if (await dialogText(page)) throw new Error('a box: ' + (await dialogText(page)));
    const szablon = await open(context, base, '/szablon.html?wlasne=1');
    await sleep(300);
    const [ended, told] = [await endNote(szablon), await notes(szablon)];
    if (ended !== null || told !== '') throw new Error(`szablon: ended ${ended}, notes ${told}`);
    if (szablon.problems.length) throw new Error('szablon: ' + szablon.problems.join('\n'));
    return page;
  },

  async 'a bad argument: the program\'s name in its lines, and its lines on the page'(browser, base) {
    const page = await newPage(browser);
    await page.goto(base + '/kostka.html?arg=/nie-ma');
    const note = await waitFor('the note that the program ended', () => endNote(page), t => t !== null);
    for (const line of ['Program zakończył działanie z kodem 2.', 'kostka: nie ma folderu /nie-ma',
                        'Użycie: kostka [KATALOG]'])
      if (!note.includes(line)) throw new Error(`the note lacks "${line}": ${note}`);
    if (note.includes('this.program')) throw new Error('the program is called this.program: ' + note);
    return page;
  },

  async 'the pixel ratio changed: the drawing buffer and the viewport follow'(browser, base) {
    // Headless Chromium tells a page of an emulated ratio only with a change of the viewport's
    // size (a browser's zoom comes with one too), which the page also hears as a resize; a move
    // to a screen of another ratio, the matchMedia's own case, it cannot emulate.
    const page = await newPage(browser);
    await page.goto(base + '/kostka.html');
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    await page.keyboard.press('KeyQ');
    await sleep(200);
    const still = await look(page);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Emulation.setDeviceMetricsOverride',
                   {width: 920, height: 600, deviceScaleFactor: 2, mobile: false});
    await waitFor('the drawing buffer at twice the CSS size', () => canvasSize(page),
                  s => s === '1740 x 1000');
    // The same picture at twice the pixels: the scene fills the larger buffer as before.
    await waitFor('the scene over the whole buffer', () => look(page), s => difference(still, s) < 2);
    await cdp.send('Emulation.clearDeviceMetricsOverride');
    await waitFor('the drawing buffer at the CSS size again', () => canvasSize(page),
                  s => s === '870 x 500');
    return page;
  },

  async 'no WebGL 2: the page says so beside the box, and no frames are drawn'(browser, base) {
    const own = await launch(puppeteer, ['--disable-webgl2']);
    const page = await newPage(own);
    page.ownBrowser = own;
    await page.goto(base + '/kostka.html');
    const text = await waitFor('the box of the missing context', () => dialogText(page),
                               t => t !== null);
    if (!text.includes('Nie udało się pobrać uchwytu kontekstu grafiki')) throw new Error('box: ' + text);
    const said = await waitFor('the page\'s note on WebGL 2', () => notes(page), t => t !== '');
    for (const words of ['nie daje WebGL 2', 'innej przeglądarce', 'akcelerację sprzętową'])
      if (!said.includes(words)) throw new Error(`the note lacks "${words}": ${said}`);
    while (await dialogText(page)) {
      await page.keyboard.press('Enter');
      await sleep(100);
    }
    const before = await counters(page);
    await sleep(1000);
    const after = await counters(page);
    if (after.frames !== before.frames)
      throw new Error(`${after.frames - before.frames} frames drawn in a second without a context`);
    return page;
  },

  async 'Escape ends the program, and the page offers to start it again'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    await page.keyboard.press('Escape');
    const note = await waitFor('the note that the program ended',
                               () => page.evaluate(() => {
                                 const n = document.getElementById('lumora-koniec');
                                 return n ? n.innerText : null;
                               }), t => t !== null);
    if (!note.includes('Program zakończył działanie.') || !note.includes('Uruchom ponownie'))
      throw new Error('note: ' + note);
    if (await page.$('#lumora-1')) throw new Error('the canvas is still there');
    await page.click('#lumora-koniec button');
    await waitFor('the program to start again', () => page.title().catch(() => ''),
                  t => t.includes('OpenGL'));
    return page;
  },

  async 'restarts: an ended program leaves no timer or listener, and the memory stays level'(browser, base) {
    // A browser of its own, so that its busiest renderer is this page's. What the pages a
    // reload replaced leave in the renderer, no forced collection gives back: V8's memory
    // reducer does, on its own timer (the first time some 30 s after the browser starts), and
    // from then on the memory stays level. So the hundredth round waits for it.
    const own = await launch(puppeteer);
    const page = await newPage(own);
    page.ownBrowser = own;
    await page.goto(base + '/kostka.html');
    const left = () => page.evaluate(() => [Module.lumora.turnTimer, Module.lumora.refreshAsked]);
    const listeners = await page.target().createCDPSession();
    const listening = async () => {
      const on = [];
      for (const target of ['window', 'document']) {
        const {result} = await listeners.send('Runtime.evaluate', {expression: target});
        const {listeners: found} = await listeners.send('DOMDebugger.getEventListeners',
                                                        {objectId: result.objectId});
        on.push(...found.map(l => `${target}.${l.type}`));
      }
      return on;
    };
    let tenth;
    for (let round = 1; round <= 100; ++round) {
      await waitFor(`round ${round}: the program running`, () => page.title().catch(() => ''),
                    t => t.includes('OpenGL'));
      await page.keyboard.press('Escape');
      await waitFor(`round ${round}: the note that it ended`, () => endNote(page), t => t !== null);
      const [timers, on] = [await left(), await listening()];
      if (timers.some(t => t !== null) || on.length)
        throw new Error(`round ${round}: the ended program left timers ${timers}, listeners ${on}`);
      if (round === 10) tenth = await rendererMemory(own, page);
      if (round < 100) await page.click('#lumora-koniec button');
    }
    const last = await waitFor('the renderer\'s memory at round 100 within 10 MB of round 10\'s ' +
                               `${tenth} MB, once the memory reducer has run`, async () => {
      await sleep(1000);
      return rendererMemory(own, page);
    }, mb => mb - tenth <= 10, 45000);
    console.log(`      the renderer's private memory at rounds 10 and 100: ${tenth}, ${last} MB`);
    return page;
  },

  async 'F12 and the button under the canvas save the frame as a PNG download'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    const downloads = fs.mkdtempSync(path.join(require('os').tmpdir(), 'lumora-web-'));
    const cdp = await page.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    const said = [];
    page.on('console', m => said.push(m.text()));
    await waitFor('a textured cube', () => look(page), s => s && s.orange > 0.01);
    const saved = [];
    for (const [how, act] of [['F12', () => page.keyboard.press('F12')],
                              ['the button', () => page.click('.lumora-zapisz')]]) {
      await act();
      const name = await waitFor(`a new lumora-*.png in the downloads after ${how}`, () =>
        fs.readdirSync(downloads).find(f => /^lumora-\d{8}-\d{6}(-\d+)?\.png$/.test(f) &&
                                            !saved.includes(f)) || null, n => n);
      saved.push(name);
      const png = fs.readFileSync(path.join(downloads, name));
      if (png.toString('latin1', 1, 4) !== 'PNG') throw new Error(name + ' is not a PNG');
      const size = [png.readUInt32BE(16), png.readUInt32BE(20)];
      if (size.join() !== '870,500') throw new Error(`${name} is ${size.join(' x ')}`);
      // A blank frame packs into a few kilobytes, the textured cube into far more.
      if (png.length < 20000) throw new Error(`${name} has ${png.length} bytes: a blank frame?`);
      if (!said.some(t => t.includes('Zapisano zrzut ekranu') && t.includes(name)))
        throw new Error('no line on the console names ' + name + ': ' + said.join(' | '));
    }
    fs.rmSync(downloads, {recursive: true});
    return page;
  },

  async 'Enter toggles the full screen, the scene filling it'(browser, base) {
    const page = await open(browser, base, '/kostka.html');
    await page.keyboard.press('Enter');
    const full = await waitFor('the canvas in full screen at the screen\'s size', () =>
      page.evaluate(() => {
        const c = document.getElementById('lumora-1');
        return {full: document.fullscreenElement === c, size: [c.width, c.height],
                screen: [Math.round(innerWidth * devicePixelRatio),
                         Math.round(innerHeight * devicePixelRatio)]};
      }), s => s.full && s.size.join() === s.screen.join());
    if (full.size.join() === '870,500') throw new Error('full screen kept the layout size');
    await page.keyboard.press('Enter');
    await waitFor('the layout\'s size again', () =>
      page.evaluate(() => {
        const c = document.getElementById('lumora-1');
        return {full: !!document.fullscreenElement, size: [c.width, c.height]};
      }), s => !s.full && s.size.join() === '870,500');
    return page;
  },

  async 'szablon\'s still frames of the room, its fog and each light match the native build\'s'(browser, base) {
    const dir = process.env.LUMORA_WEB_NATIVE_FRAMES;
    if (!dir) return 'skip: LUMORA_WEB_NATIVE_FRAMES names no native frames';
    const page = await open(browser, base, '/szablon.html');
    const scenes = fs.readFileSync(path.join(dir, 'scenes.txt'), 'utf8').trim().split('\n')
      .map(line => line.split(' '));
    const press = async keys => {
      for (const key of keys) {
        const before = await page.evaluate(() => Module.lumora.frames);
        await page.keyboard.press(kKeyCodes[key] || 'Digit' + key);
        await waitFor(`a frame after the key ${key}`, () => page.evaluate(() => Module.lumora.frames),
                      n => n > before);
      }
    };
    const table = [], failures = [];
    for (const [name, keys] of scenes) {
      const native = readPpm(path.join(dir, name + '.ppm'));
      await press(keys);
      const size = await page.$eval('#lumora-1', e => [e.width, e.height]);
      if (size.join() !== [native.width, native.height].join())
        throw new Error(`${name}: the canvas is ${size.join(' x ')}, the native frame ${native.width} x ${native.height}`);
      const web = await canvasRgb(page);
      const whole = compareFrames(web, native.rgb);
      const figures = d => `worst ${d.worst}, mean ${d.mean.toFixed(3)}, ` +
                           `${(100 * d.offShare).toFixed(3)} % off by more than ${kFrameTolerance}`;
      table.push(`${name}: ${figures(whole)}`);
      if (!withinTolerance(whole)) failures.push(name);
      await press(keys);
    }
    console.log('      ' + table.join('\n      '));
    if (failures.length) throw new Error('beyond the tolerance: ' + failures.join(', '));
    return page;
  },

  async 'szablon starts black and asks for no frames while idle; N shows the room'(browser, base) {
    const page = await open(browser, base, '/szablon.html');
    const black = await look(page);
    if (black.lit > 0.001) throw new Error('szablon does not start black: ' + black.lit);
    // Without a timer or an event there is nothing to draw: no frame runs.
    const before = await page.evaluate(() => Module.lumora.frames);
    await sleep(1000);
    const idle = (await page.evaluate(() => Module.lumora.frames)) - before;
    if (idle !== 0) throw new Error(`${idle} frames ran in a second of idling`);
    await page.keyboard.press('KeyN');
    await waitFor('the room', () => look(page), s => s.lit > 0.5);
    return page;
  },
};

(async () => {
  for (const name of ['kostka.html', 'szablon.html'])
    if (!fs.existsSync(path.join(pages, name))) throw new Error(`no ${name} in ${pages}`);
  const server = await serve(pages);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer);
  let failed = 0, ran = 0;
  for (const [name, test] of Object.entries(tests)) {
    if (only && !name.includes(only)) continue;
    ++ran;
    const t0 = Date.now();
    let page = null;
    try {
      page = await test(browser, base);
      if (typeof page === 'string') {
        console.log(`skip  ${name}: ${page.replace(/^skip: /, '')}`);
        --ran;
        page = null;
        continue;
      }
      // The console has no error on any page.
      if (page.problems.length) throw new Error(page.problems.join('\n'));
      console.log(`ok    ${name} (${Date.now() - t0} ms)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL  ${name}: ${e.message}`);
    }
    if (page) {
      const context = page.browserContext();
      await page.close().catch(() => {});
      if (page.ownBrowser) await page.ownBrowser.close();
      else if (context !== browser.defaultBrowserContext()) await context.close();
    }
  }
  await browser.close();
  server.close();
  if (scratchDir) fs.rmSync(scratchDir, {recursive: true});
  console.log(`${ran - failed} of ${ran} passed`);
  process.exit(failed || ran === 0 ? 1 : 0);
})().catch(e => {
  console.log('FAIL  ' + e.stack);
  process.exit(1);
});
