// Where the window looks for bmp/: the current folder, then beside the
// program, then the installed share folder; and what it says on standard
// error when a picture is missing.
#include "shells/fltk/picture_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "channel_temp_dir.h"

namespace fs = std::filesystem;

// Checks how the window picks its scale, finds its picture folder and words its complaint.
// pictureFolders lists the candidates in order, firstWithPictures takes the first with a bmp
// folder, and missingPictureMessage reports both the list and the choice. Tests that only build
// paths or text use invented names; those that look at the disk create their folders under a
// temporary one.
TEST(PictureFolders, DoubledWindowOnAHighDensityScreenWhereItFits) {
  // Doubling starts at exactly 144 dpi, goes no further at 288, and is not done for a dpi of 0.
  const struct {
    float dpi;
    int workWidth, workHeight;
    int scale;
  } screens[] = {
      {96, 3840, 2160, 1},  {120, 3840, 2160, 1}, {143.9f, 3840, 2160, 1}, {144, 3840, 2160, 2},
      {192, 3840, 2160, 2}, {288, 3840, 2160, 2}, {192, 1600, 1200, 1},    {192, 1920, 1200, 1},
      {192, 1680, 1240, 2}, {0, 3840, 2160, 1},
  };
  // Doubled, the 840 x 620 window needs 1680 x 1240: a work area of just that size passes, while
  // 1920 x 1200 is 40 too low.
  for (const auto& s : screens)
    EXPECT_EQ(windowScaleFor(s.dpi, s.workWidth, s.workHeight, 840, 620), s.scale)
        << s.dpi << " dpi, " << s.workWidth << " x " << s.workHeight;
}

TEST(PictureFolders, TheSetOfAScaleIsItsFolderUnderBmp) {
  ScopedTempDir dir;
  fs::create_directories(dir.path() / "bmp");
  EXPECT_TRUE(holdsPictureSet(dir.path(), 1));
  // Scale 1 uses bmp itself and scale 2 needs bmp/2x, so bmp alone does not satisfy it.
  EXPECT_FALSE(holdsPictureSet(dir.path(), 2));
  fs::create_directories(dir.path() / "bmp" / "2x");
  EXPECT_TRUE(holdsPictureSet(dir.path(), 2));
}

TEST(PictureFolders, CurrentFolderThenProgramFolderThenShareFolder) {
  // The share folder is given relative to the program's folder, and the .. is resolved in the
  // result.
  const std::vector<fs::path> f = pictureFolders("/home/u/work", "/opt/d/bin", "../share/d328");
  // Stops here on a wrong size, as the indexing below would read past the end.
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0], "/home/u/work");
  EXPECT_EQ(f[1], "/opt/d/bin");
  EXPECT_EQ(f[2], "/opt/d/share/d328");
}

TEST(PictureFolders, AFolderListedOnceAndUnknownProgramFolderLeftOut) {
  ScopedTempDir tmp;
  const fs::path bin = tmp.path() / "bin";
  fs::create_directories(bin);
  // Started from its own folder: that folder is tried once.
  EXPECT_EQ(pictureFolders(bin, bin / "." , "..").size(), 2u);
  // The share path leads back to the program's folder: listed once.
  EXPECT_EQ(pictureFolders(tmp.path(), bin, "..").size(), 2u);
  // Without the program's folder only the current folder is left.
  const std::vector<fs::path> alone = pictureFolders("/w", "", "../share/d328");
  // The share folder hangs on the program's folder, so it drops out too.
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0], "/w");
}

TEST(PictureFolders, TheFirstFolderThatHoldsBmpWins) {
  ScopedTempDir tmp;
  const fs::path cwd = tmp.path() / "cwd", bin = tmp.path() / "bin", share = tmp.path() / "share";
  for (const fs::path& p : {cwd, bin, share}) fs::create_directories(p);
  const std::vector<fs::path> folders{cwd, bin, share};
  EXPECT_FALSE(firstWithPictures(folders).has_value());
  // A file named bmp is not a picture folder.
  std::ofstream(cwd / "bmp") << "not a folder";
  EXPECT_FALSE(firstWithPictures(folders).has_value());
  // The folders are filled from the last to the first, so each new one must win over the one found
  // before.
  fs::create_directories(share / "bmp");
  EXPECT_EQ(firstWithPictures(folders), share);
  fs::create_directories(bin / "bmp");
  EXPECT_EQ(firstWithPictures(folders), bin);
  // The plain file has to go first, because no folder can be created under a name that is taken.
  fs::remove(cwd / "bmp");
  fs::create_directories(cwd / "bmp");
  EXPECT_EQ(firstWithPictures(folders), cwd);
}

TEST(PictureFolders, TheMessageNamesTheFileAndEveryFolderTried) {
  const std::vector<fs::path> folders{"/w", "/usr/bin", "/usr/share/d328"};
  // An empty last argument means that no folder was chosen, which selects the closing line about
  // none.
  const std::string none = missingPictureMessage("bmp/15ie-shrift_white.bmp", folders, "");
  EXPECT_EQ(none,
            "d328: cannot load the picture bmp/15ie-shrift_white.bmp\n"
            "d328: looked for bmp/ in: /w /usr/bin /usr/share/d328\n"
            "d328: none of these folders holds bmp/\n");
  const std::string used = missingPictureMessage("bmp/d_klav_512-256_red.bmp", folders, "/usr/share/d328");
  EXPECT_EQ(used,
            "d328: cannot load the picture bmp/d_klav_512-256_red.bmp\n"
            "d328: looked for bmp/ in: /w /usr/bin /usr/share/d328\n"
            "d328: used the first that holds bmp/: /usr/share/d328/bmp/d_klav_512-256_red.bmp is missing or "
            "unreadable\n");
}

TEST(PictureFolders, ProgramFolderIsTheTestsOwn) {
  const fs::path folder = executableFolder();
  // An empty path would make the next check look in the current folder instead.
  ASSERT_FALSE(folder.empty());
  // Relies on the test program being named d328-tests; renaming it means changing this line.
  EXPECT_TRUE(fs::exists(folder / "d328-tests"));
}
