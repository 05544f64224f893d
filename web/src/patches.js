// The patches: small 2D canvases over the WebGL canvas, each showing a small
// rectangle of the picture that changes while the rest stands still (the
// cursor's blink, the clock's seconds) with the pixels the machine's renderer
// drew for it. The browser then composites only the patch, not the whole
// WebGL canvas.
import { handle } from "./bridge.js";
import { $ } from "./dom.js";

const patches = [];

function patchCanvas(index) {
  if (!patches[index]) {
    const canvas = document.createElement("canvas");
    canvas.className = "patch";
    canvas.hidden = true;
    $("stage").appendChild(canvas);
    patches[index] = canvas;
  }
  return patches[index];
}

// (x, y, width, height): canvas pixels of the WebGL canvas, from its top left.
handle("patch", (index, x, y, width, height, pixels) => {
  const screen = $("screen");
  const canvas = patchCanvas(index);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
  const scale = screen.getBoundingClientRect().width / screen.width;
  canvas.style.left = `${screen.offsetLeft + screen.clientLeft + x * scale}px`;
  canvas.style.top = `${screen.offsetTop + screen.clientTop + y * scale}px`;
  canvas.style.width = `${width * scale}px`;
  canvas.style.height = `${height * scale}px`;
  canvas.hidden = false;
});

handle("hidePatch", (index) => {
  if (patches[index]) patches[index].hidden = true;
});
