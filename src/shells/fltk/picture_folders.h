#pragma once
// Where the window finds its pictures: the folder bmp/ in the current folder,
// else beside the executable, else in the installed share folder. No toolkit
// code, so that the tests can run it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The folders that may hold bmp/, in the order they are tried: the current
// folder, the executable's folder, and the share folder found from the
// executable's folder by the relative path shareFromBin (as installed:
// bin/ and share/d328/ under one prefix). A folder already listed is not
// listed twice.
std::vector<std::filesystem::path> pictureFolders(const std::filesystem::path& current,
                                                  const std::filesystem::path& executableDir,
                                                  const std::filesystem::path& shareFromBin);

// The first folder of the list that holds a folder bmp/, or nothing.
std::optional<std::filesystem::path> firstWithPictures(const std::vector<std::filesystem::path>& folders);

// The lines written on standard error when the picture `file` (a path such as
// "bmp/x.bmp") could not be loaded: the file, the folders tried, and the one
// used (`used` empty when none held bmp/).
std::string missingPictureMessage(const std::string& file, const std::vector<std::filesystem::path>& folders,
                                  const std::filesystem::path& used);

// The window's scale on a screen of dpi dots per inch (as the toolkit reports
// it) with a work area of workWidth x workHeight pixels, for a window of
// width x height at scale 1: 2 on a high-density screen (1.5 times the usual
// 96 dpi and more) where the doubled window fits, else 1. The window is then
// as large to the eye as on a usual screen, and its pictures come from the
// 2x set.
int windowScaleFor(float dpi, int workWidth, int workHeight, int width, int height);

// True when folder holds the picture set of the scale (bmp/ itself at 1).
bool holdsPictureSet(const std::filesystem::path& folder, int scale);

// The folder of the running executable (/proc/self/exe), empty when unknown.
std::filesystem::path executableFolder();
