#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "platform/web_browser.h"

namespace quorvane::platform::win32 {

// The system's web browser control, in place inside the title band.
//
// The control is made on first use. Where no browser engine can be loaded
// (Wine without its HTML engine, for one) every call answers false, nothing
// is shown and nothing asks the user anything: the band keeps its own texts.
//
// An address "res://<name>/<resource>" whose <name> has no folder names a
// module beside the program; when no such file is there, the program itself.
class Win32Browser final : public WebBrowser {
 public:
  Win32Browser();
  ~Win32Browser() override;
  Win32Browser(const Win32Browser&) = delete;
  Win32Browser& operator=(const Win32Browser&) = delete;

  // The band window the browser lives in, asked for when it is first needed.
  void setBand(std::function<HWND()> band);

  bool stop() override;
  bool navigate(const std::string& address) override;
  bool top(int& twips) override;
  bool setTop(int twips) override;
  bool move(int left, int top, int width, int height) override;
  bool setVisible(bool on) override;

  struct Impl;

 private:
  bool ready();

  std::function<HWND()> band_;
  std::unique_ptr<Impl> impl_;
  bool unavailable_ = false;
};

}  // namespace quorvane::platform::win32
