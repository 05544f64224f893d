// Draws the window's 23 pictures into the folder given on the command line:
// the terminal font, the panel glyphs, six tiles of the D3-28 front panel
// (with the cassette variants) and six tiles of the 15IE keyboard (with the
// variants of its printer, control lock and line switches); with --scales
// (1 when not given), the same at twice and three times the pixels into its
// subfolders 2x/ and 3x/, for high-density screens. A picture whose
// layout check finds a fault (a text off its plate, two texts overlapping) is
// not written; the faults are listed and the run fails. With --png they are
// PNG files of the same names (for the web page). With --icons THEME_DIR
// SIZE... it draws the program's icon instead, as THEME_DIR/NxN/apps/d328.png;
// with --web-icons DIR the page's icons (icon-32.png, icon-192.png,
// icon-512.png, icon-maskable-512.png).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "layout_check.h"
#include "pictures.h"

namespace {

std::string dir;
bool ok = true;
bool png = false;  // PNG files (for the web page) instead of bitmaps

// The pictures are opaque: written as RGB without alpha, as the bitmaps are.
bool writePng(cairo_surface_t* s, const std::string& path) {
  cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(s),
                                                    cairo_image_surface_get_height(s));
  cairo_t* cr = cairo_create(rgb);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(rgb, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(rgb);
  return written;
}

void save(cairo_surface_t* s, std::string name) {
  if (png) name.replace(name.size() - 4, 4, ".png");
  if (!(png ? writePng(s, dir + "/" + name) : writeBmp(s, dir + "/" + name))) {
    std::fprintf(stderr, "bmpgen: cannot write %s/%s\n", dir.c_str(), name.c_str());
    ok = false;
  }
  cairo_surface_destroy(s);
}

// True when the layout of the picture is sound; otherwise lists its faults.
bool soundLayout(cairo_surface_t* picture, const char* what) {
  const std::vector<std::string> faults = layoutFaults(picture);
  for (const std::string& f : faults) std::fprintf(stderr, "bmpgen: %s picture: %s\n", what, f.c_str());
  if (!faults.empty()) ok = false;
  return faults.empty();
}

// Saves the tile at (x, y) units of a 768 x 512 picture drawn at scale.
void tile(cairo_surface_t* picture, int x, int y, const std::string& name, int scale) {
  save(cutTile(picture, x, y, x == 512, scale), name);
}

// The 23 pictures at one scale into dir.
void drawSet(int scale) {
  save(drawFontSheet(scale), "15ie-shrift_white.bmp");
  save(drawPanelGlyphs(scale), "64_pozicii_v4_256x256.bmp");

  cairo_surface_t* machine = drawMachine(Cassette::Empty, scale);
  if (soundLayout(machine, "machine")) {
    tile(machine, 0, 0, "0_0_detriha.bmp", scale);
    tile(machine, 256, 0, "256_0_detriha.bmp", scale);
    tile(machine, 512, 0, "512_0_detriha.bmp", scale);
    tile(machine, 0, 256, "0_256_detriha.bmp", scale);
    tile(machine, 256, 256, "256_256_detriha.bmp", scale);
    tile(machine, 512, 256, "512_256_detriha.bmp", scale);
  }
  cairo_surface_destroy(machine);
  machine = drawMachine(Cassette::Inserted, scale);
  if (soundLayout(machine, "machine with a cassette")) tile(machine, 512, 0, "512_0_detriha_s_kassetoj.bmp", scale);
  cairo_surface_destroy(machine);
  machine = drawMachine(Cassette::Moving, scale);
  if (soundLayout(machine, "machine loading")) tile(machine, 512, 0, "512_0_detriha_loading.bmp", scale);
  cairo_surface_destroy(machine);

  struct Variant {
    KeyboardVariant v;
    int x, y;
    const char* name;
  };
  const Variant variants[] = {
      {{}, 0, 0, "d_klav_0-0.bmp"},
      {{}, 256, 0, "d_klav_256-0.bmp"},
      {{.printerOn = false}, 512, 0, "d_klav_512-0_vykl.bmp"},
      {{.printerOn = true}, 512, 0, "d_klav_512-0_vkl.bmp"},
      {{}, 0, 256, "d_klav_0-256.bmp"},
      {{.controlLock = true}, 0, 256, "d_klav_0-256_su.bmp"},
      {{}, 256, 256, "d_klav_256-256.bmp"},
      {{.onLine = false}, 512, 256, "d_klav_512-256_duplin.bmp"},
      {{.onLine = true, .localEcho = false}, 512, 256, "d_klav_512-256.bmp"},
      {{.onLine = true, .localEcho = true}, 512, 256, "d_klav_512-256_dup.bmp"},
      {{.onLine = false, .transparent = true}, 512, 256, "d_klav_512-256_duplinred.bmp"},
      {{.onLine = true, .localEcho = true, .transparent = true}, 512, 256, "d_klav_512-256_dup_red.bmp"},
      {{.onLine = true, .localEcho = false, .transparent = true}, 512, 256, "d_klav_512-256_red.bmp"},
  };
  for (const Variant& v : variants) {
    cairo_surface_t* keyboard = drawKeyboard(v.v, scale);
    if (soundLayout(keyboard, "keyboard")) tile(keyboard, v.x, v.y, v.name, scale);
    cairo_surface_destroy(keyboard);
  }
}

// The icon at each size, in the icon theme's folders under themeDir.
int drawIcons(const std::string& themeDir, int count, char** sizes) {
  for (int i = 0; i < count; ++i) {
    const int size = std::atoi(sizes[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "bmpgen: icon size %s is not 16..1024\n", sizes[i]);
      return 2;
    }
    const std::string n = std::to_string(size);
    const std::string folder = themeDir + "/" + n + "x" + n + "/apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    cairo_surface_t* icon = drawIcon(size);
    if (cairo_surface_write_to_png(icon, (folder + "/d328.png").c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "bmpgen: cannot write %s/d328.png\n", folder.c_str());
      ok = false;
    }
    cairo_surface_destroy(icon);
  }
  return ok ? 0 : 1;
}

// The page's icons into folder: the favicon, the manifest's plain icons and its
// maskable one.
int drawWebIcons(const std::string& folder) {
  struct Icon {
    const char* name;
    int size;
    bool maskable;
  };
  constexpr Icon kIcons[] = {{"icon-32.png", 32, false}, {"icon-192.png", 192, false}, {"icon-512.png", 512, false},
                             {"icon-maskable-512.png", 512, true}};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const Icon& i : kIcons) {
    cairo_surface_t* icon = drawWebIcon(i.size, i.maskable);
    if (cairo_surface_write_to_png(icon, (folder + "/" + i.name).c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "bmpgen: cannot write %s/%s\n", folder.c_str(), i.name);
      ok = false;
    }
    cairo_surface_destroy(icon);
  }
  return ok ? 0 : 1;
}

int usage() {
  std::fprintf(stderr,
               "usage: bmpgen OUTPUT_DIR [--png] [--scales N,...]\n"
               "       bmpgen --icons THEME_DIR SIZE...\n"
               "       bmpgen --web-icons DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--icons") return drawIcons(argv[2], argc - 3, argv + 3);
  if (argc == 3 && std::string(argv[1]) == "--web-icons") return drawWebIcons(argv[2]);
  if (argc < 2) return usage();
  std::vector<int> scales = {1};
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--png") {
      png = true;
    } else if (a == "--scales" && i + 1 < argc) {
      scales.clear();
      for (const char* p = argv[++i]; *p; ++p) {
        if (*p >= '1' && *p <= '3' && (p[1] == ',' || p[1] == '\0'))
          scales.push_back(*p - '0');
        else if (*p != ',')
          return usage();
      }
      if (scales.empty()) return usage();
    } else {
      return usage();
    }
  }
  // The 1x set in the folder itself, the sets for high-density screens in
  // its subfolders 2x/ and 3x/.
  const std::string base = argv[1];
  for (int scale : scales) {
    dir = scale == 1 ? base : base + "/" + std::to_string(scale) + "x";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    drawSet(scale);
  }
  return ok ? 0 : 1;
}
