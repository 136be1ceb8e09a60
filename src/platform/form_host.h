#pragma once

#include "platform/forms/form.h"

namespace quorvane::platform {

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
};

}  // namespace quorvane::platform
