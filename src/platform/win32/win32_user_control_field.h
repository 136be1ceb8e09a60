#pragma once
#include <windows.h>

#include "platform/forms/text_box.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

// A text field a custom control is made of: a borderless single-line EDIT
// inside the control's window, mirroring a forms::TextBox and reporting the
// user's typing, keys, clicks, focus and caret back to it.
class Win32ChildField final : public forms::ControlPeer {
 public:
  // `twipsPerPixel` converts the box's place (twips from the control's corner).
  Win32ChildField(HWND parent, forms::TextBox& box, int twipsPerPixelX, int twipsPerPixelY);
  ~Win32ChildField() override;
  Win32ChildField(const Win32ChildField&) = delete;
  Win32ChildField& operator=(const Win32ChildField&) = delete;

  HWND hwnd() const { return edit_.get(); }
  // Null once the box has gone.
  const forms::TextBox* box() const { return box_; }
  void setCursor(HCURSOR cursor) { cursor_ = cursor; }

  // From the parent's window procedure.
  void onEditNotify(WORD code);
  HBRUSH onCtlColor(HDC dc);

  void textChanged(const forms::Control&) override;
  void enabledChanged(const forms::Control&) override;
  void visibleChanged(const forms::Control&) override;
  void valueChanged(const forms::Control&) override;
  void colorChanged(const forms::Control&) override;
  void fontChanged(const forms::Control&) override;
  void placeChanged(const forms::Control&) override;
  void focusRequested(const forms::Control&) override;
  void detached(const forms::Control&) override;

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self) noexcept;
  LRESULT handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void create();
  void destroyEdit();
  RECT pixelPlace() const;
  void reportSelection();
  void applySelection();
  void applyReadOnly();

  HWND parent_;
  forms::TextBox* box_;
  int twipsX_;
  int twipsY_;
  UniqueWindow edit_;
  UniqueFont font_;
  UniqueBrush background_;
  COLORREF backgroundColor_ = CLR_INVALID;
  HCURSOR cursor_ = nullptr;
  forms::Alignment createdAlignment_ = forms::Alignment::Left;
  // Set while the model's state is written into the EDIT, so the EDIT's own
  // change report is not taken for the user's typing.
  bool syncing_ = false;
};

}  // namespace quorvane::platform::win32
