// The tray control's properties, registration rules, events and surface.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "controls/tray_icon.h"
#include "controls/tray_icon/tray_rig.h"

namespace quorvane::controls {
namespace {

using platform::NIF_ICON_;
using platform::NIF_INFO_;
using platform::NIF_MESSAGE_;
using platform::NIF_TIP_;

using Rig = testing::TrayRig<>;
using Words = std::vector<std::string>;

struct InTrayCase {
  const char* name;
  bool runMode;
  std::vector<bool> writes;
  Words requests;
  bool shownAfter;
};

TEST(TrayControl, InTrayRegistersOnlyOnRealChangesAndOnlyInRunMode) {
  const InTrayCase cases[] = {
      {"true twice registers once", true, {true, true}, {"add"}, true},
      {"false twice removes once", true, {true, false, false}, {"add", "delete"}, false},
      {"false at rest sends nothing", true, {false}, {}, false},
      {"shown again after removal", true, {true, false, true}, {"add", "delete", "add"}, true},
      {"design mode registers nothing", false, {true}, {}, false},
      {"design mode sends no removal either", false, {true, false}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.runMode);
    for (bool w : c.writes) rig.tray.setInTray(w);
    EXPECT_EQ(rig.Messages(), c.requests);
    EXPECT_EQ(rig.tray.inTray(), c.writes.back());
    EXPECT_EQ(rig.tray.iconShown(), c.shownAfter);
  }
}

TEST(TrayControl, EachPropertyChangeIsReportedToTheHost) {
  Rig rig;
  Words changed;
  rig.tray.onPropertyChanged = [&](const std::string& p) { changed.push_back(p); };
  rig.tray.setInTray(true);
  rig.tray.setInTray(true);  // no change, no notice
  rig.tray.setTip("t");
  rig.tray.setTrayIcon({1, Picture::TypeIcon});
  rig.tray.setTrayIcon({2, Picture::TypeBitmap});  // refused, no notice
  rig.tray.showBalloon(1, "a", "b");               // not a property
  EXPECT_EQ(changed, (Words{"InTray", "TrayTip", "TrayIcon"}));
}

TEST(TrayControl, RefusedRegistrationStillCountsAsShown) {
  Rig rig;
  rig.shell.accept = false;
  rig.tray.setInTray(true);
  EXPECT_TRUE(rig.tray.iconShown());
  rig.tray.setTip("later");
  EXPECT_EQ(rig.Messages(), (Words{"add", "modify"}));
}

TEST(TrayControl, ChangesWhileHiddenAreStoredAndCarriedByTheNextRegistration) {
  Rig rig;
  rig.tray.setTip("stored tip");
  rig.tray.setTrayIcon({0x77, Picture::TypeIcon});
  EXPECT_TRUE(rig.shell.requests.empty());
  rig.tray.setInTray(true);
  ASSERT_EQ(rig.Messages(), Words{"add"});
  const auto& add = rig.Last();
  EXPECT_EQ(add.tip, "stored tip");
  EXPECT_EQ(add.icon, 0x77u);
  EXPECT_EQ(add.flags, NIF_MESSAGE_ | NIF_ICON_ | NIF_TIP_);
  EXPECT_EQ(add.callbackMessage, 0x200u);
  EXPECT_EQ(add.window, testing::TrayWindow);
}

TEST(TrayControl, IconAcceptsIconPicturesOnly) {
  Rig rig;
  const Picture icon{0x10, Picture::TypeIcon};
  rig.tray.setInTray(true);
  rig.tray.setTrayIcon(icon);
  rig.shell.requests.clear();
  for (const Picture& refused : {Picture{0x20, Picture::TypeBitmap}, Picture{}, Picture{0x30, 4}}) {
    rig.tray.setTrayIcon(refused);
    EXPECT_EQ(rig.tray.icon(), icon);
    EXPECT_EQ(rig.tray.ownPicture(), icon);
  }
  EXPECT_TRUE(rig.shell.requests.empty());
}

TEST(TrayControl, BalloonBeforeTheIconIsShownChangesNothing) {
  Rig rig;
  rig.tray.setTip("tip");
  rig.shell.accept = false;  // the shell does not know the icon
  rig.tray.showBalloon(1, "提示", "text");
  // Sent anyway; nothing else happens.
  ASSERT_EQ(rig.Messages(), Words{"modify"});
  EXPECT_EQ(rig.Last().flags, NIF_INFO_);
  EXPECT_FALSE(rig.tray.inTray());
  EXPECT_FALSE(rig.tray.iconShown());
  EXPECT_EQ(rig.tray.tip(), "tip");
}

TEST(TrayControl, DestroyingRemovesAShownIconFromTheWindowItWasRegisteredWith) {
  sim::SimNotifyIcon shell;
  {
    TrayIcon tray("trayIcon", shell);
    sim::SimUserControlSite site(tray, nullptr, testing::TrayWindow);
    site.attach();
    tray.setInTray(true);
    // The host takes its window away first; the shell still knows the icon
    // by the window it was registered with.
    site.detach();
  }
  ASSERT_EQ(shell.requests.size(), 2u);
  EXPECT_EQ(shell.requests[1].message, platform::NIM_DELETE_);
  EXPECT_EQ(shell.requests[1].request.window, testing::TrayWindow);
}

TEST(TrayControl, DestroyingWithoutARegisteredIconSendsNothing) {
  sim::SimNotifyIcon shell;
  for (bool inTray : {false, true}) {
    TrayIcon tray("trayIcon", shell);
    sim::SimUserControlSite site(tray);
    site.runMode = false;  // design mode: InTray set, nothing registered
    site.attach();
    tray.setInTray(inTray);
  }
  EXPECT_TRUE(shell.requests.empty());
}

struct RestartCase {
  const char* name;
  bool runMode;
  bool inTray;
  Words requests;
};

TEST(TrayControl, TaskbarRestartBringsTheIconBackOnlyWhileInTray) {
  const RestartCase cases[] = {
      {"shown icon is added again", true, true, {"add", "modify", "add"}},
      {"no icon wanted", true, false, {}},
      {"design mode keeps out of the tray", false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.runMode);
    rig.tray.setTip("first");
    rig.tray.setInTray(c.inTray);
    if (rig.tray.iconShown()) rig.tray.setTip("current");
    rig.tray.taskbarCreated();
    EXPECT_EQ(rig.Messages(), c.requests);
    if (c.requests.size() == 3) {
      const auto& again = rig.Last();
      EXPECT_EQ(again.tip, "current");
      EXPECT_EQ(again.flags, NIF_MESSAGE_ | NIF_TIP_);
      EXPECT_EQ(again.callbackMessage, 0x200u);
      EXPECT_EQ(again.window, testing::TrayWindow);
    }
  }
}

struct DecodeCase {
  float x;
  const char* raised;
};

TEST(TrayControl, CallbackXCoordinateBecomesTheIconEvent) {
  Rig rig;
  Words events;
  rig.tray.onMouseMove = [&] { events.push_back("move"); };
  rig.tray.onMouseDown = [&](int b) { events.push_back("down " + std::to_string(b)); };
  rig.tray.onMouseUp = [&](int b) { events.push_back("up " + std::to_string(b)); };
  rig.tray.onMouseDblClick = [&](int b) { events.push_back("dbl " + std::to_string(b)); };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const DecodeCase cases[] = {
      {512, "move"}, {513, "down 1"}, {514, "up 1"}, {515, "dbl 1"}, {516, "down 2"},
      {517, "up 2"}, {518, "dbl 2"},  {519, ""},     {520, ""},  // middle button
      {511, ""},     {5, ""},         {31, ""},      {0, ""},    // ordinary moves over the surface
      {-513, ""},    {512.5f, ""},    {1e30f, ""},   {-1e30f, ""},   {nan, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    events.clear();
    rig.tray.mouseMove(0, 0, c.x, 0);
    EXPECT_EQ(events, *c.raised ? Words{c.raised} : Words{});
  }
}

TEST(TrayControl, StoredPropertiesLoadInOrderAndRegisterWithWhatIsKnownSoFar) {
  Rig rig;
  forms::PropertyBag bag;
  bag.writeAlways("InTray", true);
  bag.writeAlways("TrayIcon", std::int64_t{0x55});
  bag.writeAlways("TrayTip", std::string("tip"));
  rig.tray.ReadProperties(bag);
  ASSERT_EQ(rig.Messages(), (Words{"add", "modify", "modify"}));
  const auto& add = rig.shell.requests[0].request;
  EXPECT_EQ(add.flags, NIF_MESSAGE_);  // neither icon nor tip known yet
  EXPECT_EQ(rig.shell.requests[1].request.icon, 0x55u);
  EXPECT_EQ(rig.Last().tip, "tip");
}

TEST(TrayControl, AllPropertiesAreStoredAndComeBack) {
  Rig rig;
  rig.tray.setTrayIcon({0x66, Picture::TypeIcon});
  rig.tray.setTip("");
  forms::PropertyBag bag;
  rig.tray.WriteProperties(bag);
  EXPECT_EQ(bag.size(), 3u);  // values equal to their defaults too

  sim::SimNotifyIcon otherShell;
  otherShell.icon = 0x99;
  TrayIcon copy("trayIcon", otherShell);
  copy.ReadProperties(bag);
  EXPECT_FALSE(copy.inTray());
  EXPECT_EQ(copy.icon(), (Picture{0x66, Picture::TypeIcon}));
  EXPECT_EQ(copy.tip(), "");
}

TEST(TrayControl, MissingValuesFallBackToTheProgramIconAndTheCreditText) {
  sim::SimNotifyIcon withIcon;
  withIcon.icon = 0x99;
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "new instance" : "empty store");
    TrayIcon t("trayIcon", withIcon);
    if (fresh) t.InitProperties();
    else t.ReadProperties(forms::PropertyBag{});
    EXPECT_FALSE(t.inTray());
    EXPECT_EQ(t.icon(), (Picture{0x99, Picture::TypeIcon}));
    EXPECT_EQ(t.tip(), TrayIcon::CreditText);
  }
  sim::SimNotifyIcon noIcon;
  TrayIcon t("trayIcon", noIcon);
  t.InitProperties();
  EXPECT_EQ(t.icon(), Picture{});
}

TEST(TrayControl, KeepsItsSizeAt480Twips) {
  Rig rig;  // placed with no size: attaching sizes it
  EXPECT_EQ(rig.tray.place().width, 480);
  EXPECT_EQ(rig.tray.place().height, 480);
  rig.site->setSizeTwips(1500, 300);  // the host stretches it
  EXPECT_EQ(rig.tray.place().width, 480);
  EXPECT_EQ(rig.tray.place().height, 480);
  EXPECT_EQ(rig.site->image().width(), 32);
  EXPECT_EQ(rig.site->image().height(), 32);
}

// Records the edge calls: the soft-corner flag cannot be seen in pixels.
class EdgeLog : public platform::Surface {
 public:
  std::vector<std::string> edges;
  int presents = 0;
  int width() const override { return 32; }
  int height() const override { return 32; }
  platform::ColorRef translateColor(std::uint32_t c) const override { return c; }
  void clear(platform::ColorRef) override {}
  void fillRect(const platform::PixelRect&, platform::ColorRef) override {}
  void drawEdge(const platform::PixelRect& r, unsigned edge, unsigned flags) override {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d edge %X flags %X", r.left, r.top, r.right, r.bottom, edge, flags);
    edges.push_back(buf);
  }
  void setPixel(int, int, platform::ColorRef) override {}
  void drawText(int, int, const std::string&, const forms::Font&, bool, platform::ColorRef) override {}
  int textWidth(const std::string&, const forms::Font&) const override { return 0; }
  int textHeight(const std::string&, const forms::Font&) const override { return 0; }
  void present() override { ++presents; }
};

class EdgeSite : public platform::UserControlSite {
 public:
  EdgeLog log;
  platform::Surface& surface() override { return log; }
  bool userMode() const override { return true; }
  void setCapture() override {}
  void releaseCapture() override {}
  void setCursor(platform::CursorKind) override {}
  void setSizeTwips(int, int) override {}
  int twipsPerPixelX() const override { return 15; }
  int twipsPerPixelY() const override { return 15; }
  void pumpMessages() override {}
  std::uintptr_t windowId() const override { return 0; }
};

TEST(TrayControl, PaintsARaisedSoftFrameAndASunkenInset) {
  sim::SimNotifyIcon shell;
  TrayIcon tray("trayIcon", shell);
  EdgeSite site;
  tray.siteAttached(site);
  tray.paint();
  EXPECT_EQ(site.log.edges, (Words{"0,0,32,32 edge 1 flags 100F", "4,8,28,24 edge 2 flags F"}));
  EXPECT_EQ(site.log.presents, 1);

  // And on the simulated desktop's image: light over dark outside, dark over light inside.
  Rig rig;
  rig.tray.paint();
  const auto& img = rig.site->image();
  EXPECT_EQ(img.pixel(0, 0), sim::SimSystemColor(22));    // 3D light
  EXPECT_EQ(img.pixel(31, 31), sim::SimSystemColor(21));  // 3D dark shadow
  EXPECT_EQ(img.pixel(4, 8), sim::SimSystemColor(16));    // button shadow
  EXPECT_EQ(img.pixel(27, 23), sim::SimSystemColor(20));  // button highlight
  EXPECT_EQ(img.pixel(2, 2), sim::SimSurface::Unpainted);
}

}  // namespace
}  // namespace quorvane::controls
