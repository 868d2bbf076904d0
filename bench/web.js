// The web build's figures in headless Chromium, one line each as scripts/bench prints them:
//   node bench/web.js BUILD_DIR [SECONDS] [ROUNDS]
// kostka's spin against two peers, plain WebGL 2 pages drawing the same cube
// (bench/web-peer/): one drawing once an animation frame, its state advanced by 10 ms ticks,
// as a web page would; one drawing a frame each tick, as the backend's page has done. The three
// spin in turn for ROUNDS rounds of SECONDS each: their ticks and frames a second and their CPU
// a second. Then kostka hidden behind another tab; an idle page's frames and CPU (szablon,
// nothing to do) against an empty page's; the start-up to the first textured frame against the
// animation-frame peer's, the loads interleaved; the page's weight (code gzipped; what kostka's
// textures add); and the single-file page, where the build made one.
// CPU is counted two ways: the renderer's main thread as Chromium counts its tasks
// (TaskDuration: the page's own JavaScript and wasm, and its WebGL calls' encoding), and every
// process of the browser from /proc (the renderer's other threads, the GPU process, where
// SwiftShader rasterises and the compositor draws the page, the browser process). Each page
// spins alone in the browser, so all the browser does in that time is for it; the whole
// browser's CPU a second is the figure the target is set on.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {serve, launch, canvasStats} = require('../tests/web/page-server.js');

const build = path.resolve(process.argv[2] || 'build-web');
const seconds = Number(process.argv[3] || 10);
const rounds = Number(process.argv[4] || 3);
const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = v => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const kClockTicks = Number(childProcess.execSync('getconf CLK_TCK'));

function line(figure, value, floor, ratio, target, met) {
  console.log(`${figure.padEnd(52)} ${value.padEnd(13)} ${floor.padEnd(13)} ${ratio.padEnd(8)} ` +
              `${target.padEnd(16)} ${met}`);
}

function verdict(ok) {
  return ok ? 'yes' : 'NO';
}

// kostka's counts, run in its page: the frames it drew and the ticks its timers' schedule ran;
// a page that counts no ticks apart has a tick a frame.
function kostkaCounts() {
  const counts = Module.lumora;
  return {frames: counts.frames, ticks: 'ticks' in counts ? counts.ticks : counts.frames};
}

// Chromium's counts for the page's renderer, in seconds: its main thread's tasks (wall time)
// and the part of them that ran the page's scripts (JavaScript and wasm).
async function pageSeconds(cdp) {
  const {metrics} = await cdp.send('Performance.getMetrics');
  const value = name => metrics.find(m => m.name === name).value;
  return {task: value('TaskDuration'), script: value('ScriptDuration')};
}

// The browser's processes (the one puppeteer started and all below it), each with its kind
// (Chromium's --type: renderer, gpu-process, utility, zygote; the browser has none) and its
// CPU time so far in seconds, its threads' user and system time, the ended ones' included.
function processes(root) {
  const parent = new Map(), kind = new Map(), cpu = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat, cmdline;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      cmdline = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8');
    } catch (e) {
      continue; // ended while the list was read
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const pid = Number(name);
    parent.set(pid, Number(fields[1]));
    cpu.set(pid, (Number(fields[11]) + Number(fields[12])) / kClockTicks);
    const type = /--type=([a-z-]+)/.exec(cmdline);
    kind.set(pid, type ? type[1] : 'browser');
  }
  const inside = pid => {
    for (let p = pid; p > 1; p = parent.get(p))
      if (p === root) return true;
    return false;
  };
  const out = {renderer: 0, gpu: 0, rest: 0};
  for (const [pid, seconds] of cpu) {
    if (!inside(pid)) continue;
    const k = kind.get(pid);
    out[k === 'renderer' ? 'renderer' : k === 'gpu-process' ? 'gpu' : 'rest'] += seconds;
  }
  return out;
}

// The page open, its canvas showing kostka's first texture; the milliseconds that took.
async function openTextured(browser, address) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', m => { if (m.type() === 'error') page.problems.push(m.text()); });
  page.on('pageerror', e => page.problems.push(e.message));
  await page.setViewport({width: 920, height: 600});
  const t0 = Date.now();
  await page.goto(address);
  const textured = `((${canvasStats})() || {}).orange > 0.01`;
  await page.waitForFunction(textured, {polling: 'raf', timeout: 30000}).catch(e => {
    throw new Error(`${address} showed no textured frame: ${page.problems.join('; ') || e.message}`);
  });
  return {page, ms: Date.now() - t0};
}

// `seconds` of a page spinning alone after a second's warm-up: its ticks and frames, its wall
// time, and each kind of process's CPU time a second (the renderer's task time too). `count`
// reads the page's counts, {ticks, frames}.
async function spin(browser, address, count) {
  const {page} = await openTextured(browser, address);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Performance.enable');
  await sleep(1000);
  const pid = browser.process().pid;
  const sample = async () => ({counts: await page.evaluate(count), page: await pageSeconds(cdp),
                               cpu: processes(pid), at: Date.now()});
  const a = await sample();
  await sleep(seconds * 1000);
  const b = await sample();
  await page.close();
  const wall = (b.at - a.at) / 1000;
  const perSecond = {task: (b.page.task - a.page.task) / wall,
                     script: (b.page.script - a.page.script) / wall};
  for (const k of Object.keys(a.cpu)) perSecond[k] = (b.cpu[k] - a.cpu[k]) / wall;
  perSecond.total = perSecond.renderer + perSecond.gpu + perSecond.rest;
  return {ticks: b.counts.ticks - a.counts.ticks, frames: b.counts.frames - a.counts.frames,
          seconds: wall, perSecond};
}

// The peer's still frame at kostka's angle once kostka is stopped (Q): the worst and the mean
// difference of a colour channel, the closest of the angles a few ticks either side of kostka's
// count of turns (its count has the turns that fired no tick too).
async function sameCube(browser, base) {
  const pixels = () => {
    // kostka's page keeps no frame it has shown: it draws the latest for the reader.
    if (typeof Module !== 'undefined') Module.lumora.drawForReading();
    const c = document.getElementById('lumora-1'), copy = document.createElement('canvas');
    copy.width = c.width;
    copy.height = c.height;
    const context = copy.getContext('2d');
    context.drawImage(c, 0, 0);
    return Array.from(context.getImageData(0, 0, c.width, c.height).data);
  };
  const {page: kostka} = await openTextured(browser, base + '/kostka/kostka.html');
  await kostka.keyboard.press('q');
  await sleep(300);
  const turns = (await kostka.evaluate(kostkaCounts)).ticks;
  const theirs = await kostka.evaluate(pixels);
  const size = await kostka.evaluate(() => [document.getElementById('lumora-1').width,
                                            document.getElementById('lumora-1').height]);
  await kostka.close();
  const {page: peer} = await openTextured(browser, base + '/web-peer/peer.html?loop=tick');
  const ours = await peer.evaluate(() => [document.getElementById('lumora-1').width,
                                          document.getElementById('lumora-1').height]);
  if (ours.join() !== size.join())
    throw new Error(`the peer's canvas is ${ours.join(' x ')}, kostka's ${size.join(' x ')}`);
  let best = null;
  for (let n = Math.max(0, turns - 8); n <= turns + 2; ++n) {
    const mine = await peer.evaluate(n => {
      let phi = 0, theta = 0;
      for (let i = 0; i < n; ++i) {
        phi = Math.fround((phi + 1) % 360);
        theta = Math.fround((theta + 0.1) % 360);
      }
      window.peer.still(phi, theta);
    }, n).then(() => peer.evaluate(pixels));
    let sum = 0, worst = 0;
    for (let i = 0; i < mine.length; ++i) {
      if (i % 4 === 3) continue;
      const d = Math.abs(mine[i] - theirs[i]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (!best || sum < best.sum) best = {sum, worst, mean: sum / (mine.length * 3 / 4)};
  }
  await peer.close();
  return {...best, size};
}

// The peer's page and kostka's textures, together in one folder of the build the server serves.
function stagePeer() {
  const dir = path.join(build, 'web-peer');
  fs.mkdirSync(dir, {recursive: true});
  for (const f of ['peer.html', 'cube.js', 'raf.js', 'tick.js'])
    fs.copyFileSync(path.join(__dirname, 'web-peer', f), path.join(dir, f));
  for (const f of ['tekstura1.bmp', 'tekstura2.bmp', 'tekstura3.bmp'])
    fs.copyFileSync(path.join(build, 'kostka', f), path.join(dir, f));
}

// An idle page over `seconds`, after a second's settling: its frames, the time its scripts ran
// (JavaScript and wasm), its renderer's task time and the browser's CPU time. Nothing of the
// bench's own runs in the page inside the window.
async function idle(browser, address, ready, frames) {
  const page = await browser.newPage();
  await page.goto(address);
  await page.waitForFunction(ready);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Performance.enable');
  await sleep(1000);
  const pid = browser.process().pid;
  const f0 = await page.evaluate(frames), m0 = await pageSeconds(cdp), c0 = processes(pid);
  await sleep(seconds * 1000);
  const m1 = await pageSeconds(cdp), c1 = processes(pid), f1 = await page.evaluate(frames);
  await page.close();
  const total = c => c.renderer + c.gpu + c.rest;
  return {frames: f1 - f0, script: m1.script - m0.script, task: m1.task - m0.task,
          total: total(c1) - total(c0)};
}

// kostka hidden behind another tab for `seconds`, after a second's settling, then shown again
// for a second, and the same browser with that tab alone: kostka's ticks and frames while
// hidden, its ticks in the second after and the 10 ms ticks that second had, and the browser's
// CPU time hidden and alone. The tab in front is an empty page.
async function hidden(browser, address) {
  const pid = browser.process().pid;
  const total = () => {
    const c = processes(pid);
    return c.renderer + c.gpu + c.rest;
  };
  const {page} = await openTextured(browser, address);
  const front = await browser.newPage();
  await front.bringToFront();
  const state = await page.evaluate(() => document.visibilityState);
  if (state !== 'hidden')
    throw new Error(`kostka behind another tab is ${state}, not hidden`);
  await sleep(1000);
  const c0 = await page.evaluate(kostkaCounts), t0 = total();
  await sleep(seconds * 1000);
  const t1 = total(), c1 = await page.evaluate(kostkaCounts), shown = Date.now();
  await page.bringToFront();
  await sleep(1000);
  const c2 = await page.evaluate(kostkaCounts);
  const due = Math.ceil((Date.now() - shown) / 10);
  await front.bringToFront();
  await page.close();
  await sleep(1000);
  const f0 = total();
  await sleep(seconds * 1000);
  const f1 = total();
  await front.close();
  return {ticks: c1.ticks - c0.ticks, frames: c1.frames - c0.frames, cpu: t1 - t0,
          floor: f1 - f0, after: c2.ticks - c1.ticks, due};
}

function gzipped(file) {
  return fs.existsSync(file) ? zlib.gzipSync(fs.readFileSync(file), {level: 9}).length : 0;
}

const ms = s => (s * 1000).toFixed(3) + ' ms';
// CPU a second, and over a hidden page's seconds (/proc counts in clock ticks).
const msTenths = s => (s * 1000).toFixed(1) + ' ms';
const msWhole = s => (s * 1000).toFixed(0) + ' ms';

// The single-file page the build made of kostka, beside its served page; null where it made
// none.
function singleFile() {
  const dir = path.join(build, 'kostka');
  const name = fs.readdirSync(dir).find(f => f !== 'kostka.html' && /^kostka\W.*\.html$/.test(f));
  return name ? path.join(dir, name) : null;
}

// `runs` loads of each address in turn, to the textured frame: each one's median in ms, the
// median of the first's time over the second's in each round (loads side by side share the
// machine's load of the moment), and the milliseconds into the last load of the first page at
// which its code and data were in (the Resource Timing of its .wasm and .data).
async function startUps(browser, [first, second], runs) {
  const times = [[], []], ratios = [];
  let loaded = {};
  for (let i = 0; i < runs; ++i) {
    for (const [k, address] of [first, second].entries()) {
      const run = await openTextured(browser, address);
      times[k].push(run.ms);
      if (k === 0)
        loaded = await run.page.evaluate(() => Object.fromEntries(
            performance.getEntriesByType('resource').map(e => [e.name.split('.').pop(),
                                                               Math.round(e.responseEnd)])));
      await run.page.close();
    }
    ratios.push(times[0][i] / times[1][i]);
  }
  return {medians: times.map(median), ratio: median(ratios), loaded};
}

(async () => {
  stagePeer();
  const server = await serve(build);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer);
  const kostkaPage = base + '/kostka/kostka.html', rafPeer = base + '/web-peer/peer.html';

  line('web: figure', 'kostka', 'the peer', 'ratio', 'target', 'met');
  // The peers draw what kostka draws: their still frame against kostka's.
  const same = await sameCube(browser, base);
  line('web: the peers\' frame against kostka\'s, worst', `${same.worst} of 255`, '-', '-',
       '(information)', `(mean ${same.mean.toFixed(4)}, ${same.size.join(' x ')} px)`);

  // The spins, kostka and the two peers in turn.
  const runs = {kostka: [], raf: [], tick: []};
  const peerCounts = () => ({ticks: window.peer.ticks,
                              frames: window.peer.frames ?? window.peer.ticks});
  for (let r = 0; r < rounds; ++r) {
    runs.kostka.push(await spin(browser, kostkaPage, kostkaCounts));
    runs.raf.push(await spin(browser, rafPeer, peerCounts));
    runs.tick.push(await spin(browser, rafPeer + '?loop=tick', peerCounts));
  }
  const sum = (list, key) => list.reduce((s, r) => s + r[key], 0);
  const rate = (list, key) => sum(list, key) / sum(list, 'seconds');
  const ticks = rate(runs.kostka, 'ticks');
  line('web: kostka spin, ticks a second', ticks.toFixed(1), rate(runs.raf, 'ticks').toFixed(1),
       '-', '100.0 +- 0.5', verdict(Math.abs(ticks - 100) <= 0.5));
  line('web: kostka spin, frames a second', rate(runs.kostka, 'frames').toFixed(1),
       rate(runs.raf, 'frames').toFixed(1), '-', '(information)', '-');
  // The whole browser is what the spin costs; the parts say where. The page's scripts are part
  // of its tasks, and those of the renderer process.
  const cpu = (key, peer) => ({ours: median(runs.kostka.map(r => r.perSecond[key])),
                               theirs: median(runs[peer].map(r => r.perSecond[key]))});
  const ratio = c => c.theirs > 0 ? (c.ours / c.theirs).toFixed(2) + 'x' : '-';
  const total = cpu('total', 'raf'), perTick = cpu('total', 'tick');
  line('web: kostka CPU a second, whole browser', msTenths(total.ours), msTenths(total.theirs),
       ratio(total), '<= 1.00x', verdict(total.ours <= total.theirs));
  line('web: kostka CPU a second, against the per-tick peer', msTenths(perTick.ours),
       msTenths(perTick.theirs), ratio(perTick), '(information)', '-');
  const parts = [['script', 'page scripts'], ['task', 'page tasks (TaskDuration)'],
                 ['renderer', 'renderer process'], ['gpu', 'GPU process'],
                 ['rest', 'browser and the rest']];
  const cost = {total};
  for (const [key, name] of parts) {
    cost[key] = cpu(key, 'raf');
    line(`web: kostka CPU a second, ${name}`, msTenths(cost[key].ours),
         msTenths(cost[key].theirs), ratio(cost[key]), '(part)', '-');
  }
  // Where the extra CPU of a missed target is, as the processes split it.
  const extra = key => cost[key].ours - cost[key].theirs;
  if (total.ours > total.theirs) {
    const share = key => Math.round(100 * extra(key) / extra('total'));
    console.log(`missed: web: kostka CPU a second, whole browser: of the ` +
                `${msTenths(extra('total'))} more a second, ${share('gpu')} % is the GPU ` +
                `process's (SwiftShader drawing), ` +
                `${share('renderer')} % the renderer's (of which the page's scripts ` +
                `${msTenths(extra('script'))}), ${share('rest')} % the rest's`);
  }

  // Hidden: kostka behind an empty tab, against that tab alone.
  const behind = await hidden(browser, kostkaPage);
  line(`web: kostka hidden ${seconds} s, frames`, String(behind.frames), '-', '-', '0',
       verdict(behind.frames === 0));
  line(`web: kostka hidden ${seconds} s, ticks`, String(behind.ticks), '-', '-', '(information)',
       '-');
  line(`web: kostka hidden ${seconds} s, whole browser CPU`, msWhole(behind.cpu),
       msWhole(behind.floor), '+' + msWhole(behind.cpu - behind.floor), '<= +100 ms',
       verdict(behind.cpu - behind.floor <= 0.1));
  // Shown again, the spin goes on from where it stood: that second's ticks, no catching up.
  line('web: kostka shown again, ticks in its first second', String(behind.after),
       `${behind.due} due`, '-', '<= those due', verdict(behind.after <= behind.due));

  // Idle: szablon with nothing to draw, beside an empty page.
  const still = await idle(browser, base + '/szablon/szablon.html',
                           () => document.title.includes('OpenGL'), () => Module.lumora.frames);
  const empty = await idle(browser, 'about:blank', () => true, () => 0);
  line(`web: szablon idle ${seconds} s, frames`, String(still.frames), '-', '-', '0',
       verdict(still.frames === 0));
  line(`web: szablon idle ${seconds} s, its scripts' CPU`, ms(still.script), ms(empty.script), '-',
       '0', verdict(still.script === 0));
  line(`web: szablon idle ${seconds} s, renderer tasks`, ms(still.task), ms(empty.task), '-',
       '(information)', '-');
  line(`web: szablon idle ${seconds} s, whole browser`, ms(still.total), ms(empty.total), '-',
       '(information)', '-');

  // Start-up: kostka's page and the animation-frame peer's loaded in turn.
  const starts = await startUps(browser, [kostkaPage, rafPeer], 5 * rounds);
  const [ours, theirs] = starts.medians;
  line('web: kostka start-up to the textured frame', ours + ' ms', theirs + ' ms',
       starts.ratio.toFixed(2) + 'x', '<= 1.25x', verdict(starts.ratio <= 1.25));
  line('web: kostka start-up, its code and data in by', `${starts.loaded.wasm} ms (.wasm)`,
       '-', '-', '(information)', `(${starts.loaded.data} ms .data)`);

  // Weight: what a visitor downloads, compressed as a web server would send it.
  const file = name => path.join(build, 'kostka', name);
  const code = ['kostka.html', 'kostka.js', 'kostka.wasm'].reduce((n, f) => n + gzipped(file(f)), 0);
  line('web: kostka code gzipped (.html + .js + .wasm)', (code / 1024).toFixed(0) + ' kB', '-', '-',
       '<= 500 kB', verdict(code <= 500 * 1024));
  const data = fs.existsSync(file('kostka.data')) ? fs.statSync(file('kostka.data')).size : 0;
  line('web: kostka textures (.data), gzipped', (gzipped(file('kostka.data')) / 1024).toFixed(0) +
       ' kB', '-', '-', '(information)', `(${(data / 1024).toFixed(0)} kB as they are)`);

  // The single file, opened as a double-click opens it, beside the peer served.
  const single = singleFile();
  if (single) {
    const size = fs.statSync(single).size;
    line(`web: ${path.basename(single)}, size`, (size / 1024).toFixed(0) + ' kB', '-', '-',
         '(information)', `(${(gzipped(single) / 1024).toFixed(0)} kB gzipped)`);
    const opened = await startUps(browser, ['file://' + single, rafPeer], 5 * rounds);
    const [one, peer] = opened.medians;
    line(`web: ${path.basename(single)}, start-up from file://`, one + ' ms', peer + ' ms',
         opened.ratio.toFixed(2) + 'x', '(information)', '-');
  } else {
    line('web: kostka single file, size and start-up', 'not measured', '-', '-', '(information)',
         '(the build made no single-file page)');
  }

  await browser.close();
  server.close();
})().catch(e => {
  console.log('web: ' + e.message);
  process.exit(1);
});
