// The search for the pictures' folder and the message when a picture is
// missing.
#include "picture_folders.h"

#include <system_error>

#include "frontend/front_end.h"

namespace fs = std::filesystem;

// Lists the candidate folders in order of priority, picks the first that holds bmp/, and words the
// error when a picture fails to load. The message expects the same list the search was given, and
// an empty path for a search that found nothing. Separate helpers choose the window's scale and
// check that a folder has that scale's pictures.
std::vector<fs::path> pictureFolders(const fs::path& current, const fs::path& executableDir,
                                     const fs::path& shareFromBin) {
  std::vector<fs::path> folders;
  auto add = [&](const fs::path& p) {
    if (p.empty()) return;
    const fs::path normal = p.lexically_normal();
    for (const fs::path& f : folders) {
      std::error_code ec;
      // Equal text also matches folders that don't exist; equivalent() catches one folder reached
      // by two names, and on an error returns false, so the path is kept.
      if (f == normal || fs::equivalent(f, normal, ec)) return;
    }
    folders.push_back(normal);
  };
  add(current);
  add(executableDir);
  // For example, /usr/bin with ../share/d328 is listed as /usr/share/d328.
  if (!executableDir.empty() && !shareFromBin.empty()) add(executableDir / shareFromBin);
  return folders;
}

std::optional<fs::path> firstWithPictures(const std::vector<fs::path>& folders) {
  for (const fs::path& f : folders) {
    std::error_code ec;
    if (fs::is_directory(f / "bmp", ec)) return f;
  }
  return std::nullopt;
}

std::string missingPictureMessage(const std::string& file, const std::vector<fs::path>& folders,
                                  const fs::path& used) {
  std::string s = "d328: cannot load the picture " + file + "\n";
  s += "d328: looked for bmp/ in:";
  for (const fs::path& f : folders) s += " " + f.string();
  s += "\n";
  if (used.empty())
    s += "d328: none of these folders holds bmp/\n";
  else
    s += "d328: used the first that holds bmp/: " + (used / file).string() + " is missing or unreadable\n";
  return s;
}

int windowScaleFor(float dpi, int workWidth, int workHeight, int width, int height) {
  constexpr float kUsualDpi = 96;
  // Written as a negation so that a NaN dpi also gives 1; the threshold is 144.
  if (!(dpi >= 1.5f * kUsualDpi)) return 1;
  // An 840 x 620 window needs 1680 x 1240, so a 1920 x 1080 work area keeps scale 1.
  return 2 * width <= workWidth && 2 * height <= workHeight ? 2 : 1;
}

bool holdsPictureSet(const fs::path& folder, int scale) {
  const std::string first = pictureFile(0, scale);
  std::error_code ec;
  // Only the folder of picture 0 is checked, not the files in it.
  return !first.empty() && fs::is_directory((folder / first).parent_path(), ec);
}

fs::path executableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // With the empty path, pictureFolders skips the share folder too.
  if (ec) return {};
  return exe.parent_path();
}
