#pragma once
// PLACEHOLDER: the hyperlink label's public face used by the main window. The
// full control replaces this file and keeps these members.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/property_bag.h"
#include "platform/forms/user_control.h"

namespace quorvane::controls {

class iHyperLink : public forms::UserControl {
 public:
  explicit iHyperLink(std::string name) : UserControl(std::move(name)) {}

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c) { caption_ = c; }
  std::uint32_t BackColor() const { return back_; }
  void setBackColor(std::uint32_t c) { back_ = c; }
  std::uint32_t ForeColor() const { return fore_; }
  void setForeColor(std::uint32_t c) { fore_ = c; }

  void InitProperties() {}
  void ReadProperties(const forms::PropertyBag&) {}
  void WriteProperties(forms::PropertyBag&) const {}

  std::function<void()> onClick;

 private:
  std::string caption_;
  std::uint32_t back_ = 0x00FFFFFF;
  std::uint32_t fore_ = 0x00FF0000;
};

}  // namespace quorvane::controls
