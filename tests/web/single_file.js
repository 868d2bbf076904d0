// The web download's pages opened from the file system, as a double-click opens them:
//   node tests/web/single_file.js FOLDER [firefox]   (FOLDER: an unpacked lumora-web-VERSION/)
// in headless Chromium, or in Debian's firefox-esr on $DISPLAY (headless, it has no WebGL 2);
// each NAME-bez-serwera.html runs with no server: its caption, a drawn frame (kostka's
// textured cube, szablon's room after N), F1's box, Return, then Escape and the page's note
// that the program ended; each served NAME.html says on the page which file to open instead,
// with a link to it, and how to serve the folder.
// Prints each single file's size and its start-up (navigation to the caption, median of 3).
'use strict';

const fs = require('fs');
const path = require('path');
const {pathToFileURL} = require('url');
const puppeteer = require('puppeteer-core');
const {launch, canvasStats} = require('./page-server.js');

const folder = path.resolve(process.argv[2]);
const firefox = process.argv[3] === 'firefox';
const programs = fs.readdirSync(folder).filter(f => f.endsWith('-bez-serwera.html'))
                     .map(f => f.replace(/-bez-serwera\.html$/, '')).sort();

// Polls what() until ok(value), or throws with the last value seen.
async function waitFor(what, get, ok, timeout = 20000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await get();
    if (ok(last)) return last;
    if (Date.now() > end) throw new Error(`waited ${timeout / 1000} s for ${what}; saw ${JSON.stringify(last)}`);
    await new Promise(r => setTimeout(r, 100));
  }
}

async function opened(browser, file) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  const t0 = Date.now();
  await page.goto(pathToFileURL(path.join(folder, file)).href);
  return {page, errors, t0};
}

async function singleFile(browser, program) {
  const file = program + '-bez-serwera.html';
  const {page, errors, t0} = await opened(browser, file);
  await waitFor('the caption', () => page.title(), t => t.includes('OpenGL'));
  const startup = Date.now() - t0;
  // kostka shows its textures; szablon's scene is empty until N shows the room.
  if (program === 'kostka') {
    await waitFor('the textured cube', () => page.evaluate(canvasStats), s => s && s.orange > 0.01);
  } else {
    await page.keyboard.press('n');
    await waitFor('the room after N', () => page.evaluate(canvasStats), s => s && s.lit > 0.1);
  }
  await page.keyboard.press('F1');
  await waitFor('the help box', () => page.evaluate(() => !!document.querySelector('dialog[open]')),
                open => open);
  await page.keyboard.press('Enter');
  await waitFor('the help box to close',
                () => page.evaluate(() => !!document.querySelector('dialog[open]')), open => !open);
  // The program takes keys again once it draws again after its box.
  const after = JSON.stringify((await page.evaluate(canvasStats)).cells);
  if (program === 'kostka') {
    await waitFor('the cube to turn on after the box', () => page.evaluate(canvasStats),
                  s => JSON.stringify(s.cells) !== after);
  }
  await page.focus('#lumora-1');
  await page.keyboard.press('Escape');
  const note = await waitFor('the note that the program ended', () => page.evaluate(() => {
    const n = document.getElementById('lumora-koniec');
    return n ? n.innerText : '';
  }), t => t.includes('Program zakończył działanie.'));
  if (errors.length) throw new Error('errors on the page: ' + errors.join('; '));
  await page.close();
  return startup;
}

async function servedPage(browser, program) {
  const {page} = await opened(browser, program + '.html');
  const text = await waitFor('the note naming the single file',
                             () => page.evaluate(() => document.body.innerText),
                             t => t.includes(program + '-bez-serwera.html'));
  if (!text.includes('python3 -m http.server')) throw new Error('the note says not how to serve: ' + text);
  if (!await page.$(`a[href="${program}-bez-serwera.html"]`)) throw new Error('the note has no link to the single file');
  await page.close();
}

(async () => {
  if (!programs.length) throw new Error('no *-bez-serwera.html in ' + folder);
  const browser = firefox ? await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: false}) : await launch(puppeteer);
  let failed = 0;
  try {
    for (const program of programs) {
      try {
        const startups = [];
        for (let i = 0; i < 3; ++i) startups.push(await singleFile(browser, program));
        startups.sort((a, b) => a - b);
        await servedPage(browser, program);
        const size = fs.statSync(path.join(folder, program + '-bez-serwera.html')).size;
        console.log(`ok   ${program}-bez-serwera.html from file:// in ${firefox ? 'Firefox' : 'Chromium'} (${(size / 1e6).toFixed(2)} MB,` +
                    ` start-up ${startups[1]} ms median of 3); ${program}.html says to open it`);
      } catch (e) {
        failed = 1;
        console.log(`FAIL ${program}: ${e.message}`);
      }
    }
  } finally {
    await browser.close();
  }
  process.exit(failed);
})().catch(e => {
  console.error(e);
  process.exit(1);
});
