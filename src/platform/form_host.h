#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace quorvane::platform {

// The characters a font family must hold to show a language's texts.
enum class FontScript { Latin, Chinese };

// A text as one of a form's controls shows it: its caption, or one item of
// its list. Access-key marks ("&") are written as in the caption.
struct Caption {
  const forms::Control* control = nullptr;
  std::string text;
};

// Creates and destroys the backend's windows for a form and its controls:
// attaches a peer to every control and a site to every custom control, sets
// the form's window id. A created form starts hidden.
class FormHost {
 public:
  virtual ~FormHost() = default;
  virtual void create(forms::Form& form) = 0;
  virtual void destroy(forms::Form& form) = 0;
  // Centres the form on the screen.
  virtual void center(forms::Form& form) = 0;
  // Restores the shown form's window if minimised and makes it the active
  // window in front, also when the program is not the one the user works with
  // (a click on its tray icon while a game has the foreground).
  virtual void bringToFront(forms::Form& form) = 0;

  // The font families the system has that hold the script's characters,
  // under the names the system gives them; none when it cannot tell.
  virtual std::vector<std::string> fontFamilies(FontScript /*script*/) { return {}; }
  // The fewest pixels any of the captions, drawn in `font` in its control,
  // leaves to spare at every scale the program's windows may be drawn at;
  // negative when one is cut. Nothing when the backend cannot measure. The
  // controls' places are read; the controls need no window yet.
  virtual std::optional<int> leastCaptionSpare(std::span<const Caption> /*captions*/, const forms::Font& /*font*/) {
    return std::nullopt;
  }
};

}  // namespace quorvane::platform
