// The simulated drawing surface the spin-control tests read pixels from,
// and the drag pointers' pictures.
#include <gtest/gtest.h>

#include "controls/spin_box_cursors.h"
#include "platform/sim/sim_surface.h"

namespace quorvane::sim {
namespace {

constexpr int BTNSHADOW = 16, BTNHIGHLIGHT = 20, DKSHADOW = 21, LIGHT = 22;

TEST(SpinSimSurface, DrawEdgeShadesByEdgeKind) {
  // On a 6 x 6 rectangle: the outer ring's top-left and bottom-right shades,
  // then the inner ring's (0: unpainted). The top-right corner takes the
  // bottom/right shade.
  struct Case {
    unsigned edge;
    int outerLT, outerRB, innerLT, innerRB;
  };
  const Case cases[] = {
      {0x1, LIGHT, DKSHADOW, 0, 0},
      {0x2, BTNSHADOW, BTNHIGHLIGHT, 0, 0},
      {0x4, BTNHIGHLIGHT, BTNSHADOW, 0, 0},
      {0x8, DKSHADOW, LIGHT, 0, 0},
      {0x5, LIGHT, DKSHADOW, BTNHIGHLIGHT, BTNSHADOW},
      {0xA, BTNSHADOW, BTNHIGHLIGHT, DKSHADOW, LIGHT},
      {0x9, LIGHT, DKSHADOW, DKSHADOW, LIGHT},
      {0x6, BTNSHADOW, BTNHIGHLIGHT, BTNHIGHLIGHT, BTNSHADOW},
      {0x3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("edge " + std::to_string(c.edge));
    SimSurface s(8, 8);
    s.drawEdge({1, 1, 7, 7}, c.edge, platform::BF_RECT);
    auto shade = [](int index) { return index ? SimSystemColor(index) : SimSurface::Unpainted; };
    EXPECT_EQ(s.pixel(1, 1), shade(c.outerLT));
    EXPECT_EQ(s.pixel(1, 5), shade(c.outerLT));
    EXPECT_EQ(s.pixel(6, 6), shade(c.outerRB));
    EXPECT_EQ(s.pixel(6, 1), shade(c.outerRB));
    EXPECT_EQ(s.pixel(1, 6), shade(c.outerRB));
    EXPECT_EQ(s.pixel(2, 2), shade(c.innerLT));
    EXPECT_EQ(s.pixel(5, 5), shade(c.innerRB));
    EXPECT_EQ(s.pixel(3, 3), SimSurface::Unpainted);
    EXPECT_EQ(s.pixel(0, 0), SimSurface::Unpainted);
    EXPECT_EQ(s.pixel(7, 7), SimSurface::Unpainted);
  }
}

TEST(SpinSimSurface, ColoursAndTextMetrics) {
  SimSurface s(40, 20);
  EXPECT_EQ(s.translateColor(0x8000000F), SimSystemColor(15));
  EXPECT_EQ(s.translateColor(0x00123456), 0x123456u);
  EXPECT_EQ(s.translateColor(0x800000FF), 0u) << "no such system colour";

  const forms::Font song{"宋体", 9, false, false};
  EXPECT_EQ(s.textHeight("X", song), 12);
  EXPECT_EQ(s.textWidth("ms", song), 12);
  EXPECT_EQ(s.textWidth("毫秒", song), 24);
  EXPECT_EQ(s.textHeight("X", {"Tahoma", 8.25, false, false}), 11);

  s.clear(0xFFFFFF);
  s.drawText(2, 3, "a b", song, true, 0x0000FF);
  EXPECT_EQ(s.pixel(2, 4), 0x0000FFu);   // first glyph box
  EXPECT_EQ(s.pixel(7, 4), 0xFFFFFFu);   // the gap after it
  EXPECT_EQ(s.pixel(9, 8), 0xFFFFFFu);   // the blank
  EXPECT_EQ(s.pixel(9, 14), 0x0000FFu);  // underline across the blank
  ASSERT_EQ(s.texts().size(), 1u);
  s.clear(0xFFFFFF);
  EXPECT_TRUE(s.texts().empty());

  s.setPixel(-1, 0, 0);  // outside: ignored
  s.resize(10, 10);
  EXPECT_EQ(s.pixel(9, 9), 0xFFFFFFu);
  s.resize(12, 12);
  EXPECT_EQ(s.pixel(11, 11), SimSurface::Unpainted);
}

// '.', 'X' or 'o' at a pixel the caller keeps inside the 32 x 32 picture.
char PixelAt(const controls::CursorPicture& p, int x, int y) {
  return p.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

TEST(SpinDragPointers, FiguresHaveTheirSizeAndHotSpot) {
  struct Case {
    int orientation;
    int width, height;
  };
  for (const Case c : {Case{0, 14, 19}, Case{1, 19, 14}}) {
    SCOPED_TRACE(c.orientation);
    const auto& p = controls::DragCursorPicture(c.orientation);
    int right = -1, bottom = -1;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (PixelAt(p, x, y) != '.') {
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
    EXPECT_EQ(right + 1, c.width);
    EXPECT_EQ(bottom + 1, c.height);
    EXPECT_EQ(p.hotX, 4);
    EXPECT_EQ(p.hotY, 9);
    EXPECT_EQ(p.rows[9][4], 'X') << "the hot spot lies on the figure";
    // Every black pixel is surrounded by black or white, never by the ground.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (PixelAt(p, x, y) == 'X')
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) EXPECT_NE(PixelAt(p, x + dx, y + dy), '.') << x << "," << y;
  }
  EXPECT_EQ(&controls::DragCursorPicture(5), &controls::DragCursorPicture(0));
}

}  // namespace
}  // namespace quorvane::sim
