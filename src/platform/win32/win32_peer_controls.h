#pragma once
// The peers of the toolkit's control kinds.
#include <windows.h>

#include <memory>

#include "platform/win32/win32_peer_base.h"
#include "platform/win32/win32_user_control.h"

namespace quorvane::platform::win32 {

// The peer for any control kind; null for the form itself.
std::unique_ptr<Win32Peer> MakePeer(forms::Control& control, FormWindow& form);

class ButtonPeer final : public Win32Peer {
 public:
  using Win32Peer::Win32Peer;
  void create(HWND parent, int id) override;
  void command(WORD notification) override;
  HBRUSH controlColor(HDC dc) override;
};

// A check box whose value the model owns: the button never toggles itself.
class CheckBoxPeer final : public Win32Peer {
 public:
  using Win32Peer::Win32Peer;
  void create(HWND parent, int id) override;
  void command(WORD notification) override;
  void valueChanged(const forms::Control&) override;
  void colorChanged(const forms::Control&) override;

 private:
  void applyTheme();
};

class TextBoxPeer final : public Win32Peer {
 public:
  using Win32Peer::Win32Peer;
  void create(HWND parent, int id) override;
  void command(WORD notification) override;
  void valueChanged(const forms::Control&) override;

 private:
  bool filter(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void mouseDown(int button, WPARAM wParam, LPARAM lParam);
  void reportSelection();
  bool rightButtonTaken_ = false;
};

// List boxes and drop-down lists.
class ListPeer final : public Win32Peer {
 public:
  using Win32Peer::Win32Peer;
  void create(HWND parent, int id) override;
  void command(WORD notification) override;
  void itemsChanged(const forms::Control&) override;
  void itemInserted(const forms::Control&, int index) override;
  void itemRemoved(const forms::Control&, int index) override;
  void valueChanged(const forms::Control&) override;
  void placeChanged(const forms::Control&) override;
  void textChanged(const forms::Control&) override {}

 private:
  LRESULT send(UINT listMessage, UINT comboMessage, WPARAM wParam = 0, LPARAM lParam = 0) const;
  bool filter(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool isCombo() const { return combo_; }
  bool combo_ = false;
};

class LabelPeer final : public Win32Peer {
 public:
  using Win32Peer::Win32Peer;
  void create(HWND parent, int id) override;
  HBRUSH controlColor(HDC dc) override;

 private:
  bool transparent_ = false;
};

// Frames and picture boxes: a window of the program's own that holds other
// controls, paints its background and its lines. A frame adds a group box.
class ContainerPeer final : public Win32Peer {
 public:
  using Win32Peer::Win32Peer;
  void create(HWND parent, int id) override;
  bool isContainer() const override { return true; }
  void stacked() override;
  void textChanged(const forms::Control&) override;
  void colorChanged(const forms::Control&) override;
  void fontChanged(const forms::Control&) override;
  void placeChanged(const forms::Control&) override;
  HBRUSH controlColor(HDC dc) override;

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

 private:
  bool filter(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void paint(HWND window, HDC dc);
  HWND groupBox_ = nullptr;
};

// Lines have no window: their container draws them.
class LinePeer final : public Win32Peer {
 public:
  using Win32Peer::Win32Peer;
  void create(HWND parent, int id) override;
  void paintOnContainer(HDC dc) override;
  void textChanged(const forms::Control&) override {}
  void enabledChanged(const forms::Control&) override {}
  void visibleChanged(const forms::Control&) override;
  void colorChanged(const forms::Control&) override;
  void fontChanged(const forms::Control&) override {}
  void placeChanged(const forms::Control&) override;
  void focusRequested(const forms::Control&) override {}
  void dpiChanged() override {}

 private:
  bool visible_ = true;
  forms::Twips ends_;
};

// Custom controls live in the host window made for them.
class CustomPeer final : public Win32Peer {
 public:
  using Win32Peer::Win32Peer;
  ~CustomPeer() override;
  void create(HWND parent, int id) override;
  void disconnect() override;
  void detached(const forms::Control&) override;
  void textChanged(const forms::Control&) override {}
  void colorChanged(const forms::Control&) override {}
  void fontChanged(const forms::Control&) override {}
  void placeChanged(const forms::Control&) override;
  void dpiChanged() override;
  void taskbarCreated() override;

 private:
  std::unique_ptr<Win32UserControlWindow> host_;
  bool modelGone_ = false;
};

}  // namespace quorvane::platform::win32
