#pragma once
// A host for one custom control that writes down what the control asks of it:
// drawing as readable lines, capture, cursor and size requests.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/user_control.h"
#include "platform/surface.h"

namespace quorvane::testing {

class RecordingSurface : public platform::Surface {
 public:
  int w = 32;
  int h = 32;
  int lineHeight = 12;  // text height of any caption, pixels
  std::vector<std::string> ops;

  int width() const override { return w; }
  int height() const override { return h; }
  platform::ColorRef translateColor(std::uint32_t ole) const override {
    if ((ole & 0xFF000000u) == 0x80000000u) return 0x00A00000u | (ole & 0xFFu);  // stand-in system colours
    return ole & 0x00FFFFFFu;
  }
  void clear(platform::ColorRef c) override { ops.push_back("clear " + Hex(c)); }
  void fillRect(const platform::PixelRect& r, platform::ColorRef c) override {
    ops.push_back("fill " + Rect(r) + " " + Hex(c));
  }
  void drawEdge(const platform::PixelRect& r, unsigned edge, unsigned flags) override {
    ops.push_back("edge " + Rect(r) + " " + Hex(edge) + " " + Hex(flags));
  }
  void setPixel(int x, int y, platform::ColorRef c) override {
    ops.push_back("pixel " + std::to_string(x) + "," + std::to_string(y) + " " + Hex(c));
  }
  void drawText(int x, int y, const std::string& text, const forms::Font& font, bool underline,
                platform::ColorRef c) override {
    ops.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " '" + text + "' " + font.name + " " +
                  std::to_string(static_cast<int>(font.size)) + (font.bold ? " bold" : "") +
                  (underline ? " underline " : " plain ") + Hex(c));
  }
  int textWidth(const std::string& text, const forms::Font&) const override { return 6 * static_cast<int>(text.size()); }
  int textHeight(const std::string&, const forms::Font&) const override { return lineHeight; }
  void present() override { ops.push_back("present"); }

  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& op : ops) n += op.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  static std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
  }
  static std::string Rect(const platform::PixelRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  }
};

class RecordingSite : public platform::UserControlSite {
 public:
  RecordingSurface surf;
  bool runMode = true;
  std::uintptr_t id = 0x1234;
  int tppX = 15;
  int tppY = 15;
  bool captured = false;
  int captureCalls = 0;
  int releaseCalls = 0;
  std::vector<platform::CursorKind> cursors;
  std::vector<std::pair<int, int>> sizeRequests;
  // Like a real host: a size request resizes the surface and reports back.
  platform::UserControlEvents* reportTo = nullptr;

  platform::Surface& surface() override { return surf; }
  bool userMode() const override { return runMode; }
  void setCapture() override {
    captured = true;
    ++captureCalls;
  }
  void releaseCapture() override {
    captured = false;
    ++releaseCalls;
  }
  void setCursor(platform::CursorKind c) override { cursors.push_back(c); }
  void setSizeTwips(int width, int height) override {
    sizeRequests.emplace_back(width, height);
    surf.w = width / tppX;
    surf.h = height / tppY;
    if (reportTo) reportTo->resized();
  }
  int twipsPerPixelX() const override { return tppX; }
  int twipsPerPixelY() const override { return tppY; }
  void pumpMessages() override {}
  std::uintptr_t windowId() const override { return id; }
};

}  // namespace quorvane::testing
