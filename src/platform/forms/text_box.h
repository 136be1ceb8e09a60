#pragma once
#include <functional>

#include "platform/forms/control.h"

namespace quorvane::forms {

enum class Alignment { Left = 0, Right = 1, Center = 2 };

class TextBox : public Control {
 public:
  explicit TextBox(std::string name, int index = -1) : Control(ControlKind::TextBox, std::move(name), index) {}

  // Change is raised only when the text really changes: assigning the text the
  // box already holds raises nothing. Both backends rely on this rule.
  void setText(const std::string& text) override {
    if (text == Control::text()) return;
    storeText(text);
    if (onChange) onChange();
  }

  bool locked() const { return locked_; }  // read-only for typing
  void setLocked(bool on) {
    locked_ = on;
    if (peer()) peer()->valueChanged(*this);
  }
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a) {
    alignment_ = a;
    if (peer()) peer()->valueChanged(*this);
  }

  int selStart() const { return selStart_; }
  int selLength() const { return selLength_; }
  void setSelection(int start, int length) {
    selStart_ = start;
    selLength_ = length;
    if (peer()) peer()->valueChanged(*this);
  }

  std::function<void()> onChange;
  std::function<void(int keyCode, int shift)> onKeyDown;
  std::function<void(int keyAscii)> onKeyPress;
  std::function<void(int keyCode, int shift)> onKeyUp;
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;
  std::function<void(int button, int shift, float x, float y)> onMouseDown;
  std::function<void()> onClick;
  std::function<void()> onDblClick;

  // What the backend reports of the user.
  void userEditedText(const std::string& text) { setText(text); }  // typing; same Change rule
  // Where the user put the caret or selection; stored without a peer call, so
  // the backend's own field is not told what it just reported.
  void userSelected(int start, int length) {
    selStart_ = start;
    selLength_ = length;
  }
  void userKeyDown(int keyCode, int shift) {
    if (onKeyDown) onKeyDown(keyCode, shift);
  }
  void userKeyPress(int keyAscii) {
    if (onKeyPress) onKeyPress(keyAscii);
  }
  void userKeyUp(int keyCode, int shift) {
    if (onKeyUp) onKeyUp(keyCode, shift);
  }
  void userGotFocus() {
    if (onGotFocus) onGotFocus();
  }
  void userLostFocus() {
    if (onLostFocus) onLostFocus();
  }
  void userMouseDown(int button, int shift, float x, float y) {
    if (onMouseDown) onMouseDown(button, shift, x, y);
  }
  void userClick() {
    if (onClick) onClick();
  }
  void userDblClick() {
    if (onDblClick) onDblClick();
  }

 private:
  bool locked_ = false;
  Alignment alignment_ = Alignment::Left;
  int selStart_ = 0;
  int selLength_ = 0;
};

}  // namespace quorvane::forms
