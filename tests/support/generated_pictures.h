#pragma once
// The pictures the build draws into its bmp/ folder. A headless build draws
// none; the tests that read them skip there, with this reason.
#include <filesystem>

inline bool picturesGenerated() {
  return std::filesystem::exists(std::filesystem::path(D328_BMP_DIR) / "15ie-shrift_white.bmp");
}

inline constexpr const char* kNoPictures = "pictures not generated (a headless build draws none)";
