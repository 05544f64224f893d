// The page's script: its modules, set up in order, bundled into one file by
// make web. Each module owns its state and offers its calls as exports;
// window.d328 (api.js) is assembled from them.
import { d328 } from "./src/api.js";
import { setUpModule } from "./src/bridge.js";
import "./src/choosers.js";
import { setUpDebugger } from "./src/debugger.js";
import { $ } from "./src/dom.js";
import { setUpFiles } from "./src/files.js";
import { setUpFirstVisit } from "./src/first-visit.js";
import { startMachine } from "./src/isolation.js";
import { setUpKeyboard } from "./src/keyboard.js";
import { setUpMenus } from "./src/menus.js";
import { keepOffline } from "./src/offline.js";
import "./src/patches.js";
import { fitCanvas, setUpScreen } from "./src/screen.js";
import { setUpEditorLinks } from "./editor/links.js";

window.d328 = d328;
setUpModule($("screen"));
setUpMenus();
setUpKeyboard();
setUpFiles();
setUpScreen();
setUpFirstVisit(fitCanvas);
setUpDebugger();
keepOffline();
setUpEditorLinks();
startMachine();
