#pragma once
#include "platform/forms/control.h"
#include "ui_text/language.h"

namespace quorvane::forms {
class Form;
}

namespace quorvane::targets {

class TargetList;

// What the target picker needs of the window that opens it: the targets a
// choice goes to, the window it opens beside (and leaves out of its list),
// the language it speaks, and a way to be closed.
class PickerHost {
 public:
  virtual TargetList& targetList() = 0;
  virtual const forms::Form& pickerOwner() const = 0;
  // The interface language the picker shows its texts in.
  virtual ui_text::Language language() const = 0;
  // The font the picker shows them in, fitted to its captions as they are now.
  virtual forms::Font pickerFont(const forms::Form& picker) const = 0;
  // Destroys the picker; safe to call from the picker's own handlers.
  virtual void closePicker() = 0;

 protected:
  ~PickerHost() = default;
};

}  // namespace quorvane::targets
