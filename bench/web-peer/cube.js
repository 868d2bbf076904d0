// The web benchmark's peers' scene: kostka's, as one would write it by hand in WebGL 2, with no
// framework and no emscripten. The same cube (faces, texture coordinates, three textures read
// from tekstura1..3.bmp beside the page), the same camera and projection, the demos' lights
// (the ambient 0.5, light 1 and the spot light 4 with its white highlight added after the
// texture) lit per vertex in the vertex shader, where OpenGL 1.1 lights them; blending and the
// depth test on, fog and the room off. The canvas is ?w=W&h=H CSS pixels (kostka's 870 x 500
// when not given), its drawing buffer at the device pixel ratio. The pages that spin it
// (tick.js, raf.js) each bring their own loop.
'use strict';

window.cube = (() => {
  const kTickMs = 10;
  const kSpeedPhi = 1, kSpeedTheta = 0.1; // degrees a tick
  const kDistance = 10;

  // kostka's faces: a texture, a normal, four texture coordinates (t = 0 the image's top row)
  // and four corners.
  const kFaces = [
    [0, [0, 0, -1], [[1, 1], [1, 0], [0, 0], [0, 1]],
     [[-1, -1, -1], [-1, 1, -1], [1, 1, -1], [1, -1, -1]]],
    [0, [0, 0, 1], [[0, 1], [1, 1], [1, 0], [0, 0]],
     [[-1, -1, 1], [1, -1, 1], [1, 1, 1], [-1, 1, 1]]],
    [1, [1, 0, 0], [[0, 1], [0, 0], [1, 0], [1, 1]],
     [[1, -1, 1], [1, 1, 1], [1, 1, -1], [1, -1, -1]]],
    [1, [-1, 0, 0], [[1, 1], [1, 0], [0, 0], [0, 1]],
     [[-1, -1, 1], [-1, 1, 1], [-1, 1, -1], [-1, -1, -1]]],
    [2, [0, 1, 0], [[1, 1], [1, 0], [0, 0], [0, 1]],
     [[-1, 1, 1], [1, 1, 1], [1, 1, -1], [-1, 1, -1]]],
    [2, [0, -1, 0], [[1, 1], [1, 0], [0, 0], [0, 1]],
     [[-1, -1, 1], [1, -1, 1], [1, -1, -1], [-1, -1, -1]]],
  ];

  // Lit per vertex in eye coordinates as OpenGL 1.1 lights kostka: the colour material makes the
  // ambient and diffuse white; the light model's ambient 0.5; light 1 directional along +z,
  // diffuse 0.5, no highlight; light 4 diffuse 0.3, specular white, a spot of 60 degrees down
  // -z; shininess 100, an infinite viewer; the highlight kept apart. Light 4 is at (0, -10, 0):
  // kostka gives it (0, -10, 10) while the camera's matrix of its first frame is current (the
  // ambient is set, and the lights with it, after that frame), so it sits 10 units nearer.
  const kVertexShader = `#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uModelView;
uniform mat4 uProjection;
out vec3 vPrimary;
out vec3 vSecondary;
out vec2 vTexCoord;
const vec3 kLight4 = vec3(0.0, -10.0, 0.0);
const float kCosCutoff = 0.5;
void main() {
  vec4 eye = uModelView * vec4(aPosition, 1.0);
  vec3 n = mat3(uModelView) * aNormal;
  vec3 color = vec3(0.5) + vec3(0.5) * max(n.z, 0.0);
  vec3 specular = vec3(0.0);
  vec3 toLight = normalize(kLight4 - eye.xyz);
  if (toLight.z >= kCosCutoff) {
    float facing = dot(n, toLight);
    color += vec3(0.3) * max(facing, 0.0);
    if (facing > 0.0)
      specular += pow(max(dot(n, normalize(toLight + vec3(0.0, 0.0, 1.0))), 0.0), 100.0);
  }
  vPrimary = min(color, 1.0);
  vSecondary = min(specular, 1.0);
  vTexCoord = aTexCoord;
  gl_Position = uProjection * eye;
}
`;

  // The texture modulates the lit colour; the highlight comes after it.
  const kFragmentShader = `#version 300 es
precision highp float;
in vec3 vPrimary;
in vec3 vSecondary;
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vTexCoord);
  fragColor = vec4(min(vPrimary * t.rgb + vSecondary, 1.0), t.a);
}
`;

  function compile(gl, kind, source) {
    const shader = gl.createShader(kind);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS))
      throw new Error('cube: shader refused: ' + gl.getShaderInfoLog(shader));
    return shader;
  }

  function linkProgram(gl) {
    const program = gl.createProgram();
    gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, kVertexShader));
    gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, kFragmentShader));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS))
      throw new Error('cube: program refused: ' + gl.getProgramInfoLog(program));
    return program;
  }

  // The cube's 24 vertices (position, normal, texture coordinate) and, per texture, the six
  // indices of each of its two faces' triangles, in one static buffer each.
  function uploadCube(gl) {
    const vertices = [], indices = [[], [], []];
    kFaces.forEach(([texture, normal, st, corners], face) => {
      for (let v = 0; v < 4; ++v) vertices.push(...corners[v], ...normal, ...st[v]);
      const b = face * 4;
      indices[texture].push(b, b + 1, b + 2, b, b + 2, b + 3);
    });
    const vao = gl.createVertexArray();
    gl.bindVertexArray(vao);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(vertices), gl.STATIC_DRAW);
    const stride = 8 * 4;
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, stride, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 3, gl.FLOAT, false, stride, 12);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(2, 2, gl.FLOAT, false, stride, 24);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, new Uint16Array(indices.flat()), gl.STATIC_DRAW);
    return vao;
  }

  // glFrustum(-0.1, 0.1, -0.1 a, 0.1 a, 0.3, 100) with a = height / width, column by column.
  function projection(w, h) {
    const n = 0.3, f = 100, r = 0.1, t = 0.1 * h / w;
    return new Float32Array([n / r, 0, 0, 0, 0, n / t, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0,
                             -2 * f * n / (f - n), 0]);
  }

  // The camera at kDistance on +z looking at the origin, then the turn about y by phi and about
  // x by theta (degrees), column by column.
  function modelView(phi, theta) {
    const p = phi * Math.PI / 180, q = theta * Math.PI / 180;
    const cp = Math.cos(p), sp = Math.sin(p), cq = Math.cos(q), sq = Math.sin(q);
    return new Float32Array([cp, 0, -sp, 0, sp * sq, cq, cp * sq, 0, sp * cq, -sq, cp * cq, 0, 0,
                             0, -kDistance, 1]);
  }

  // An angle turned on and kept within one turn, in single precision, as kostka keeps it.
  function turned(angle, step) {
    const a = (angle + step) % 360;
    return Math.fround(a < 0 ? a + 360 : a);
  }

  // The canvas sized, its context made with `attributes` and the scene set up once the
  // textures are in: resolves to draw(phi, theta), a frame with the cube turned by phi about
  // the vertical axis and theta about the horizontal one (degrees).
  async function open(attributes) {
    const query = new URLSearchParams(location.search);
    const cssWidth = Number(query.get('w')) || 870, cssHeight = Number(query.get('h')) || 500;
    const canvas = document.getElementById('lumora-1');
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.width = Math.round(cssWidth * devicePixelRatio);
    canvas.height = Math.round(cssHeight * devicePixelRatio);
    const gl = canvas.getContext('webgl2', attributes);
    if (!gl) throw new Error('cube: no WebGL 2 context');

    // The browser decodes the BMP files off the page's thread, as they are: no colour
    // management, the top row first as kostka's texture coordinates have it. The program and
    // the cube are made while they come in.
    const images = Promise.all([1, 2, 3].map(async i => {
      const name = `tekstura${i}.bmp`;
      const response = await fetch(name);
      if (!response.ok) throw new Error(`cube: no ${name} (${response.status})`);
      return createImageBitmap(await response.blob(),
                               {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    }));
    const program = linkProgram(gl);
    gl.useProgram(program);
    const uModelView = gl.getUniformLocation(program, 'uModelView');
    gl.uniformMatrix4fv(gl.getUniformLocation(program, 'uProjection'), false,
                        projection(canvas.width, canvas.height));
    gl.uniform1i(gl.getUniformLocation(program, 'uTexture'), 0);
    uploadCube(gl);
    const textures = (await images).map(image => {
      const texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, gl.RGBA, gl.UNSIGNED_BYTE, image);
      image.close();
      return texture;
    });
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.enable(gl.DEPTH_TEST);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
    gl.clearColor(0, 0, 0, 0);

    return (phi, theta) => {
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      gl.uniformMatrix4fv(uModelView, false, modelView(phi, theta));
      for (let t = 0; t < 3; ++t) {
        gl.bindTexture(gl.TEXTURE_2D, textures[t]);
        gl.drawElements(gl.TRIANGLES, 12, gl.UNSIGNED_SHORT, t * 12 * 2);
      }
    };
  }

  // The angles after one tick of the spin.
  function tick(angles) {
    return {phi: turned(angles.phi, kSpeedPhi), theta: turned(angles.theta, kSpeedTheta)};
  }

  return {kTickMs, open, tick};
})();
