#pragma once
#include <string>
#include <vector>

#include "platform/web_browser.h"

namespace quorvane::sim {

// A browser that may or may not exist (available = false: every call fails).
class SimBrowser : public platform::WebBrowser {
 public:
  bool stop() override { return available; }
  bool navigate(const std::string& address) override {
    if (!available) return false;
    navigations.push_back(address);
    return true;
  }
  bool top(int& twips) override {
    if (!available) return false;
    twips = placedTop;
    return true;
  }
  bool setTop(int twips) override {
    if (!available) return false;
    placedTop = twips;
    return true;
  }
  bool move(int l, int t, int w, int h) override {
    if (!available) return false;
    placedLeft = l;
    placedTop = t;
    placedWidth = w;
    placedHeight = h;
    return true;
  }
  bool setVisible(bool on) override {
    if (!available) return false;
    visible = on;
    return true;
  }

  bool available = true;
  bool visible = true;
  std::vector<std::string> navigations;
  // Where move() and setTop() last put the control.
  int placedLeft = 0, placedTop = 0, placedWidth = 0, placedHeight = 0;
};

}  // namespace quorvane::sim
