#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/user_control.h"
#include "platform/surface.h"

namespace quorvane::sim {

// The simulated desktop's system colours (COLOR_* index -> 0x00BBGGRR): a
// fixed scheme so tests can name the shades a control must show.
platform::ColorRef SimSystemColor(int index);

// An in-memory image standing in for a custom control's surface. Every
// pixel can be read back; nothing depends on fonts or the screen.
//
// Text: glyphs are drawn as boxes with fixed metrics. The line height is the
// point size at 96 dpi (size x 4 / 3, rounded; 9 pt gives 12 px); an ASCII
// character is half that wide (rounded up), any other character a full line
// height. Each glyph is a filled box leaving a one-pixel gap at its right and
// at the top and bottom of the line; an underline is the line's last row.
//
// Edges (DrawEdge): one line of pixels per edge bit, the outer edge on the
// rectangle's boundary, the inner one a pixel inside; a lone inner edge lies
// on the boundary (as on Windows, so edge 4 is one pixel wide). The top and
// left lines are drawn first, then the bottom and right ones over the
// corners. Shades (COLOR_* of the scheme below):
//   raised outer  top/left 3DLIGHT      bottom/right 3DDKSHADOW
//   sunken outer  top/left BTNSHADOW    bottom/right BTNHIGHLIGHT
//   raised inner  top/left BTNHIGHLIGHT bottom/right BTNSHADOW
//   sunken inner  top/left 3DDKSHADOW   bottom/right 3DLIGHT
// A layer with both its raised and sunken bit set draws nothing. BF_SOFT is
// ignored; BF_MIDDLE fills the inside with BTNFACE.
class SimSurface final : public platform::Surface {
 public:
  // What a pixel holds before anything is drawn on it (not a screen colour).
  static constexpr platform::ColorRef Unpainted = 0xFF000000;

  SimSurface(int width, int height);

  // New size; what was drawn is kept where it still fits.
  void resize(int width, int height);
  // Unpainted outside the image.
  platform::ColorRef pixel(int x, int y) const;

  struct TextRun {
    int x;
    int y;
    std::string text;
    forms::Font font;
    bool underline;
    platform::ColorRef color;
  };
  // Texts drawn since the last clear().
  const std::vector<TextRun>& texts() const { return texts_; }
  int presentCount() const { return presentCount_; }

  static int LineHeight(const forms::Font& font);

  int width() const override { return width_; }
  int height() const override { return height_; }
  platform::ColorRef translateColor(std::uint32_t oleColor) const override;
  void clear(platform::ColorRef background) override;
  void fillRect(const platform::PixelRect& r, platform::ColorRef color) override;
  void drawEdge(const platform::PixelRect& r, unsigned edge, unsigned flags) override;
  void setPixel(int x, int y, platform::ColorRef color) override;
  void drawText(int x, int y, const std::string& text, const forms::Font& font, bool underline,
                platform::ColorRef color) override;
  int textWidth(const std::string& text, const forms::Font& font) const override;
  int textHeight(const std::string& text, const forms::Font& font) const override;
  void present() override { ++presentCount_; }

 private:
  int width_;
  int height_;
  std::vector<platform::ColorRef> pixels_;
  std::vector<TextRun> texts_;
  int presentCount_ = 0;
};

// What the simulated form host gives a custom control: an image for its
// surface at 15 twips per pixel, and flags tests can read and set. It is
// also the control's peer when the control has none, so a control destroyed
// before its form is taken down is never called again.
class SimUserControlSite final : public platform::UserControlSite, private forms::ControlPeer {
 public:
  static constexpr int TwipsPerPixel = 15;

  // The image starts at the control's place (twips) in pixels.
  SimUserControlSite(forms::UserControl& control, forms::TimerHost* timers = nullptr, std::uintptr_t windowId = 0);
  ~SimUserControlSite() override;
  SimUserControlSite(const SimUserControlSite&) = delete;
  SimUserControlSite& operator=(const SimUserControlSite&) = delete;

  // What a host does with a newly placed control: attach, then size it once.
  void attach();
  void detach();

  SimSurface& image() { return surface_; }
  const SimSurface& image() const { return surface_; }

  // Run mode (true) or design mode (false).
  bool runMode = true;
  bool captured = false;
  platform::CursorKind cursor = platform::CursorKind::Default;
  int pumpCount = 0;
  // Runs at every pumpMessages(): what the message queue would deliver then.
  std::function<void()> onPump;
  std::vector<forms::Control*> children;
  std::map<const forms::Control*, platform::CursorKind> childCursors;

  platform::Surface& surface() override { return surface_; }
  bool userMode() const override { return runMode; }
  void setCapture() override { captured = true; }
  void releaseCapture() override { captured = false; }
  void setCursor(platform::CursorKind c) override { cursor = c; }
  // Resizes the image and reports resized() when the size really changes.
  void setSizeTwips(int width, int height) override;
  int twipsPerPixelX() const override { return TwipsPerPixel; }
  int twipsPerPixelY() const override { return TwipsPerPixel; }
  void pumpMessages() override;
  std::uintptr_t windowId() const override { return windowId_; }
  void addChild(forms::Control& child) override;
  void removeChild(forms::Control& child) override;
  void setChildCursor(forms::Control& child, platform::CursorKind c) override { childCursors[&child] = c; }
  forms::TimerHost* timers() override { return timers_; }

 private:
  void detached(const forms::Control&) override;

  forms::UserControl* control_;
  forms::TimerHost* timers_;
  std::uintptr_t windowId_;
  SimSurface surface_;
  bool attached_ = false;
};

}  // namespace quorvane::sim
