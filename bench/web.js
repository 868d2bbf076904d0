// The web build's figures in headless Chromium, one line each as scripts/bench prints them:
//   node bench/web.js BUILD_DIR [SECONDS]
// the spin's ticks a second (kostka's 10 ms timer: each tick is one frame of the page), the
// page's CPU a tick while spinning, an idle page's frames and CPU (szablon, nothing to do),
// the start-up to the first textured frame, and the page's weight (code gzipped; what kostka's
// textures add). The CPU is Chromium's own count of the time its tasks took (TaskDuration).
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {serve, launch, canvasStats} = require('../tests/web/page-server.js');

const build = path.resolve(process.argv[2] || 'build-web');
const seconds = Number(process.argv[3] || 10);
const sleep = ms => new Promise(r => setTimeout(r, ms));

function line(figure, value, target, met) {
  console.log(`${figure.padEnd(44)} ${String(value).padEnd(16)} ${target.padEnd(14)} ${met}`);
}

async function taskSeconds(cdp) {
  const {metrics} = await cdp.send('Performance.getMetrics');
  return metrics.find(m => m.name === 'TaskDuration').value;
}

// The page open, its canvas showing kostka's first texture; the milliseconds that took.
async function openTextured(browser, address) {
  const page = await browser.newPage();
  await page.setViewport({width: 920, height: 600});
  const t0 = Date.now();
  await page.goto(address);
  await page.waitForFunction(`((${canvasStats})() || {}).orange > 0.01`, {polling: 'raf', timeout: 30000});
  return {page, ms: Date.now() - t0};
}

function gzipped(file) {
  return fs.existsSync(file) ? zlib.gzipSync(fs.readFileSync(file), {level: 9}).length : 0;
}

(async () => {
  const server = await serve(build);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer);

  // The spin: frames and CPU over `seconds`.
  const {page} = await openTextured(browser, base + '/kostka/kostka.html');
  const cdp = await page.target().createCDPSession();
  await cdp.send('Performance.enable');
  await sleep(1000);
  const f0 = await page.evaluate(() => Module.lumora.frames), c0 = await taskSeconds(cdp);
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const f1 = await page.evaluate(() => Module.lumora.frames), c1 = await taskSeconds(cdp);
  const ticks = (f1 - f0) / ((Date.now() - t0) / 1000);
  line('web: kostka spin, ticks a second', ticks.toFixed(1), '100.0 +- 0.5',
       Math.abs(ticks - 100) <= 0.5 ? 'yes' : 'NO');
  line('web: kostka spin, page CPU a tick', ((c1 - c0) * 1000 / (f1 - f0)).toFixed(3) + ' ms',
       '(no floor)', '-');
  await page.close();

  // Idle: szablon with nothing to draw.
  const idle = await browser.newPage();
  await idle.goto(base + '/szablon/szablon.html');
  await idle.waitForFunction(() => document.title.includes('OpenGL'));
  const idleCdp = await idle.target().createCDPSession();
  await idleCdp.send('Performance.enable');
  await sleep(1000);
  const i0 = await idle.evaluate(() => Module.lumora.frames), ic0 = await taskSeconds(idleCdp);
  await sleep(seconds * 1000);
  const i1 = await idle.evaluate(() => Module.lumora.frames), ic1 = await taskSeconds(idleCdp);
  line(`web: szablon idle ${seconds} s, frames`, String(i1 - i0), '0', i1 === i0 ? 'yes' : 'NO');
  line(`web: szablon idle ${seconds} s, page CPU`, ((ic1 - ic0) * 1000).toFixed(1) + ' ms',
       '(information)', '-');
  await idle.close();

  // Start-up: the median of five loads.
  const starts = [];
  for (let i = 0; i < 5; ++i) {
    const run = await openTextured(browser, base + '/kostka/kostka.html');
    starts.push(run.ms);
    await run.page.close();
  }
  starts.sort((a, b) => a - b);
  line('web: kostka start-up to the textured frame', starts[2] + ' ms', '(no floor)', '-');

  // Weight.
  const code = gzipped(path.join(build, 'kostka/kostka.js')) +
               gzipped(path.join(build, 'kostka/kostka.wasm'));
  line('web: kostka code gzipped (.js + .wasm)', (code / 1024).toFixed(0) + ' kB', '<= 500 kB',
       code <= 500 * 1024 ? 'yes' : 'NO');
  line('web: kostka textures (.data), gzipped',
       (gzipped(path.join(build, 'kostka/kostka.data')) / 1024).toFixed(0) + ' kB',
       '(information)', '-');

  await browser.close();
  server.close();
})().catch(e => {
  console.log('web: ' + e.message);
  process.exit(1);
});
