// The patches: small 2D canvases over the WebGL canvas, each showing a small
// rectangle of the picture that changes while the rest stands still (the
// cursor's blink, the clock's seconds), drawn from the quads the machine's
// renderer would draw there. The browser then composites only the patch, and
// the WebGL canvas is not drawn at all.
import { handle, pictures } from "./bridge.js";
import { $ } from "./dom.js";

const patches = [];
// The pictures multiplied by a colour, as the renderer's shader does, by slot and colour.
const tinted = new Map();

function patchCanvas(index) {
  if (!patches[index]) {
    const canvas = document.createElement("canvas");
    canvas.className = "patch";
    canvas.style.visibility = "hidden";
    $("stage").appendChild(canvas);
    patches[index] = canvas;
  }
  return patches[index];
}

function tintedPicture(slot, r, g, b) {
  const key = `${slot}:${r},${g},${b}`;
  let picture = tinted.get(key);
  if (!picture) {
    const image = pictures()[slot];
    picture = document.createElement("canvas");
    picture.width = image.naturalWidth;
    picture.height = image.naturalHeight;
    const c = picture.getContext("2d");
    c.drawImage(image, 0, 0);
    c.globalCompositeOperation = "multiply";
    c.fillStyle = `rgb(${255 * r}, ${255 * g}, ${255 * b})`;
    c.fillRect(0, 0, picture.width, picture.height);
    tinted.set(key, picture);
  }
  return picture;
}

// Black, then each quad (13 numbers, page_frames.cpp): added to what is
// there when it blends, drawn over it otherwise.
function drawQuads(c, width, height, quads) {
  c.globalCompositeOperation = "source-over";
  c.fillStyle = "#000";
  c.fillRect(0, 0, width, height);
  c.imageSmoothingEnabled = true;
  for (let i = 0; i + 13 <= quads.length; i += 13) {
    const [slot, blend, r, g, b, s0, s1, t0, t1, x0, y0, x1, y1] = quads.subarray(i, i + 13);
    const picture = tintedPicture(slot, r, g, b);
    const w = picture.width, h = picture.height;
    c.globalCompositeOperation = blend ? "lighter" : "source-over";
    c.drawImage(picture, s0 * w, (1 - t1) * h, (s1 - s0) * w, (t1 - t0) * h, x0, y0, x1 - x0, y1 - y0);
  }
}

// (x, y, width, height): canvas pixels of the WebGL canvas, from its top left.
handle("patch", (index, x, y, width, height, quads) => {
  const screen = $("screen");
  const canvas = patchCanvas(index);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  drawQuads(canvas.getContext("2d"), width, height, quads);
  const scale = screen.getBoundingClientRect().width / screen.width;
  canvas.style.left = `${screen.offsetLeft + screen.clientLeft + x * scale}px`;
  canvas.style.top = `${screen.offsetTop + screen.clientTop + y * scale}px`;
  canvas.style.width = `${width * scale}px`;
  canvas.style.height = `${height * scale}px`;
  canvas.dataset.x = x;
  canvas.dataset.y = y;
  canvas.style.visibility = "visible";
});

handle("hidePatch", (index) => {
  if (patches[index]) patches[index].style.visibility = "hidden";
});
