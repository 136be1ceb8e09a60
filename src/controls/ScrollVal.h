#pragma once
// PLACEHOLDER: the spin control's public face used by the main window. The
// full control replaces this file and keeps these members.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/property_bag.h"
#include "platform/forms/user_control.h"

namespace quorvane::controls {

class ScrollVal : public forms::UserControl {
 public:
  explicit ScrollVal(std::string name) : UserControl(std::move(name)) {}

  double Value() const { return value_; }
  void setValue(double v) { value_ = v; }

  void InitProperties() {}
  void ReadProperties(const forms::PropertyBag& bag) { value_ = bag.read("Value", 0.0); }
  void WriteProperties(forms::PropertyBag& bag) const { bag.write("Value", value_, 0.0); }

  std::function<void()> onChange;

 private:
  double value_ = 0;
};

}  // namespace quorvane::controls
