// The title band that alternates with a web page, and the update link.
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
  // The stamp came with the settings; this start's own is saved with them.
  const std::string stamp(text::TrimSpaces(settingsKeeping_.launchStamp));
  bool quickRestart = false;
  if (const auto last = ParseStamp(stamp)) {
    // A stamp in the future (clock turned back) counts as a quick restart too.
    quickRestart = StampMinutes(now) - *last < QuickRestartMinutes;
  }
  quickRestartPage_ = quickRestart;
  ShowBannerPage();
  settingsKeeping_.launchStamp = FormatStamp(now);
}

void MainWindow::ShowBannerPage() {
  // Before the start chose a page there is nothing to show again.
  if (!quickRestartPage_) return;
  // The fresh page when the program was last started 150 minutes ago or more (or never).
  sys.browser.navigate(
      std::string(uiText(*quickRestartPage_ ? ui_text::Text::QuickRestartPage : ui_text::Text::FreshStartPage)));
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
