#pragma once
// A one-line label that behaves like a web link: underlined with the hand
// cursor while the pointer is over it, Click when clicked.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/property_bag.h"
#include "platform/forms/user_control.h"
#include "platform/surface.h"

namespace quorvane::controls {

class LinkLabel : public forms::UserControl {
 public:
  // Stored defaults: the system's button-face and button-text colours.
  static constexpr std::uint32_t StoredBackColorDefault = 0x8000000F;
  static constexpr std::uint32_t StoredForeColorDefault = 0x80000012;

  explicit LinkLabel(std::string name);

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& New_Caption);
  // Kept as the surface's background and text colours (OLE colours).
  std::uint32_t BackColor() const { return backColor(); }
  void setBackColor(std::uint32_t New_BackColor);
  std::uint32_t ForeColor() const { return foreColor(); }
  void setForeColor(std::uint32_t New_ForeColor);

  bool Hovering() const { return hovering_; }

  void InitProperties();
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void(int keyCode, int shift)> onKeyDown;
  std::function<void(int keyAscii)> onKeyPress;
  std::function<void(int keyCode, int shift)> onKeyUp;
  std::function<void(int button, int shift, float x, float y)> onMouseDown;
  std::function<void(int button, int shift, float x, float y)> onMouseMove;
  std::function<void(int button, int shift, float x, float y)> onMouseUp;
  std::function<void()> onMouseOut;
  // Tells the host a stored property changed ("Caption", "BackColor", "ForeColor").
  std::function<void(const std::string& property)> onPropertyChanged;

  // From the host window. There is no paint handler: the surface keeps its
  // image and the host shows it again on its own.
  void resized() override;
  void mouseDown(int button, int shift, float x, float y) override;
  void mouseMove(int button, int shift, float x, float y) override;
  void mouseUp(int button, int shift, float x, float y) override;
  void click() override;
  void dblClick() override;
  void keyDown(int keyCode, int shift) override;
  void keyPress(int keyAscii) override;
  void keyUp(int keyCode, int shift) override;

 private:
  void DrawCaption();
  void propertyChanged(const char* name);

  std::string caption_;
  bool hovering_ = false;
  bool resizing_ = false;
};

}  // namespace quorvane::controls
