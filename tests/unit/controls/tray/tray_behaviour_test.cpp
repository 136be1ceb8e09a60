// The tray control's properties, registration rules, events and surface.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controls/FlySysTray.h"
#include "controls/notify_icon_record.h"
#include "controls/tray/recording_site.h"
#include "platform/sim/sim_notify_icon.h"

namespace quorvane::controls {
namespace {

// The shell's requests as short words: "add", "modify", "delete".
std::vector<std::string> Messages(const sim::SimNotifyIcon& shell) {
  std::vector<std::string> out;
  for (const auto& r : shell.requests)
    out.push_back(r.message == platform::NIM_ADD_      ? "add"
                  : r.message == platform::NIM_MODIFY_ ? "modify"
                  : r.message == platform::NIM_DELETE_ ? "delete"
                                                       : "?");
  return out;
}

class TrayTest : public ::testing::Test {
 protected:
  TrayTest() {
    tray = std::make_unique<FlySysTray>("FlySysTray", shell);
    tray->siteAttached(site);
    tray->onPropertyChanged = [this](const std::string& p) { changed.push_back(p); };
  }
  NotifyIconFields Last() const { return ReadNotifyIconRecord(shell.requests.back().record); }

  sim::SimNotifyIcon shell;
  testing::RecordingSite site;
  std::unique_ptr<FlySysTray> tray;
  std::vector<std::string> changed;
};

struct InTrayCase {
  const char* name;
  bool runMode;
  std::vector<bool> writes;
  std::vector<std::string> requests;
  bool shownAfter;
};

TEST_F(TrayTest, InTrayRegistersOnlyOnRealChangesAndOnlyInRunMode) {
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
    shell.requests.clear();
    site.runMode = c.runMode;
    tray = std::make_unique<FlySysTray>("FlySysTray", shell);
    tray->siteAttached(site);
    for (bool w : c.writes) tray->setInTray(w);
    EXPECT_EQ(Messages(shell), c.requests);
    EXPECT_EQ(tray->InTray(), c.writes.back());
    EXPECT_EQ(tray->IconShown(), c.shownAfter);
    tray->setInTray(false);
  }
}

TEST_F(TrayTest, RefusedRegistrationStillCountsAsShown) {
  shell.accept = false;
  tray->setInTray(true);
  EXPECT_TRUE(tray->IconShown());
  tray->setTrayTip("later");
  EXPECT_EQ(Messages(shell), (std::vector<std::string>{"add", "modify"}));
}

TEST_F(TrayTest, ChangesWhileHiddenAreStoredAndCarriedByTheNextRegistration) {
  tray->setTrayTip("stored tip");
  tray->setTrayIcon({0x77, Picture::TypeIcon});
  EXPECT_TRUE(shell.requests.empty());
  tray->setInTray(true);
  ASSERT_EQ(Messages(shell), std::vector<std::string>{"add"});
  const auto add = Last();
  EXPECT_EQ(add.tip, "stored tip");
  EXPECT_EQ(add.icon, 0x77u);
  EXPECT_EQ(add.flags, NIF_MESSAGE_ | NIF_ICON_ | NIF_TIP_);
  EXPECT_EQ(add.callbackMessage, 0x200u);
  EXPECT_EQ(add.window, 0x1234u);
}

TEST_F(TrayTest, IconAcceptsIconPicturesOnly) {
  const Picture icon{0x10, Picture::TypeIcon};
  tray->setInTray(true);
  tray->setTrayIcon(icon);
  shell.requests.clear();
  changed.clear();
  for (const Picture& refused : {Picture{0x20, Picture::TypeBitmap}, Picture{}, Picture{0x30, 4}}) {
    tray->setTrayIcon(refused);
    EXPECT_EQ(tray->TrayIcon(), icon);
    EXPECT_EQ(tray->OwnPicture(), icon);
  }
  EXPECT_TRUE(shell.requests.empty());
  EXPECT_TRUE(changed.empty());
}

TEST_F(TrayTest, BalloonBeforeTheIconIsShownChangesNothing) {
  tray->setTrayTip("tip");
  changed.clear();
  tray->ShowTipMessage(1, "提示", "text");
  // Sent anyway; the shell refuses a balloon for an icon it does not know.
  ASSERT_EQ(Messages(shell), std::vector<std::string>{"modify"});
  EXPECT_EQ(Last().flags, NIF_INFO_);
  EXPECT_FALSE(tray->InTray());
  EXPECT_FALSE(tray->IconShown());
  EXPECT_EQ(tray->TrayTip(), "tip");
  EXPECT_TRUE(changed.empty());
}

TEST_F(TrayTest, DestroyingRemovesAShownIconFromItsWindow) {
  tray->setInTray(true);
  // The host may take its window away first; the shell still knows the icon
  // by the window it was registered with.
  tray->siteDetached();
  tray.reset();
  ASSERT_EQ(Messages(shell), (std::vector<std::string>{"add", "delete"}));
  EXPECT_EQ(Last().window, 0x1234u);
}

TEST_F(TrayTest, DestroyingWithoutAnIconSendsNothing) {
  site.runMode = false;
  tray->setInTray(true);
  tray.reset();
  EXPECT_TRUE(shell.requests.empty());
}

struct RestartCase {
  const char* name;
  bool runMode;
  bool inTray;
  std::vector<std::string> requests;
};

TEST_F(TrayTest, TaskbarRestartBringsTheIconBackOnlyWhileInTray) {
  const RestartCase cases[] = {
      {"shown icon is added again", true, true, {"add", "modify", "add"}},
      {"no icon wanted", true, false, {}},
      {"design mode keeps out of the tray", false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shell.requests.clear();
    site.runMode = c.runMode;
    tray = std::make_unique<FlySysTray>("FlySysTray", shell);
    tray->siteAttached(site);
    tray->setTrayTip("first");
    tray->setInTray(c.inTray);
    if (c.inTray && c.runMode) tray->setTrayTip("current");
    tray->taskbarCreated();
    EXPECT_EQ(Messages(shell), c.requests);
    if (c.requests.size() == 3) {
      const auto again = Last();
      EXPECT_EQ(again.tip, "current");
      EXPECT_EQ(again.flags, NIF_MESSAGE_ | NIF_TIP_);
      EXPECT_EQ(again.callbackMessage, 0x200u);
    }
    tray->setInTray(false);
  }
}

struct DecodeCase {
  float x;
  const char* raised;
};

TEST_F(TrayTest, CallbackXCoordinateBecomesTheIconEvent) {
  std::vector<std::string> events;
  tray->onMouseMove = [&] { events.push_back("move"); };
  tray->onMouseDown = [&](int b) { events.push_back("down " + std::to_string(b)); };
  tray->onMouseUp = [&](int b) { events.push_back("up " + std::to_string(b)); };
  tray->onMouseDblClick = [&](int b) { events.push_back("dbl " + std::to_string(b)); };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const DecodeCase cases[] = {
      {512, "move"},   {513, "down 1"}, {514, "up 1"}, {515, "dbl 1"}, {516, "down 2"}, {517, "up 2"},
      {518, "dbl 2"},  {519, ""},  // middle button down
      {520, ""},       {511, ""},  // just below the notifications
      {5, ""},         {31, ""},  // ordinary moves over the surface
      {0, ""},         {-513, ""}, {512.5f, ""}, {1e30f, ""}, {nan, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    events.clear();
    tray->mouseMove(0, 0, c.x, 0);
    EXPECT_EQ(events, std::string(c.raised).empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.raised});
  }
}

TEST_F(TrayTest, PropertiesLoadInOrderAndRegisterWithWhatIsKnownSoFar) {
  forms::PropertyBag bag;
  bag.writeAlways("InTray", true);
  bag.writeAlways("TrayIcon", std::int64_t{0x55});
  bag.writeAlways("TrayTip", std::string("tip"));
  tray->ReadProperties(bag);
  EXPECT_EQ(changed, (std::vector<std::string>{"InTray", "TrayIcon", "TrayTip"}));
  ASSERT_EQ(Messages(shell), (std::vector<std::string>{"add", "modify", "modify"}));
  const auto add = ReadNotifyIconRecord(shell.requests[0].record);
  EXPECT_EQ(add.flags, NIF_MESSAGE_);  // neither icon nor tip known yet
  EXPECT_EQ(ReadNotifyIconRecord(shell.requests[1].record).icon, 0x55u);
  EXPECT_EQ(Last().tip, "tip");
}

TEST_F(TrayTest, PropertiesAreAllStoredAndComeBack) {
  tray->setTrayIcon({0x66, Picture::TypeIcon});
  tray->setTrayTip("");
  forms::PropertyBag bag;
  tray->WriteProperties(bag);
  EXPECT_EQ(bag.size(), 3u);  // defaults included

  sim::SimNotifyIcon otherShell;
  otherShell.icon = 0x99;
  FlySysTray copy("FlySysTray", otherShell);
  copy.ReadProperties(bag);
  EXPECT_FALSE(copy.InTray());
  EXPECT_EQ(copy.TrayIcon(), (Picture{0x66, Picture::TypeIcon}));
  EXPECT_EQ(copy.TrayTip(), "");
}

TEST_F(TrayTest, MissingStoredValuesFallBackToOwnPictureAndCreditText) {
  sim::SimNotifyIcon withIcon;
  withIcon.icon = 0x99;
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "new instance" : "empty store");
    FlySysTray t("FlySysTray", withIcon);
    if (fresh)
      t.InitProperties();
    else
      t.ReadProperties(forms::PropertyBag{});
    EXPECT_FALSE(t.InTray());
    EXPECT_EQ(t.TrayIcon(), (Picture{0x99, Picture::TypeIcon}));
    EXPECT_EQ(t.TrayTip(), FlySysTray::CreditText);
  }
  sim::SimNotifyIcon noIcon;
  FlySysTray t("FlySysTray", noIcon);
  t.InitProperties();
  EXPECT_EQ(t.TrayIcon(), Picture{});
}

TEST_F(TrayTest, SurfaceShowsARaisedFrameAndASunkenInset) {
  site.surf.w = 32;
  site.surf.h = 32;
  tray->paint();
  EXPECT_EQ(site.surf.ops, (std::vector<std::string>{"edge 0,0,32,32 00000001 0000100F",
                                                     "edge 4,8,28,24 00000002 0000000F", "present"}));
}

TEST_F(TrayTest, ResizeSnapsBackTo480Twips) {
  site.reportTo = tray.get();
  site.surf.w = 100;
  site.surf.h = 20;
  tray->resized();
  EXPECT_EQ(site.sizeRequests, (std::vector<std::pair<int, int>>{{480, 480}}));
  site.sizeRequests.clear();
  tray->resized();  // already 32 x 32 pixels at 15 twips each
  EXPECT_TRUE(site.sizeRequests.empty());
}

}  // namespace
}  // namespace quorvane::controls
