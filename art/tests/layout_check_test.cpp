// The layout check of the picture generator: planted faults on small
// pictures are found and named, and the real pictures have none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing.h"
#include "layout_check.h"
#include "pictures.h"

namespace {

const Rgb kInk{1, 1, 1};

// Draws on a fresh 200 x 100 picture and returns its layout faults.
template <typename Draw>
std::vector<std::string> faultsOf(Draw draw) {
  cairo_surface_t* s = newPicture(200, 100);
  cairo_t* cr = cairo_create(s);
  draw(cr);
  cairo_destroy(cr);
  std::vector<std::string> faults = layoutFaults(s);
  cairo_surface_destroy(s);
  return faults;
}

bool mentions(const std::string& fault, const std::string& a, const std::string& b) {
  return fault.find('"' + a + '"') != std::string::npos && fault.find('"' + b + '"') != std::string::npos;
}

TEST(LayoutCheck, PlantedOverlapOfTwoTextsIsAFaultNamingBoth) {
  // Two rows of the legend as they once stood, 8 pixels apart at 9 points:
  // their letters miss each other by a pixel, which the eye reads as one smear.
  const auto faults = faultsOf([](cairo_t* cr) {
    text(cr, "W  WAV file", 10, 40, 9.5, kInk);
    text(cr, "F1 keyboard", 10, 48, 9, kInk);
  });
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_TRUE(mentions(faults[0], "W  WAV file", "F1 keyboard")) << faults[0];
  EXPECT_NE(faults[0].find("overlaps"), std::string::npos) << faults[0];
}

TEST(LayoutCheck, RowsALineApartAndTextsSideBySideAreSound) {
  EXPECT_TRUE(faultsOf([](cairo_t* cr) {
                text(cr, "W  WAV file", 10, 40, 9.5, kInk);
                text(cr, "F1 keyboard", 10, 54, 9, kInk);
                text(cr, "T  text data file", 110, 40, 9, kInk);
              }).empty());
}

TEST(LayoutCheck, TextRunningOverTheEdgeOfItsPlateNamesTextAndPlate) {
  const auto faults = faultsOf([](cairo_t* cr) {
    flatPlate(cr, "small plate", 10, 10, 60, 30, 4, {0.2, 0.2, 0.2});
    text(cr, "far too long for it", 14, 30, 10, kInk);
  });
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_TRUE(mentions(faults[0], "far too long for it", "small plate")) << faults[0];
  EXPECT_NE(faults[0].find("runs over the edge"), std::string::npos) << faults[0];
}

TEST(LayoutCheck, TextCoveredByAPlateDrawnAfterItIsAFault) {
  // A key drawn over the corner of its neighbour, hiding the neighbour's hint.
  const auto faults = faultsOf([](cairo_t* cr) {
    const KeyStyle style{{0.3, 0.3, 0.3}, {0.1, 0.1, 0.1}, {1, 1, 1}, {1, 0.7, 0.4}};
    keyCap(cr, 10, 10, 36, 42, style, "]", "Shch");
    keyCap(cr, 40, 10, 36, 42, style, "E", "");
  });
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_TRUE(mentions(faults[0], "Shch", "key E")) << faults[0];
  EXPECT_NE(faults[0].find("is covered by"), std::string::npos) << faults[0];
}

TEST(LayoutCheck, TextLeavingThePictureIsAFault) {
  const auto faults = faultsOf([](cairo_t* cr) { text(cr, "edge", 190, 50, 10, kInk); });
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_TRUE(mentions(faults[0], "edge", "edge")) << faults[0];
  EXPECT_NE(faults[0].find("out of the picture"), std::string::npos) << faults[0];
}

TEST(LayoutCheck, TheGeneratorsPicturesHaveNoFaultsAtAnyScale) {
  for (int scale : {1, 2, 3}) {
    std::vector<cairo_surface_t*> pictures = {drawMachine(Cassette::Empty, scale),
                                              drawMachine(Cassette::Inserted, scale),
                                              drawMachine(Cassette::Moving, scale)};
    for (bool printer : {false, true})
      for (bool lock : {false, true})
        for (bool transparent : {false, true})
          pictures.push_back(drawKeyboard({.printerOn = printer, .controlLock = lock, .onLine = true,
                                           .localEcho = false, .transparent = transparent},
                                          scale));
    for (cairo_surface_t* s : pictures) {
      const std::vector<std::string> faults = layoutFaults(s);
      EXPECT_TRUE(faults.empty()) << "scale " << scale << ": " << faults.front();
      cairo_surface_destroy(s);
    }
  }
}

}  // namespace
