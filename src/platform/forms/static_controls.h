#pragma once
#include "platform/forms/control.h"

namespace quorvane::forms {

class Label : public Control {
 public:
  explicit Label(std::string name, int index = -1) : Control(ControlKind::Label, std::move(name), index) {}
  bool transparent = false;
};

class Frame : public Control {
 public:
  explicit Frame(std::string name, int index = -1) : Control(ControlKind::Frame, std::move(name), index) {}
};

class PictureBox : public Control {
 public:
  explicit PictureBox(std::string name, int index = -1) : Control(ControlKind::PictureBox, std::move(name), index) {}
};

// A straight line from (x1, y1) to (x2, y2) in twips, kept in place().
class Line : public Control {
 public:
  explicit Line(std::string name, int index = -1) : Control(ControlKind::Line, std::move(name), index) {}
};

}  // namespace quorvane::forms
