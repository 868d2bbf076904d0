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

// What the main canvas shows, read back from its drawing buffer: the share of pixels that are
// not the black background, the share that are the wood's orange (kostka's first texture), and
// a coarse picture (16 x 16 cells of mean grey) to tell two frames apart; with `withPixels`,
// the pixels too, as base64 of their RGBA rows, the top one first.
function canvasStats(withPixels = false) {
  const canvas = document.getElementById('lumora-1');
  if (!canvas) return null;
  const copy = document.createElement('canvas');
  copy.width = canvas.width;
  copy.height = canvas.height;
  const c = copy.getContext('2d');
  c.drawImage(canvas, 0, 0);
  const d = c.getImageData(0, 0, copy.width, copy.height).data;
  let lit = 0, orange = 0;
  const cells = new Array(256).fill(0);
  for (let y = 0; y < copy.height; ++y)
    for (let x = 0; x < copy.width; ++x) {
      const i = (y * copy.width + x) * 4, r = d[i], g = d[i + 1], b = d[i + 2];
      if (r + g + b > 30) ++lit;
      if (r > 150 && g > 60 && g < 150 && b < 80) ++orange;
      cells[Math.floor(y * 16 / copy.height) * 16 + Math.floor(x * 16 / copy.width)] += r + g + b;
    }
  const n = copy.width * copy.height;
  const stats = {lit: lit / n, orange: orange / n,
                 cells: cells.map(v => Math.round(v / (n / 256) / 3))};
  if (withPixels) {
    let text = '';
    for (let i = 0; i < d.length; i += 0x8000)
      text += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    stats.rgba = btoa(text);
  }
  return stats;
}

module.exports = {serve, launch, canvasStats};
