#pragma once
#include <cstdint>
#include <string>

namespace quorvane::forms {

// Position and size in twips (15 twips per pixel at 96 DPI).
struct Twips {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Font {
  std::string name;
  double size = 9;
  bool bold = false;
  bool italic = false;
  bool operator==(const Font&) const = default;
};

enum class ControlKind { Form, Button, CheckBox, TextBox, ComboBox, ListBox, Label, Frame, PictureBox, Line, Custom };

class Control;

// The backend's half of a control: a real window on Windows, nothing (or a
// recorder) on the simulated desktop. The model calls it after its own state
// has changed; every hook has a do-nothing default.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void textChanged(const Control&) {}
  virtual void toolTipChanged(const Control&) {}
  virtual void enabledChanged(const Control&) {}
  virtual void visibleChanged(const Control&) {}
  virtual void valueChanged(const Control&) {}  // check box value, list selection
  virtual void itemsChanged(const Control&) {}  // list or combo items, all anew
  // One list or combo item put in at `index`, or taken out from `index`; the
  // others are as they were. Mirroring only that item keeps a long list's
  // loading linear; a peer that cannot mirrors the whole list again.
  virtual void itemInserted(const Control& c, int /*index*/) { itemsChanged(c); }
  virtual void itemRemoved(const Control& c, int /*index*/) { itemsChanged(c); }
  virtual void colorChanged(const Control&) {}
  virtual void fontChanged(const Control&) {}
  virtual void placeChanged(const Control&) {}
  virtual void focusRequested(const Control&) {}
  virtual void iconChanged(const Control&) {}
  virtual void detached(const Control&) {}
};

// What every control of the form toolkit has. The model holds the state; a
// backend mirrors it through its peer and reports the user's actions back
// through the control's user*() methods, so the event rules live here once.
class Control {
 public:
  Control(ControlKind kind, std::string name, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // position in its control array, -1 if none

  Control* container() const { return container_; }
  void setContainer(Control* c) { container_ = c; }

  const Twips& place() const { return place_; }
  void setPlace(Twips p);

  // Caption of buttons, labels, frames and check boxes; the text of a text box.
  const std::string& text() const { return text_; }
  virtual void setText(const std::string& text);

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool visible() const { return visible_; }
  void setVisible(bool on);

  std::uint32_t backColor() const { return backColor_; }
  void setBackColor(std::uint32_t oleColor);
  std::uint32_t foreColor() const { return foreColor_; }
  void setForeColor(std::uint32_t oleColor);

  const Font& font() const { return font_; }
  void setFont(const Font& f);

  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(std::string tip) {
    toolTip_ = std::move(tip);
    if (peer_) peer_->toolTipChanged(*this);
  }

  // Asks the backend to move the keyboard focus here.
  void setFocus();

  ControlPeer* peer() const { return peer_; }
  void attachPeer(ControlPeer* peer) { peer_ = peer; }

 protected:
  // Stores the text without any event; subclasses decide what a change raises.
  void storeText(const std::string& text);

 private:
  ControlKind kind_;
  std::string name_;
  int index_;
  Control* container_ = nullptr;
  Twips place_;
  std::string text_;
  bool enabled_ = true;
  bool visible_ = true;
  std::uint32_t backColor_ = 0x8000000F;
  std::uint32_t foreColor_ = 0x80000012;
  Font font_{"MS Sans Serif", 8, false, false};
  std::string toolTip_;
  ControlPeer* peer_ = nullptr;
};

}  // namespace quorvane::forms
