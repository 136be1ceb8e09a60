// The title band that alternates with a web page, and the update link.
#include "settings/ini_file.h"
#include "shell/main_window.h"
#include "shell/start_stamp.h"
#include "shell/web_addresses.h"
#include "text/trim.h"

namespace quorvane::shell {

namespace {

constexpr int ParkedTop = 2000;  // below the band, out of sight
constexpr int QuickRestartMinutes = 150;

}  // namespace

void MainWindow::BannerSetUp() {
  sys.browser.stop();
  sys.browser.setTop(ParkedTop);
  bannerTicks_ = 31;

  const platform::LocalTime now = sys.shell.localTime();
  const std::string stamp(text::TrimSpaces(ini::ReadIniValue(sys.profile, settingsPath_, "Main", StartStampKey)));
  const char* page = FreshStartPage;
  if (const auto last = ParseStamp(stamp)) {
    // A stamp in the future (clock turned back) counts as a quick restart too.
    if (StampMinutes(now) - *last < QuickRestartMinutes) page = QuickRestartPage;
  }
  sys.browser.navigate(page);
  ini::WriteIniValue(sys.profile, settingsPath_, "Main", StartStampKey, FormatStamp(now));
}

void MainWindow::BannerCycle() {
  if (!visible() || windowState() != forms::WindowState::Normal) return;
  std::int32_t& count = bannerTicks_;
  if (count <= 40) {
    ++count;
    return;
  }
  const int bandTop = 0;  // the band's own top, in its coordinates
  int top = 0;
  if (sys.browser.top(top) && top == bandTop - 40) {
    sys.browser.setTop(ParkedTop);
    return;
  }
  ++count;
  if (count < 60) return;
  count = 0;
  // Over the band, with the page's frame and scroll bars outside the visible part.
  sys.browser.move(-40, bandTop - 40, titleBand.place().width + 600, titleBand.place().height + 80);
}

void MainWindow::UpdateLinkClicked() { sys.shell.shellExecute(windowId(), UpdateLinkFile, UpdateLinkParameters); }

}  // namespace quorvane::shell
