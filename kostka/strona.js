// kostka's part of its web page: three image files of the user's own as its textures. The page
// starts kostka again with them in a folder of their own, named tekstura1.bmp .. tekstura3.bmp
// in the order chosen, so the loader's rules and boxes apply to them as to any.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  if (typeof document === 'undefined') return;
  var label = document.createElement('label');
  label.className = 'lumora-wlasne';
  label.textContent = 'Własne tekstury (trzy pliki BMP): ';
  var input = document.createElement('input');
  input.type = 'file';
  input.multiple = true;
  input.accept = '.bmp,image/bmp';
  input.addEventListener('change', function () {
    var chosen = Array.from(input.files).slice(0, 3);
    Promise.all(chosen.map(function (f) { return f.arrayBuffer(); })).then(function (buffers) {
      Module['lumora'].restartWith(buffers.map(function (b, i) {
        return {name: 'tekstura' + (i + 1) + '.bmp', bytes: new Uint8Array(b)};
      }));
    });
  });
  label.appendChild(input);
  Module['lumora'].root().after(label);
});
