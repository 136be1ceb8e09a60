// The hyperlink label: hover tracking, drawing, resize rule, storage and the
// events it passes through to its host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/iHyperLink.h"
#include "controls/tray/recording_site.h"

namespace quorvane::controls {
namespace {

class HyperlinkTest : public ::testing::Test {
 protected:
  HyperlinkTest() {
    site.surf.w = 151;  // 2265 twips
    site.surf.h = 12;
    link.setPlace({180, 5550, 2265, 180});
    link.siteAttached(site);
    link.onMouseMove = [this](int b, int s, float x, float y) {
      events.push_back("move " + std::to_string(b) + " " + std::to_string(s) + " " + Num(x) + " " + Num(y));
    };
    link.onMouseOut = [this] { events.push_back("out"); };
    link.onPropertyChanged = [this](const std::string& p) { changed.push_back(p); };
    link.setCaption("检查更新");
    Reset();
  }
  void Reset() {
    site.surf.ops.clear();
    events.clear();
    changed.clear();
  }
  static std::string Num(float v) { return std::to_string(static_cast<int>(v)); }
  int Redraws() const { return site.surf.count("clear"); }

  testing::RecordingSite site;
  iHyperLink link{"WebLink"};
  std::vector<std::string> events;
  std::vector<std::string> changed;
};

TEST_F(HyperlinkTest, HoverUnderlinesOnceAndLeavingRestoresOnce) {
  link.mouseMove(0, 0, 10, 5);
  EXPECT_TRUE(link.Hovering());
  EXPECT_TRUE(site.captured);
  EXPECT_EQ(site.cursors.back(), platform::CursorKind::Hand);
  EXPECT_EQ(site.surf.ops, (std::vector<std::string>{"clear 00FFFFFF",
                                                     "text 0,0 '检查更新' 宋体 9 underline 00FF0000", "present"}));

  // Moving within the label: an event and the hand cursor each time, no redraw.
  site.surf.ops.clear();
  link.mouseMove(1, 2, 20, 6);
  link.mouseMove(0, 0, 30, 7);
  EXPECT_EQ(Redraws(), 0);
  EXPECT_EQ(site.cursors.size(), 3u);
  EXPECT_EQ(events, (std::vector<std::string>{"move 0 0 10 5", "move 1 2 20 6", "move 0 0 30 7"}));

  events.clear();
  link.mouseMove(0, 0, 160, 7);
  EXPECT_FALSE(link.Hovering());
  EXPECT_FALSE(site.captured);
  EXPECT_EQ(events, std::vector<std::string>{"out"});
  EXPECT_EQ(site.surf.ops, (std::vector<std::string>{"clear 00FFFFFF", "text 0,0 '检查更新' 宋体 9 plain 00FF0000",
                                                     "present"}));
  EXPECT_EQ(site.cursors.size(), 3u);  // the cursor outside is the host's business

  // A stray move outside (e.g. while another window held the capture) is not a second leave.
  site.surf.ops.clear();
  link.mouseMove(0, 0, -5, 7);
  EXPECT_EQ(events, std::vector<std::string>{"out"});
  EXPECT_EQ(Redraws(), 0);
}

struct EdgeCase {
  float x, y;
  bool inside;
};

TEST_F(HyperlinkTest, RightAndBottomEdgesCountAsInside) {
  const EdgeCase cases[] = {
      {0, 0, true},        {151, 12, true},      {151, 0, true},       {0, 12, true},      {75, 6, true},
      {151.5f, 6, false},  {75, 12.5f, false},   {-0.5f, 6, false},    {75, -1, false},    {152, 13, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    link.mouseMove(0, 0, -100, -100);  // start outside
    Reset();
    link.mouseMove(0, 0, c.x, c.y);
    EXPECT_EQ(link.Hovering(), c.inside);
    EXPECT_EQ(site.captured, c.inside);
    EXPECT_EQ(Redraws(), c.inside ? 1 : 0);
  }
}

TEST_F(HyperlinkTest, ColourChangesWhileHoveringKeepTheUnderline) {
  link.mouseMove(0, 0, 10, 5);
  Reset();
  link.setForeColor(0x000000FF);
  EXPECT_EQ(site.surf.ops, (std::vector<std::string>{"clear 00FFFFFF",
                                                     "text 0,0 '检查更新' 宋体 9 underline 000000FF", "present"}));
  Reset();
  link.setBackColor(0x8000000F);
  EXPECT_EQ(site.surf.ops, (std::vector<std::string>{"clear 00A0000F",
                                                     "text 0,0 '检查更新' 宋体 9 underline 000000FF", "present"}));
  EXPECT_EQ(link.BackColor(), 0x8000000Fu);
  EXPECT_EQ(link.backColor(), 0x8000000Fu);  // kept as the surface's colour
}

TEST_F(HyperlinkTest, EachSetterRedrawsAndTellsTheHost) {
  link.setCaption("x");
  link.setForeColor(1);
  link.setBackColor(2);
  EXPECT_EQ(changed, (std::vector<std::string>{"Caption", "ForeColor", "BackColor"}));
  EXPECT_EQ(Redraws(), 3);
}

TEST_F(HyperlinkTest, EmptyCaptionStillClearsTheSurface) {
  link.setCaption("");
  EXPECT_EQ(site.surf.ops, (std::vector<std::string>{"clear 00FFFFFF", "present"}));
}

TEST_F(HyperlinkTest, ResizeFitsTheHeightToTheTextAndKeepsTheWidth) {
  site.surf.lineHeight = 14;
  link.setCaption("a much longer caption than the label was made for");
  EXPECT_TRUE(site.sizeRequests.empty());  // a caption alone never resizes

  site.reportTo = &link;  // the host answers a size request with a resize
  link.resized();
  ASSERT_EQ(site.sizeRequests.size(), 1u);
  EXPECT_EQ(site.sizeRequests[0], std::make_pair(2265, 14 * 15));
  EXPECT_GE(Redraws(), 1);

  site.sizeRequests.clear();
  site.tppY = 12;  // larger fonts setting
  link.resized();
  ASSERT_EQ(site.sizeRequests.size(), 1u);
  EXPECT_EQ(site.sizeRequests[0], std::make_pair(2265, 14 * 12));
}

struct StoreCase {
  const char* name;
  std::uint32_t back, fore;
  std::string caption;
  std::vector<const char*> stored;
};

TEST(HyperlinkStore, ValuesEqualToTheirDefaultsAreLeftOutAndComeBack) {
  const StoreCase cases[] = {
      {"button face and text: nothing stored", 0x8000000F, 0x80000012, "", {}},
      {"white on blue", 0x00FFFFFF, 0x00FF0000, "检查更新", {"BackColor", "ForeColor", "Caption"}},
      {"only the background is the default", 0x8000000F, 0x00FF0000, "", {"ForeColor"}},
      {"black is stored, it is not the default", 0x00000000, 0x80000012, "x", {"BackColor", "Caption"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    iHyperLink a("a");
    a.setBackColor(c.back);
    a.setForeColor(c.fore);
    a.setCaption(c.caption);
    forms::PropertyBag bag;
    a.WriteProperties(bag);
    EXPECT_EQ(bag.size(), c.stored.size());
    for (const char* name : c.stored) EXPECT_TRUE(bag.contains(name)) << name;

    testing::RecordingSite site;
    iHyperLink b("b");
    b.siteAttached(site);
    b.ReadProperties(bag);
    EXPECT_EQ(b.BackColor(), c.back);
    EXPECT_EQ(b.ForeColor(), c.fore);
    EXPECT_EQ(b.Caption(), c.caption);
    EXPECT_EQ(site.surf.count("clear"), 1);  // loading draws once
  }
}

TEST(HyperlinkStore, NewInstanceIsBlueOnWhiteWithNoCaption) {
  testing::RecordingSite site;
  iHyperLink link("link");
  link.siteAttached(site);
  link.setCaption("old");
  site.surf.ops.clear();
  link.InitProperties();
  EXPECT_EQ(link.Caption(), "");
  EXPECT_EQ(link.BackColor(), 0x00FFFFFFu);
  EXPECT_EQ(link.ForeColor(), 0x00FF0000u);
  EXPECT_EQ(link.font(), (forms::Font{"宋体", 9, false, false}));
  EXPECT_TRUE(site.surf.ops.empty());
}

TEST_F(HyperlinkTest, SurfaceEventsReachTheHostUnchanged) {
  std::vector<std::string> got;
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
  EXPECT_EQ(got, (std::vector<std::string>{"down " + pos(2, 1, 3.5f, 4.25f), "up " + pos(2, 1, 3.5f, 4.25f), "click",
                                           "dblclick", "keydown 13 0", "keypress 13", "keyup 13 0", "keydown 65 3",
                                           "keypress 97", "keyup 65 3"}));
  EXPECT_EQ(Redraws(), 0);  // passing events on draws nothing
  EXPECT_FALSE(link.Hovering());
}

}  // namespace
}  // namespace quorvane::controls
