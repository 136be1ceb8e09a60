// Layout and painting of the spin control, pixel for pixel, on the
// simulated surface.
#include <map>
#include <set>
#include <utility>

#include "spin_box_fixture.h"

namespace quorvane::controls::testing {
namespace {

using platform::PixelRect;
using Pixels = std::set<std::pair<int, int>>;

// The surface as letters, one per pixel, so a whole picture can be compared.
std::vector<std::string> Picture(sim::SimSurface& img, const std::map<platform::ColorRef, char>& legend) {
  std::vector<std::string> rows;
  for (int y = 0; y < img.height(); ++y) {
    std::string row;
    for (int x = 0; x < img.width(); ++x) {
      auto it = legend.find(img.pixel(x, y));
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

Pixels PixelsOf(sim::SimSurface& img, platform::ColorRef color, const PixelRect& within) {
  Pixels found;
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x)
      if (img.pixel(x, y) == color) found.insert({x, y});
  return found;
}

Pixels UpArrowAt(int cx, int cy) {
  return {{cx, cy - 1},     {cx - 1, cy}, {cx, cy},         {cx + 1, cy},    {cx - 2, cy + 1},
          {cx - 1, cy + 1}, {cx, cy + 1}, {cx + 1, cy + 1}, {cx + 2, cy + 1}};
}
Pixels DownArrowAt(int dx, int dy) {
  return {{dx - 2, dy - 1}, {dx - 1, dy - 1}, {dx, dy - 1}, {dx + 1, dy - 1}, {dx + 2, dy - 1},
          {dx - 1, dy},     {dx, dy},         {dx + 1, dy}, {dx, dy + 1}};
}

class SpinDrawing : public SpinTest {
 protected:
  std::map<platform::ColorRef, char> Legend() {
    return {{sys(0x80000005), '.'},  // window background; the button highlight is the same white
            {sim::SimSystemColor(22), 'l'}, {sim::SimSystemColor(21), 'd'}, {sim::SimSystemColor(16), 's'},
            {sys(0x8000000F), 'f'},         {sys(0x80000012), 'a'}};
  }
};

TEST_F(SpinDrawing, MainWindowControlLayout) {
  PlaceMainWindowControl();
  EXPECT_EQ(spin.place().height, 270);
  EXPECT_EQ(spin.place().width, 840);
  ASSERT_EQ(image().width(), 56);
  ASSERT_EQ(image().height(), 18);
  EXPECT_EQ(spin.BorderWidth(), 2);

  const auto& f = spin.TextFieldPlace();
  EXPECT_DOUBLE_EQ(f.left, 2);
  EXPECT_DOUBLE_EQ(f.top, 2.5);
  EXPECT_DOUBLE_EQ(f.width, 34);
  EXPECT_DOUBLE_EQ(f.height, 13);
  // The field itself is placed in twips from the control's corner.
  EXPECT_EQ(spin.valueField.place().left, 30);
  EXPECT_EQ(spin.valueField.place().width, 510);
  EXPECT_EQ(spin.valueField.place().height, 195);

  EXPECT_EQ(spin.FrameRect(), (PixelRect{0, 0, 56, 18}));
  EXPECT_EQ(spin.UpRect(), (PixelRect{38, 2, 54, 9}));
  EXPECT_EQ(spin.DownRect(), (PixelRect{38, 9, 54, 16}));
  EXPECT_EQ(spin.DragRect(), (PixelRect{38, 8, 54, 10}));
  EXPECT_EQ(spin.valueField.text(), "10");
  EXPECT_EQ(spin.valueField.alignment(), forms::Alignment::Center);
  EXPECT_FALSE(spin.valueField.locked()) << "the delay is typed as well as stepped";
  EXPECT_EQ(site->childCursors[&spin.valueField], platform::CursorKind::IBeam);
}

TEST_F(SpinDrawing, MainWindowControlRestLookPixelForPixel) {
  PlaceMainWindowControl();
  const std::vector<std::string> expected = {
      "llllllllllllllllllllllllllllllllllllllllllllllllllllllld",
      "ldddddddddddddddddddddddddddddddddddddddddddddddddddddld",
      "ld...................................................sld",
      "ld.....................................ffffffffffffffsld",
      "ld.....................................fffffffaffffffsld",
      "ld.....................................ffffffaaafffffsld",
      "ld.....................................fffffaaaaaffffsld",
      "ld.....................................ffffffffffffffsld",
      "ld....................................ssssssssssssssssld",
      "ld...................................................sld",
      "ld.....................................ffffffffffffffsld",
      "ld.....................................fffffaaaaaffffsld",
      "ld.....................................ffffffaaafffffsld",
      "ld.....................................fffffffaffffffsld",
      "ld.....................................ffffffffffffffsld",
      "ld....................................ssssssssssssssssld",
      "llllllllllllllllllllllllllllllllllllllllllllllllllllllld",
      "dddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
  };
  EXPECT_EQ(Picture(image(), Legend()), expected);
  EXPECT_EQ(spin.LastState(), 0);
}

TEST_F(SpinDrawing, ArrowsAreNinePixelsEachWhateverTheirColours) {
  PlaceMainWindowControl();
  spin.setArrowUpColor(0x000000FF);
  spin.setArrowDnColor(0x0000FF00);
  EXPECT_EQ(PixelsOf(image(), 0x0000FF, spin.FrameRect()), UpArrowAt(46, 5));
  EXPECT_EQ(PixelsOf(image(), 0x00FF00, spin.FrameRect()), DownArrowAt(46, 12));
}

TEST_F(SpinDrawing, PressedLookSinksOnlyThePressedButton) {
  PlaceMainWindowControl();
  const platform::ColorRef shadow = sim::SimSystemColor(16);
  const platform::ColorRef highlight = sim::SimSystemColor(20);
  spin.DrawButtons(1, false);
  // Sunken: dark top/left, light bottom/right on the up button only.
  EXPECT_EQ(image().pixel(38, 2), shadow);
  EXPECT_EQ(image().pixel(40, 8), highlight);
  EXPECT_EQ(image().pixel(53, 5), highlight);
  EXPECT_EQ(image().pixel(38, 12), highlight);  // the down button stays raised
  EXPECT_EQ(image().pixel(53, 12), shadow);
  EXPECT_EQ(PixelsOf(image(), sys(0x80000012), spin.UpRect()), UpArrowAt(46, 5));

  spin.DrawButtons(2, false);  // straight from up to down: the up button rises again
  EXPECT_EQ(image().pixel(38, 2), highlight);
  EXPECT_EQ(image().pixel(53, 5), shadow);
  EXPECT_EQ(image().pixel(38, 12), shadow);
  EXPECT_EQ(image().pixel(53, 12), highlight);
  EXPECT_EQ(spin.LastState(), 2);

  const int presents = image().presentCount();
  spin.DrawButtons(2, false);  // same state, not forced: nothing is painted
  EXPECT_EQ(image().presentCount(), presents);
}

TEST_F(SpinDrawing, SideBySideButtons) {
  PlaceMainWindowControl();
  spin.setButtonsOrientation(1);
  EXPECT_EQ(spin.UpRect(), (PixelRect{47, 2, 54, 16}));
  EXPECT_EQ(spin.DownRect(), (PixelRect{38, 2, 45, 16}));
  EXPECT_EQ(spin.DragRect(), (PixelRect{46, 2, 48, 16}));
  // Both arrows still point up and down, at the centres of their halves.
  EXPECT_EQ(PixelsOf(image(), sys(0x80000012), spin.UpRect()), UpArrowAt(50, 9));
  EXPECT_EQ(PixelsOf(image(), sys(0x80000012), spin.DownRect()), DownArrowAt(41, 9));
  // The b-pixel gap between the halves shows the background.
  EXPECT_EQ(image().pixel(45, 9), sys(0x80000005));
  EXPECT_EQ(image().pixel(46, 9), sys(0x80000005));

  spin.setButtonsOrientation(7);  // no such layout: the rectangles stay
  EXPECT_EQ(spin.UpRect(), (PixelRect{47, 2, 54, 16}));
}

TEST_F(SpinDrawing, BorderStyleSetsBorderWidthAndHeight) {
  struct Case {
    std::int32_t style;
    int b;
  };
  const Case cases[] = {{0, 0}, {1, 2}, {2, 1}, {4, 1}, {5, 2}, {6, 2}, {8, 2}, {9, 2}, {10, 2}};
  PlaceMainWindowControl();
  for (const Case& c : cases) {
    SCOPED_TRACE("BorderStyle " + std::to_string(c.style));
    spin.setBorderStyle(c.style);
    EXPECT_EQ(spin.BorderWidth(), c.b);
    EXPECT_EQ(image().height(), 12 + 3 * c.b);
    EXPECT_EQ(spin.place().height, (12 + 3 * c.b) * 15);
    EXPECT_DOUBLE_EQ(spin.TextFieldPlace().top, c.b + 0.5);
    EXPECT_DOUBLE_EQ(spin.TextFieldPlace().height, 12 + 1);
    EXPECT_EQ(spin.UpRect().top, c.b);
    EXPECT_EQ(spin.UpRect().right, 56 - c.b);
  }
}

TEST_F(SpinDrawing, NoBorderLetsTheButtonsReachTheEdges) {
  PlaceMainWindowControl();
  spin.setBorderStyle(0);
  EXPECT_EQ(spin.UpRect(), (PixelRect{38, 0, 56, 6}));
  EXPECT_EQ(spin.DownRect(), (PixelRect{38, 6, 56, 12}));
  EXPECT_EQ(image().pixel(0, 0), sys(0x80000005));  // no frame drawn
  EXPECT_EQ(image().pixel(0, 11), sys(0x80000005));
  EXPECT_EQ(image().pixel(55, 0), sim::SimSystemColor(16));  // button edge on the corner
}

TEST_F(SpinDrawing, HostSizesAreSetBackToTheLayout) {
  struct Case {
    const char* name;
    int askWidth, askHeight;
    int width, height;
  };
  const Case cases[] = {
      {"taller", 840, 500, 840, 270},
      {"shorter", 840, 100, 840, 270},
      {"narrower than 600 twips", 300, 270, 600, 270},
      {"exactly 600 twips", 600, 270, 600, 270},
  };
  PlaceMainWindowControl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    site->setSizeTwips(c.askWidth, c.askHeight);
    EXPECT_EQ(spin.place().width, c.width);
    EXPECT_EQ(spin.place().height, c.height);
    EXPECT_EQ(image().width(), c.width / 15);
    EXPECT_EQ(image().height(), 18);
    EXPECT_EQ(spin.UpRect().right, c.width / 15 - 2);
  }
}

TEST_F(SpinDrawing, OddHeightsRoundTheSeamToEven) {
  // 7 pt gives 9 px lines and H = 15; 8 pt gives 11 px and H = 17. Every
  // half pixel goes to the even neighbour: 7.5 -> 8, 6.5 -> 6, 8.5 -> 8, 9.5 -> 10.
  struct Case {
    double points;
    int h;
    PixelRect up, down, drag;
  };
  const Case cases[] = {
      {7, 15, {38, 2, 54, 8}, {38, 8, 54, 13}, {38, 6, 54, 8}},
      {8, 17, {38, 2, 54, 8}, {38, 8, 54, 15}, {38, 8, 54, 10}},
  };
  PlaceMainWindowControl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    spin.setFont({"宋体", c.points, false, false});
    EXPECT_EQ(image().height(), c.h);
    EXPECT_EQ(spin.UpRect(), c.up);
    EXPECT_EQ(spin.DownRect(), c.down);
    EXPECT_EQ(spin.DragRect(), c.drag);
    EXPECT_EQ(spin.valueField.font().size, c.points);
  }
}

TEST_F(SpinDrawing, UnitTextSitsRightOfTheField) {
  PlaceMainWindowControl();
  spin.setTextUnit("ms");  // two 6 px glyphs
  EXPECT_DOUBLE_EQ(spin.TextFieldPlace().width, 56 - 12 - 2 - 18 - 2);
  ASSERT_EQ(image().texts().size(), 1u);
  EXPECT_EQ(image().texts()[0].x, 23);
  EXPECT_EQ(image().texts()[0].y, 3);
  EXPECT_EQ(image().texts()[0].color, sys(0x80000008));

  // The text colour alone waits for the next paint.
  spin.setTextForeColor(0x000000FF);
  EXPECT_EQ(image().texts()[0].color, sys(0x80000008));
  spin.setBtnUpColor(0x8000000F);
  ASSERT_EQ(image().texts().size(), 1u);
  EXPECT_EQ(image().texts()[0].color, 0x0000FFu);

  spin.setTextUnit("毫秒毫秒毫秒");  // wider than the room left of the buttons
  EXPECT_DOUBLE_EQ(spin.TextFieldPlace().width, 0);
}

TEST_F(SpinDrawing, DisabledLookIsGreyButKeepsTheFaces) {
  PlaceMainWindowControl();
  spin.setBtnDnColor(0x00C0FFEE & 0xFFFFFF);
  spin.setEnabled(false);
  EXPECT_FALSE(spin.Control::enabled());
  EXPECT_FALSE(spin.valueField.enabled());
  const platform::ColorRef grey = sys(0x80000011);
  EXPECT_EQ(PixelsOf(image(), grey, spin.UpRect()), UpArrowAt(46, 5));
  EXPECT_EQ(PixelsOf(image(), grey, spin.DownRect()), DownArrowAt(46, 12));
  EXPECT_EQ(image().pixel(40, 10), 0xC0FFEEu);
  EXPECT_EQ(image().pixel(38, 12), sim::SimSystemColor(20));  // raised edge
  EXPECT_EQ(spin.LastState(), 0);

  spin.setTextUnit("ms");
  ASSERT_FALSE(image().texts().empty());
  EXPECT_EQ(image().texts().back().color, grey);

  spin.setEnabled(true);
  EXPECT_TRUE(spin.valueField.enabled());
  EXPECT_EQ(PixelsOf(image(), sys(0x80000012), spin.UpRect()), UpArrowAt(46, 5));
}

TEST_F(SpinDrawing, BackgroundFollowsTheFieldColour) {
  PlaceMainWindowControl();
  spin.setTextBackColor(0x00336699);
  EXPECT_EQ(spin.TextBackColor(), 0x00336699u);
  EXPECT_EQ(spin.backColor(), 0x00336699u);
  EXPECT_EQ(image().pixel(10, 8), 0x336699u);
}

}  // namespace
}  // namespace quorvane::controls::testing
