// What the e2e group and the web benchmark share: a static server of a build folder on
// 127.0.0.1, the browser, and what the page's canvas shows.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream'};

// Resolves to the listening server; its address().port is the port.
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Headless Chromium with WebGL on SwiftShader, and `extra` switches.
function launch(puppeteer, extra = []) {
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extra];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                           headless: 'new', args});
}

// What the main canvas shows, read back from its drawing buffer (or, given `png`, from that
// picture of it): the share of pixels that are not the black background, the share that are
// the wood's orange (kostka's first texture), and a coarse picture (16 x 16 cells of mean grey)
// to tell two frames apart; with `withPixels`, the pixels too, as base64 of their RGBA rows,
// the top one first. Run in the page; a promise when given `png`.
function canvasStats(withPixels = false, png = null) {
  const statsOf = (source, width, height) => {
    const copy = document.createElement('canvas');
    copy.width = width;
    copy.height = height;
    const c = copy.getContext('2d');
    c.drawImage(source, 0, 0);
    const d = c.getImageData(0, 0, width, height).data;
    let lit = 0, orange = 0;
    const cells = new Array(256).fill(0);
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4, r = d[i], g = d[i + 1], b = d[i + 2];
        if (r + g + b > 30) ++lit;
        if (r > 150 && g > 60 && g < 150 && b < 80) ++orange;
        cells[Math.floor(y * 16 / height) * 16 + Math.floor(x * 16 / width)] += r + g + b;
      }
    const n = width * height;
    const stats = {lit: lit / n, orange: orange / n,
                   cells: cells.map(v => Math.round(v / (n / 256) / 3))};
    if (withPixels) {
      let text = '';
      for (let i = 0; i < d.length; i += 0x8000)
        text += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
      stats.rgba = btoa(text);
    }
    return stats;
  };
  if (png) {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    return image.decode().then(() => statsOf(image, image.width, image.height));
  }
  const canvas = document.getElementById('lumora-1');
  if (!canvas) return null;
  // The browser keeps no frame it has shown: the page draws the latest now.
  if (typeof Module !== 'undefined' && Module.lumora && Module.lumora.drawForReading)
    Module.lumora.drawForReading();
  return statsOf(canvas, canvas.width, canvas.height);
}

// canvasStats of the main canvas as the page shows it on the screen, a box over it included.
async function shownCanvasStats(page) {
  const canvas = await page.$('#lumora-1');
  if (!canvas) return null;
  const png = await canvas.screenshot({encoding: 'base64'});
  return page.evaluate(canvasStats, false, png);
}

module.exports = {serve, launch, canvasStats, shownCanvasStats};
