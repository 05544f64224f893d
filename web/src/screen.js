// The picture: the machine's start (the stored files mounted and the
// pictures decoded, then the WebGL context), the canvas fitted to the page,
// and a lost WebGL context asked back.
import { handle, machine, machineUp, reply, setPictures } from "./bridge.js";
import { $, focusScreen } from "./dom.js";
import { mountFiles } from "./files.js";
import { MENU, PICTURE } from "d328-constants";

async function loadPictures(names) {
  setPictures(await Promise.all(names.map(async (name) => {
    const image = new Image();
    image.src = name.replace(/\.bmp$/, ".png");
    await image.decode();
    return image;
  })));
}

// Browsers take a WebGL context away (a background tab, a GPU reset); the
// page asks for it back and draws the picture again once it is.
function watchContext() {
  const canvas = $("screen");
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    machine.contextLost();
  });
  canvas.addEventListener("webglcontextrestored", () => {
    if (!machine.contextRestored()) console.error("The picture could not be made again after a lost WebGL context.");
  });
}

// Start-up: the stored files mounted and the pictures decoded (both at
// once), then the WebGL context; the machine's thread waits for the reply.
handle("start", async (pictureNames) => {
  await Promise.all([mountFiles(), loadPictures(pictureNames)]);
  const drawn = machine.startRenderer();
  if (drawn) watchContext();
  reply(drawn);
});
handle("machineReady", () => focusScreen());

// The layout follows the view: on a phone the terminal takes the width it needs.
handle("menuItem", (id, checked) => {
  if (id !== MENU.display || checked < 0) return;
  document.body.classList.toggle("view-display", checked === 1);
  fitCanvas();
});

// The picture keeps the window's aspect (840 x 595 client pixels) and fills
// the page's width or the height below the menu bar; its pixels are the
// screen's, crisp on high-density screens. ?scale=1 keeps it at 840 x 595.
// On a wide screen the Files panel stands beside the picture; on a phone
// the Display view keeps the terminal's 80 columns readable (10 pixels a
// column), moved by a finger.
const WIDE = 1100, FILES_BESIDE = 340, READABLE = 800;
export function fitCanvas() {
  const canvas = $("screen");
  const { width: W, height: H } = PICTURE;
  const fixed = new URLSearchParams(location.search).get("scale") === "1";
  // The layout's width, not the window's: on a phone the window may be
  // zoomed out to whatever the page once was wide.
  const pageWidth = document.documentElement.clientWidth;
  const wide = pageWidth >= WIDE;
  document.querySelector("main").classList.toggle("wide", wide);
  const menuHeight = ($("menubar").offsetHeight || 25) + $("first-visit").offsetHeight;
  // The editor's pane, when open, stands beside the picture instead of the Files panel.
  const beside = document.querySelector("main").classList.contains("workshop") ? Math.round(pageWidth * 0.45) : FILES_BESIDE;
  const room = wide ? pageWidth - beside : pageWidth;
  let width = fixed ? W : Math.min(room, (window.innerHeight - menuHeight) * W / H);
  if (!fixed && document.body.classList.contains("view-display") && window.matchMedia("(max-width: 760px)").matches)
    width = Math.max(width, READABLE);
  const cssWidth = Math.max(200, Math.floor(width));
  const cssHeight = Math.round(cssWidth * H / W);
  canvas.style.width = `${cssWidth}px`;
  canvas.style.height = `${cssHeight}px`;
  const ratio = window.devicePixelRatio || 1;
  const w = Math.round(cssWidth * ratio), h = Math.round(cssHeight * ratio);
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  // A resized canvas has lost its pixels, and a moved one leaves its patches
  // behind: the picture again, whole.
  if (machineUp()) machine.redraw();
}

// Where (clientX, clientY) falls on the picture, in its 840 x 595 pixels.
export function pictureAt(clientX, clientY) {
  const r = $("screen").getBoundingClientRect();
  return { x: (clientX - r.left) * PICTURE.width / r.width, y: (clientY - r.top) * PICTURE.height / r.height };
}

export function setUpScreen() {
  document.documentElement.style.setProperty("--picture-width", `${PICTURE.width}px`);
  fitCanvas();
  window.addEventListener("resize", fitCanvas);
}
