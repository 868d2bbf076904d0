// A program of one's own in headless Chromium, from an unpacked web download served as it is:
//   node tests/consumer/own_program_web.js FOLDER NAME KEY PICTURE
// waits for NAME.html to show its caption, saves the page as PICTURE (a PNG), then prints one
// JSON line: the colour at the
// canvas's centre once it settles, the files in the program's folder /data, a box open then,
// the colour there after KEY, and the note the page shows after Escape.
'use strict';

const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve, launch, canvasStats} = require(path.join(__dirname, '..', 'web', 'page-server.js'));

const [folder, name, key, picture] = process.argv.slice(2);

// The colour at the centre of the program's canvas, or null before there is one.
async function centre(page) {
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('lumora-1');
    return canvas && [canvas.width, canvas.height];
  });
  if (!size) return null;
  const rgba = Buffer.from((await page.evaluate(canvasStats, true)).rgba, 'base64');
  const i = 4 * ((size[1] >> 1) * size[0] + (size[0] >> 1));
  return Array.from(rgba.subarray(i, i + 3));
}

// The colour at the centre once it stops changing for a few frames (or after 10 s).
async function settled(page) {
  let last = null, same = 0;
  for (let i = 0; i < 100 && same < 5; ++i) {
    const now = await centre(page);
    same = now && last && now.join() === last.join() ? same + 1 : 0;
    last = now;
    await new Promise(r => setTimeout(r, 100));
  }
  return last;
}

(async () => {
  const server = await serve(path.resolve(folder));
  const browser = await launch(puppeteer);
  const result = {};
  try {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/${name}.html`);
    await page.waitForFunction(() => document.title.includes('OpenGL'), {timeout: 30000})
        .catch(() => {});
    result.title = await page.title();
    result.texture = await settled(page);
    result.files = await page.evaluate(() => Module.FS.readdir('/data'));
    await page.screenshot({path: picture});
    result.box = await page.evaluate(() => {
      const d = document.querySelector('dialog[open]');
      return d ? d.innerText : null;
    });
    await page.focus('#lumora-1').catch(() => {});
    await page.keyboard.press(key);
    result.key = await settled(page);
    await page.keyboard.press('Escape');
    result.end = await page.waitForFunction(() => {
      const note = document.getElementById('lumora-koniec');
      return note && note.innerText;
    }, {timeout: 10000}).then(h => h.jsonValue()).catch(() => null);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(JSON.stringify(result));
})().catch(e => {
  console.error(e);
  process.exit(1);
});
