// How forms become windows: twips to pixels at any DPI, font heights, the
// stacking of overlapping siblings, and the colours a control kind shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/win32_peer_layout.h"

namespace layout = quorvane::platform::win32::layout;
using quorvane::forms::ControlKind;
using quorvane::forms::Twips;

namespace {

struct ConversionCase {
  int twips;
  unsigned dpi;
  int pixels;
};

TEST(PeerLayout, TwipsBecomeRoundedPixelsAtEveryDpi) {
  const ConversionCase cases[] = {
      {15, 96, 1},  {1440, 96, 96},   {6885, 96, 459}, {5910, 96, 394}, {7, 96, 0},  {8, 96, 1},      {15, 144, 2},
      {10, 144, 1}, {2000, 120, 167}, {-40, 96, -3},   {-7, 96, 0},     {0, 192, 0}, {870, 192, 116}, {1000, 96, 67},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.twips) + " twips at " + std::to_string(c.dpi));
    EXPECT_EQ(layout::TwipsToPixels(c.twips, c.dpi), c.pixels);
  }
}

TEST(PeerLayout, PixelsBecomeTwipsForTheModel) {
  const ConversionCase cases[] = {
      {6885, 96, 459}, {15, 96, 1}, {10, 144, 1}, {-45, 96, -3}, {0, 96, 0}, {1440, 120, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixels) + " px at " + std::to_string(c.dpi));
    EXPECT_EQ(layout::PixelsToTwips(c.pixels, c.dpi), c.twips);
  }
  EXPECT_EQ(layout::PixelsToTwips(5, 0), 0) << "an unknown DPI must not divide by zero";
}

TEST(PeerLayout, ControlsThatTouchInTwipsTouchInPixels) {
  // Rounding each size on its own would open gaps or overlaps of a pixel.
  for (unsigned dpi : {96u, 120u, 144u, 168u}) {
    for (int left = 0; left < 200; left += 7) {
      for (int width = 1; width < 100; width += 11) {
        const auto a = layout::ToPixels(Twips{left, 0, width, 30}, dpi);
        const auto b = layout::ToPixels(Twips{left + width, 0, 50, 30}, dpi);
        ASSERT_EQ(a.left + a.width, b.left) << "dpi " << dpi << " left " << left << " width " << width;
      }
    }
  }
}

TEST(PeerLayout, MainWindowPlacesAtTheUsualScale) {
  EXPECT_EQ(layout::ToPixels(Twips{3600, 5430, 975, 380}, 96), (layout::PixelBox{240, 362, 65, 25}));
  EXPECT_EQ(layout::ToPixels(Twips{1290, 420, 850, 300}, 144), (layout::PixelBox{129, 42, 85, 30}));
  // A negative size is an empty box, never a negative one.
  EXPECT_EQ(layout::ToPixels(Twips{30, 30, -90, -15}, 96), (layout::PixelBox{2, 2, 0, 0}));
  // The title band's line keeps its end points, even past the band's edge.
  EXPECT_EQ(layout::LineToPixels(Twips{0, 870, 9960, 870}, 96), (layout::PixelLine{0, 58, 664, 58}));
}

TEST(PeerLayout, FontHeightsAreCharacterHeightsInPixels) {
  struct Case {
    double points;
    unsigned dpi;
    int height;
  };
  const Case cases[] = {
      {9, 96, -12}, {8.25, 96, -11}, {9, 144, -18}, {8, 120, -13}, {0, 96, -11}, {-3, 96, -11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " pt at " + std::to_string(c.dpi));
    EXPECT_EQ(layout::FontHeight(c.points, c.dpi), c.height);
  }
}

struct Sibling {
  const char* name;
  Twips place;
  bool container;
};

std::vector<std::string> Stack(const std::vector<Sibling>& siblings) {
  std::vector<layout::StackItem> items;
  for (const auto& s : siblings) items.push_back({s.place, s.container});
  std::vector<std::string> names;
  for (std::size_t i : layout::StackingOrder(items)) names.push_back(siblings[i].name);
  return names;
}

TEST(PeerLayout, ContainersGoBelowTheLaterControlsTheyOverlap) {
  struct Case {
    const char* name;
    std::vector<Sibling> siblings;
    std::vector<std::string> topmostFirst;
  };
  const Case cases[] = {
      {"no containers keep control order", {{"a", {0, 0, 10, 10}, false}, {"b", {0, 0, 10, 10}, false}}, {"a", "b"}},
      {"a frame under the button laid over it",
       {{"frame", {0, 0, 100, 100}, true}, {"button", {10, 10, 20, 20}, false}},
       {"button", "frame"}},
      {"a frame that overlaps nothing stays in place",
       {{"frame", {0, 0, 100, 100}, true}, {"button", {200, 0, 20, 20}, false}},
       {"frame", "button"}},
      {"touching edges do not overlap",
       {{"frame", {0, 0, 100, 100}, true}, {"button", {100, 0, 20, 20}, false}},
       {"frame", "button"}},
      {"goes below the last control it overlaps, not past others",
       {{"frame", {0, 0, 100, 100}, true},
        {"inside", {10, 10, 20, 20}, false},
        {"beside", {300, 0, 20, 20}, false},
        {"inside2", {50, 50, 20, 20}, false},
        {"after", {400, 0, 20, 20}, false}},
       {"inside", "beside", "inside2", "frame", "after"}},
      {"a later container stays above an earlier one it overlaps",
       {{"outer", {0, 0, 100, 100}, true}, {"inner", {10, 10, 50, 50}, true}, {"button", {20, 20, 10, 10}, false}},
       {"button", "inner", "outer"}},
      {"the main window's frames and their overlaid controls",
       {{"titleBand", {0, 0, 6885, 1000}, true},
        {"targetFrame", {120, 1080, 2415, 3375}, true},
        {"allWindowsBox", {210, 1460, 2240, 200}, false},
        {"targetListBox", {210, 1740, 2240, 2220}, false},
        {"addTargetButton", {210, 4005, 1100, 350}, false},
        {"removeTargetButton", {1340, 4005, 1100, 350}, false},
        {"delayFrame", {120, 4440, 2415, 915}, true},
        {"mappingFrame", {2640, 1080, 4125, 4275}, true},
        {"sideKeyButton0", {2880, 3600, 825, 280}, false},
        {"sideKeyButton3", {2880, 4860, 825, 280}, false},
        {"updateLink", {180, 5550, 2265, 180}, false},
        {"runIndicator", {3510, 5480, 50, 270}, true},
        {"startButton", {3600, 5430, 975, 380}, false}},
       // targetFrame reaches 15 twips into delayFrame, the later one, which so stays above it.
       {"titleBand", "allWindowsBox", "targetListBox", "addTargetButton", "removeTargetButton", "delayFrame",
        "targetFrame", "sideKeyButton0", "sideKeyButton3", "mappingFrame", "updateLink", "runIndicator",
        "startButton"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Stack(c.siblings), c.topmostFirst);
  }
}

TEST(PeerLayout, FieldsAndListsShowWindowColoursForTheGenericDefault) {
  struct Case {
    ControlKind kind;
    std::uint32_t back, fore;
    std::uint32_t shownBack, shownFore;
  };
  const Case cases[] = {
      {ControlKind::TextBox, 0x8000000F, 0x80000012, 0x80000005, 0x80000008},
      {ControlKind::ListBox, 0x8000000F, 0x80000012, 0x80000005, 0x80000008},
      {ControlKind::ComboBox, 0x8000000F, 0x80000012, 0x80000005, 0x80000008},
      // Colours the program chose are kept.
      {ControlKind::TextBox, 0x00FFFFFF, 0x00800000, 0x00FFFFFF, 0x00800000},
      // Buttons, labels and the rest keep the button face.
      {ControlKind::Label, 0x8000000F, 0x80000012, 0x8000000F, 0x80000012},
      {ControlKind::CheckBox, 0x8000000F, 0x80000012, 0x8000000F, 0x80000012},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(layout::EffectiveBackColor(c.kind, c.back), c.shownBack);
    EXPECT_EQ(layout::EffectiveForeColor(c.kind, c.fore), c.shownFore);
  }
  EXPECT_TRUE(layout::IsSystemColor(0x8000000F));
  EXPECT_EQ(layout::SystemColorIndex(0x8000000F), 15);
  EXPECT_FALSE(layout::IsSystemColor(0x00FFF4EA));
}

TEST(PeerLayout, ShiftBitsFollowTheToolkit) {
  EXPECT_EQ(layout::ShiftBits(false, false, false), 0);
  EXPECT_EQ(layout::ShiftBits(true, false, false), 1);
  EXPECT_EQ(layout::ShiftBits(false, true, false), 2);
  EXPECT_EQ(layout::ShiftBits(false, false, true), 4);
  EXPECT_EQ(layout::ShiftBits(true, true, true), 7);
}

}  // namespace
