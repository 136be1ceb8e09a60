#pragma once
// The Windows half of one form-toolkit control: a child window that mirrors
// the model (text, state, colours, font, place) and reports the user's
// actions back through the model's user*() methods.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/forms/control.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_peer_layout.h"

namespace quorvane::platform::win32 {

class FormWindow;

// An OLE colour as a screen colour (OleTranslateColor for the two kinds the
// toolkit uses: RGB values and system colour indexes).
COLORREF ToColorRef(std::uint32_t oleColor);

// A solid brush remade only when its colour changes.
class SolidBrush {
 public:
  HBRUSH get(COLORREF color);

 private:
  COLORREF color_ = 0;
  UniqueBrush brush_;
};

class Win32Peer : public forms::ControlPeer {
 public:
  Win32Peer(forms::Control& model, FormWindow& form);
  ~Win32Peer() override;
  Win32Peer(const Win32Peer&) = delete;
  Win32Peer& operator=(const Win32Peer&) = delete;

  // Creates the window(s) inside `parent` and mirrors the model into them.
  // A peer whose window could not be made stays inert.
  virtual void create(HWND parent, int id) = 0;

  // The model, or null once it has gone (destroyed, or the form was closed).
  forms::Control* model() const { return model_; }
  // Stops every call into the model: the form is being taken down.
  virtual void disconnect();

  HWND hwnd() const { return hwnd_; }
  // Frames and picture boxes hold other controls.
  virtual bool isContainer() const { return false; }
  // The model's and its container's addresses, kept as keys after the model
  // has gone (never dereferenced).
  const forms::Control* key() const { return key_; }
  const forms::Control* containerKey() const { return containerKey_; }
  // Called once the siblings have their final stacking order.
  virtual void stacked() {}

  // --- messages the parent routes here
  virtual void command(WORD /*notification*/) {}
  // WM_CTLCOLOR*: sets the DC's colours and returns the background brush, or
  // null for the system's default.
  virtual HBRUSH controlColor(HDC dc);
  // Drawn by the container on its own surface (lines have no window).
  virtual void paintOnContainer(HDC /*dc*/) {}
  // The window's DPI changed: new font, new place.
  virtual void dpiChanged();
  // The shell's taskbar came back (custom controls re-add tray icons).
  virtual void taskbarCreated() {}

  // The control's background as its container paints it: what a transparent
  // label in this container shows.
  HBRUSH backgroundBrush();
  COLORREF backColor() const { return back_; }
  COLORREF foreColor() const { return fore_; }

  // --- forms::ControlPeer
  void textChanged(const forms::Control&) override;
  void toolTipChanged(const forms::Control&) override;
  void enabledChanged(const forms::Control&) override;
  void visibleChanged(const forms::Control&) override;
  void colorChanged(const forms::Control&) override;
  void fontChanged(const forms::Control&) override;
  void placeChanged(const forms::Control&) override;
  void focusRequested(const forms::Control&) override;
  void detached(const forms::Control&) override;

 protected:
  // The model's place in pixels of its container at the form's DPI.
  layout::PixelBox pixelPlace() const;
  UINT dpi() const;
  // The common state after the window exists: font, colours, text, enabled,
  // visible, tool tip, and the subclass that feeds filter().
  void mirrorModel();
  void setWindowText(HWND window, const std::string& utf8);
  std::string windowText(HWND window) const;
  void subclass(HWND window);
  // Messages of the subclassed window before the control's own procedure.
  // Return true with `result` set to stop them there.
  virtual bool filter(HWND /*window*/, UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
    return false;
  }
  // The current shift bits (1 Shift, 2 Ctrl, 4 Alt).
  static int ShiftState();
  void readColors();

  forms::Control* model_;
  const forms::Control* key_;
  const forms::Control* containerKey_;
  FormWindow& form_;
  HWND hwnd_ = nullptr;  // owned by the window tree: it goes with the form
  UniqueFont font_;
  COLORREF back_ = 0;
  COLORREF fore_ = 0;
  SolidBrush brush_;
  // Set while the peer writes to its own window, so the notifications that
  // the write causes are not reported as the user's.
  bool mirroring_ = false;

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR refData) noexcept;
};

}  // namespace quorvane::platform::win32
