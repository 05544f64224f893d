// The page's script: its parts in the order they set up, bundled into one
// file by make web. Each part reaches the others through window.d328.
import "./d328-storage.js";
import "./d328-touch.js";
import "./d328-page.js";
import "./d328-debug.js";
import "./editor/links.js";
import "./isolation.js";
