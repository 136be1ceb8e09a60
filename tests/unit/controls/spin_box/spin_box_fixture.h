#pragma once
// A spin control on the simulated desktop, with every event it raises
// written to a log, for the spin-control tests.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/spin_box.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_surface.h"
#include "shell/main_window.h"

namespace quorvane::controls::testing {

// The bag the main window stores for its delay control.
inline forms::PropertyBag MainWindowBag() { return shell::MainWindow::delaySpinDesign(); }

inline const forms::Font& SongTi9() {
  static const forms::Font f{"宋体", 9, false, false};
  return f;
}

class SpinTest : public ::testing::Test {
 protected:
  // The main window's control: 840 x 270 twips, loaded from its bag, then
  // attached and sized by the host.
  void PlaceMainWindowControl() {
    Place({1440, 195, 840, 270}, [](SpinBox& control) { control.ReadProperties(MainWindowBag()); });
  }

  // A control of the given place, prepared by `prepare` before the host
  // attaches it (as a form loads its controls before creating windows).
  template <typename Prepare>
  void Place(forms::Twips place, Prepare prepare) {
    spin.setPlace(place);
    spin.Control::setFont(SongTi9());
    prepare(spin);
    site = std::make_unique<sim::SimUserControlSite>(spin, &clock);
    site->attach();
    Record();
  }

  void Record() {
    spin.onChange = [this] {
      std::ostringstream s;
      s << "Change(" << spin.Value() << ")";
      log.push_back(s.str());
    };
    spin.onScroll = [this](int t) { log.push_back("Scroll(" + std::to_string(t) + ")"); };
    spin.onClick = [this] { log.push_back("Click"); };
    spin.onDblClick = [this] { log.push_back("DblClick"); };
    spin.onKeyDown = [this](int k, int s) {
      log.push_back("KeyDown(" + std::to_string(k) + "," + std::to_string(s) + ")");
    };
    spin.onKeyPress = [this](int k) { log.push_back("KeyPress(" + std::to_string(k) + ")"); };
    spin.onKeyUp = [this](int k, int s) {
      log.push_back("KeyUp(" + std::to_string(k) + "," + std::to_string(s) + ")");
    };
    spin.onMouseDown = [this](int b, int, float, float) { log.push_back("MouseDown(" + std::to_string(b) + ")"); };
    spin.onMouseMove = [this](int b, int, float, float) { moves.push_back(b); };
    spin.onMouseUp = [this](int b, int, float, float) { log.push_back("MouseUp(" + std::to_string(b) + ")"); };
  }

  std::vector<std::string> Take() { return std::exchange(log, {}); }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }

  sim::SimSurface& image() { return site->image(); }
  platform::ColorRef sys(std::uint32_t ole) { return image().translateColor(ole); }

  sim::SimClock clock;
  SpinBox spin{"svWaitTime"};
  std::unique_ptr<sim::SimUserControlSite> site;
  std::vector<std::string> log;
  std::vector<int> moves;
};

using Strings = std::vector<std::string>;

}  // namespace quorvane::controls::testing
