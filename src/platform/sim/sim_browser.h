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
    twips = top_;
    return true;
  }
  bool setTop(int twips) override {
    if (!available) return false;
    top_ = twips;
    return true;
  }
  bool move(int l, int t, int w, int h) override {
    if (!available) return false;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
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
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace quorvane::sim
