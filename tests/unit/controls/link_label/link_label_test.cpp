// The link label on the simulated desktop: hover tracking, drawing, the
// resize rule, storage and the events it passes through to its host.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/link_label.h"
#include "platform/sim/sim_surface.h"

namespace quorvane::controls {
namespace {

using Words = std::vector<std::string>;

constexpr platform::ColorRef White = 0x00FFFFFF;
constexpr platform::ColorRef Blue = 0x00FF0000;

// The main window's link: 2265 x 180 twips, 151 x 12 pixels.
class LinkLabelTest : public ::testing::Test {
 protected:
  LinkLabelTest() {
    link.setPlace({180, 5550, 2265, 180});
    site.emplace(link);
    site->attach();
    link.onMouseMove = [this](int b, int s, float x, float y) {
      events.push_back("move " + std::to_string(b) + " " + std::to_string(s) + " " + Num(x) + " " + Num(y));
    };
    link.onMouseOut = [this] { events.push_back("out"); };
    link.setCaption("检查更新");
    events.clear();
  }
  static std::string Num(float v) { return std::to_string(static_cast<int>(v)); }
  const sim::SimSurface& Image() const { return site->image(); }
  int Draws() const { return Image().presentCount(); }
  // The caption as last drawn: "" when nothing is printed.
  std::string Drawn() const {
    const auto& t = Image().texts();
    if (t.empty()) return "";
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06X", t.back().color);
    return t.back().text + (t.back().underline ? " underlined " : " plain ") + colour;
  }

  LinkLabel link{"WebLink"};
  std::optional<sim::SimUserControlSite> site;
  Words events;
};

TEST_F(LinkLabelTest, HoverUnderlinesOnceAndLeavingRestoresOnce) {
  const int before = Draws();
  link.mouseMove(0, 0, 10, 5);
  EXPECT_TRUE(link.Hovering());
  EXPECT_TRUE(site->captured);
  EXPECT_EQ(site->cursor, platform::CursorKind::Hand);
  EXPECT_EQ(Drawn(), "检查更新 underlined FF0000");
  EXPECT_EQ(Draws(), before + 1);

  // Moving within the label raises an event each time and redraws nothing.
  link.mouseMove(1, 2, 20, 6);
  link.mouseMove(0, 0, 30, 7);
  EXPECT_EQ(Draws(), before + 1);
  EXPECT_EQ(events, (Words{"move 0 0 10 5", "move 1 2 20 6", "move 0 0 30 7"}));

  events.clear();
  link.mouseMove(0, 0, 160, 7);
  EXPECT_FALSE(link.Hovering());
  EXPECT_FALSE(site->captured);
  EXPECT_EQ(events, Words{"out"});
  EXPECT_EQ(Drawn(), "检查更新 plain FF0000");
  EXPECT_EQ(Draws(), before + 2);

  // A stray move outside (the capture was gone) is not a second leave.
  link.mouseMove(0, 0, -5, 7);
  EXPECT_EQ(events, Words{"out"});
  EXPECT_EQ(Draws(), before + 2);
}

TEST_F(LinkLabelTest, EveryMoveInsideSetsTheHandCursorAndTheCapture) {
  link.mouseMove(0, 0, 10, 5);
  // Another window took the capture and the pointer, e.g. a menu.
  site->captured = false;
  site->cursor = platform::CursorKind::Arrow;
  link.mouseMove(0, 0, 11, 5);
  EXPECT_TRUE(site->captured);
  EXPECT_EQ(site->cursor, platform::CursorKind::Hand);
}

struct EdgeCase {
  float x, y;
  bool inside;
};

TEST_F(LinkLabelTest, RightAndBottomEdgesCountAsInside) {
  const EdgeCase cases[] = {
      {0, 0, true},       {151, 12, true},    {151, 0, true},    {0, 12, true},   {75, 6, true},
      {151.5f, 6, false}, {75, 12.5f, false}, {-0.5f, 6, false}, {75, -1, false}, {152, 13, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    link.mouseMove(0, 0, -100, -100);  // start outside
    const int before = Draws();
    link.mouseMove(0, 0, c.x, c.y);
    EXPECT_EQ(link.Hovering(), c.inside);
    EXPECT_EQ(site->captured, c.inside);
    EXPECT_EQ(Draws(), before + (c.inside ? 1 : 0));
  }
}

TEST_F(LinkLabelTest, ColourChangesWhileHoveringKeepTheUnderline) {
  link.mouseMove(0, 0, 10, 5);
  link.setForeColor(0x000000FF);
  EXPECT_EQ(Drawn(), "检查更新 underlined 0000FF");
  link.setBackColor(0x8000000F);  // button face
  EXPECT_EQ(Drawn(), "检查更新 underlined 0000FF");
  EXPECT_EQ(Image().pixel(150, 0), sim::SimSystemColor(15));
  EXPECT_EQ(link.BackColor(), 0x8000000Fu);
  EXPECT_EQ(link.backColor(), 0x8000000Fu);  // kept as the surface's colour
}

TEST_F(LinkLabelTest, EachSetterRedrawsAndTellsTheHost) {
  Words changed;
  link.onPropertyChanged = [&](const std::string& p) { changed.push_back(p); };
  const int before = Draws();
  link.setCaption("x");
  link.setForeColor(1);
  link.setBackColor(2);
  EXPECT_EQ(changed, (Words{"Caption", "ForeColor", "BackColor"}));
  EXPECT_EQ(Draws(), before + 3);
  EXPECT_EQ(Image().pixel(150, 0), 2u);
}

TEST_F(LinkLabelTest, EmptyCaptionStillClearsTheSurface) {
  link.setBackColor(0x00123456);
  link.setCaption("");
  EXPECT_EQ(Drawn(), "");
  for (int x : {0, 20, 150}) EXPECT_EQ(Image().pixel(x, 6), 0x00123456u) << x;
}

TEST_F(LinkLabelTest, ResizeFitsTheHeightToTheTextAndKeepsTheWidth) {
  link.setCaption("a much longer caption than the label was made for");
  EXPECT_EQ(link.place().width, 2265);  // a caption alone never resizes

  site->setSizeTwips(3000, 600);  // the host stretches it
  EXPECT_EQ(link.place().width, 3000);
  EXPECT_EQ(link.place().height, sim::SimSurface::LineHeight(link.font()) * 15);
  EXPECT_EQ(Image().height(), 12);
  EXPECT_EQ(Drawn(), "a much longer caption than the label was made for plain FF0000");
}

struct StoreCase {
  const char* name;
  std::uint32_t back, fore;
  std::string caption;
  Words stored;
};

TEST(LinkLabelStore, ValuesEqualToTheirDefaultsAreLeftOutAndComeBack) {
  const StoreCase cases[] = {
      {"button face and text: nothing stored", 0x8000000F, 0x80000012, "", {}},
      {"white on blue", White, Blue, "检查更新", {"BackColor", "ForeColor", "Caption"}},
      {"only the background is the default", 0x8000000F, Blue, "", {"ForeColor"}},
      {"black is stored, it is not the default", 0x00000000, 0x80000012, "x", {"BackColor", "Caption"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinkLabel a("a");
    a.setBackColor(c.back);
    a.setForeColor(c.fore);
    a.setCaption(c.caption);
    forms::PropertyBag bag;
    a.WriteProperties(bag);
    EXPECT_EQ(bag.size(), c.stored.size());
    for (const auto& name : c.stored) EXPECT_TRUE(bag.contains(name)) << name;

    LinkLabel b("b");
    b.setPlace({0, 0, 1500, 180});
    sim::SimUserControlSite site(b);
    site.attach();
    const int before = site.image().presentCount();
    b.ReadProperties(bag);
    EXPECT_EQ(b.BackColor(), c.back);
    EXPECT_EQ(b.ForeColor(), c.fore);
    EXPECT_EQ(b.Caption(), c.caption);
    EXPECT_EQ(site.image().presentCount(), before + 1);  // loading draws once
    EXPECT_EQ(site.image().pixel(99, 0), site.image().translateColor(c.back));
  }
}

TEST(LinkLabelStore, NewInstanceIsBlueOnWhiteWithNoCaption) {
  LinkLabel link("link");
  link.setPlace({0, 0, 1500, 180});
  sim::SimUserControlSite site(link);
  site.attach();
  link.setCaption("old");
  const int before = site.image().presentCount();
  link.InitProperties();
  EXPECT_EQ(link.Caption(), "");
  EXPECT_EQ(link.BackColor(), White);
  EXPECT_EQ(link.ForeColor(), Blue);
  EXPECT_EQ(link.font(), (forms::Font{"宋体", 9, false, false}));
  EXPECT_EQ(site.image().presentCount(), before);  // nothing drawn
}

TEST_F(LinkLabelTest, SurfaceEventsReachTheHostUnchanged) {
  Words got;
  auto pos = [](int b, int s, float x, float y) {
    return std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(x) + " " + std::to_string(y);
  };
  link.onClick = [&] { got.push_back("click"); };
  link.onDblClick = [&] { got.push_back("dblclick"); };
  link.onKeyDown = [&](int k, int s) { got.push_back("keydown " + std::to_string(k) + " " + std::to_string(s)); };
  link.onKeyPress = [&](int a) { got.push_back("keypress " + std::to_string(a)); };
  link.onKeyUp = [&](int k, int s) { got.push_back("keyup " + std::to_string(k) + " " + std::to_string(s)); };
  link.onMouseDown = [&](int b, int s, float x, float y) { got.push_back("down " + pos(b, s, x, y)); };
  link.onMouseUp = [&](int b, int s, float x, float y) { got.push_back("up " + pos(b, s, x, y)); };
  const int before = Draws();

  link.mouseDown(2, 1, 3.5f, 4.25f);
  link.mouseUp(2, 1, 3.5f, 4.25f);
  link.click();
  link.dblClick();
  link.keyDown(13, 0);
  link.keyPress(13);
  link.keyUp(13, 0);
  link.keyDown(65, 3);
  link.keyPress(97);
  link.keyUp(65, 3);
  EXPECT_EQ(got, (Words{"down " + pos(2, 1, 3.5f, 4.25f), "up " + pos(2, 1, 3.5f, 4.25f), "click", "dblclick",
                        "keydown 13 0", "keypress 13", "keyup 13 0", "keydown 65 3", "keypress 97", "keyup 65 3"}));
  EXPECT_EQ(Draws(), before);  // passing events on draws nothing
  EXPECT_FALSE(link.Hovering());
}

}  // namespace
}  // namespace quorvane::controls
