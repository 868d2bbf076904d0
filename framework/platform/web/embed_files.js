// Writes the part of a self-contained page that carries the program's files:
//   node embed_files.js OUT.js FILE...
// OUT.js, run before the program starts, puts each FILE (by its name, any name) into the
// page's folder /data, from base64 held in OUT.js itself, so the page needs no server.
'use strict';

const fs = require('fs');
const path = require('path');

const [out, ...files] = process.argv.slice(2);
const embedded = {};
for (const file of files) embedded[path.basename(file)] = fs.readFileSync(file).toString('base64');
fs.writeFileSync(out, `// Made by embed_files.js: the program's files, put into /data before it starts.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var files = ${JSON.stringify(embedded)};
  if (!FS.analyzePath('/data').exists) FS.mkdir('/data');
  Object.keys(files).forEach(function (name) {
    var text = atob(files[name]), bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    FS.writeFile('/data/' + name, bytes);
  });
});
`);
