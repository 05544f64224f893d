#pragma once
// Frames from the machine's thread to the page's main thread, which owns the
// WebGL context: the machine hands over each new frame; the page draws the
// latest one in its next turn, only the part that changed when it can.
struct Frame;

// The machine's thread: the frame to show next (an empty frame: black).
void postFrame(const Frame& frame);

// The page's main thread (through the bridge's exports):
// Creates the WebGL context on the page's canvas and the textures from the
// page's decoded pictures; 0 when WebGL is not available.
int startRenderer();
// Shows the frame handed over last: through the page's patches where only a
// few small rectangles differ from the canvas, else the canvas drawn again
// where it differs or whole.
void drawPostedFrame();
// The canvas was resized (its pixels are gone): the picture again, whole.
void redrawWhole();
// The browser took the WebGL context away; nothing is drawn until it comes back.
void loseContext();
// The context is back: its program, buffers and textures are made again and
// the picture drawn whole; 0 when they could not be.
int restoreContext();
// Since start-up: frames shown, of them whole, pixels drawn, and frames
// drawn into the WebGL canvas (FrameStat).
double frameStat(int which);
