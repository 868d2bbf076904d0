// The web benchmark's per-tick peer (peer.html?loop=tick): the cube (cube.js) spun on kostka's
// 10 ms fixed-rate schedule, each tick one setTimeout of the page drawing one frame, as the web
// backend's page has done, with the backend's context attributes. window.peer tells the bench
// its ticks and lets it stop the spin and draw a still frame.
'use strict';

(async () => {
  const draw = await cube.open({alpha: false, depth: true, stencil: false, antialias: false,
                                premultipliedAlpha: true, preserveDrawingBuffer: true});
  let angles = {phi: 0, theta: 0};

  // The fixed-rate schedule: each tick due one interval after the last was due, starting
  // again from now after a gap; the next turn set for when it is due, rounded up.
  const peer = window.peer = {ticks: 0, timer: null};
  let due = performance.now() + cube.kTickMs;
  const turn = () => {
    const now = performance.now();
    if (due <= now) {
      angles = cube.tick(angles);
      draw(angles.phi, angles.theta);
      ++peer.ticks;
      due = due + cube.kTickMs > now ? due + cube.kTickMs : now + cube.kTickMs;
    }
    peer.timer = setTimeout(turn, Math.max(0, Math.ceil(due - performance.now())));
  };
  peer.stop = () => clearTimeout(peer.timer);
  peer.still = (phi, theta) => {
    peer.stop();
    draw(phi, theta);
  };
  draw(angles.phi, angles.theta);
  peer.timer = setTimeout(turn, cube.kTickMs);
})().catch(e => console.error(e.message));
