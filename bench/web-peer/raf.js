// The web benchmark's animation-frame peer (peer.html): the cube (cube.js) as a web page would spin
// it, its state advanced in fixed 10 ms ticks by the time that passed and drawn once an animation
// frame, showing the latest state. The browser calls no animation frame while the page is hidden,
// and the clock starts again when it is shown, so no ticks are caught up. The context is the
// browser's default but for what the frame must match kostka's in (no alpha, no antialiasing, no
// stencil). window.peer tells the bench its ticks and frames.
'use strict';

(async () => {
  const draw = await cube.open({alpha: false, antialias: false, stencil: false});
  const peer = window.peer = {ticks: 0, frames: 0};
  let angles = {phi: 0, theta: 0};
  let last = performance.now(), owed = 0;

  const frame = now => {
    owed += now - last;
    last = now;
    for (; owed >= cube.kTickMs; owed -= cube.kTickMs) {
      angles = cube.tick(angles);
      ++peer.ticks;
    }
    draw(angles.phi, angles.theta);
    ++peer.frames;
    requestAnimationFrame(frame);
  };
  document.addEventListener('visibilitychange', () => {
    last = performance.now();
  });
  draw(angles.phi, angles.theta);
  requestAnimationFrame(frame);
})().catch(e => console.error(e.message));
