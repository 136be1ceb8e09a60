// Works another program's window from outside without bringing it to the
// front, so the window in front (a game) stays there meanwhile:
//
//   post_to_window.exe click "<window title>" --text "<caption>"... [--times N] [--every-ms M]
//       posts the button's BN_CLICKED to its parent, as a click on it would
//       (the button is the first child whose caption is one of the --text
//       values: a start button that reads "Stop" once started is still found)
//   post_to_window.exe message "<window title>" --message M [--wparam W] [--times N] [--every-ms M]
//       posts message M to the window itself
//
// The messages are posted N times (1), M ms apart (0), and the program waits
// for none of them. Prints "posted=<n>" and exits 0 when every post went; 2
// when the window or the button is missing, 3 when a post failed.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e_args.h"

namespace {

struct ButtonSearch {
  const std::vector<std::wstring>* texts;
  HWND found;
};

BOOL CALLBACK FindButton(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<ButtonSearch*>(data);
  wchar_t caption[256] = {};
  ::GetWindowTextW(child, caption, 256);
  for (const std::wstring& text : *search->texts) {
    if (text == caption) {
      search->found = child;
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

int main() {
  std::wstring mode, title;
  std::vector<std::wstring> texts;
  int message = 0, wParam = 0, times = 1, everyMs = 0;
  if (!quorvane::e2e::Args("post_to_window")
           .positional("click|message", mode)
           .positional("window title", title)
           .each(L"--text",
                 [&texts](const std::wstring& t) {
                   texts.push_back(t);
                   return true;
                 })
           .option(L"--message", message, 0, 0xFFFF)
           .option(L"--wparam", wParam)
           .option(L"--times", times, 1)
           .option(L"--every-ms", everyMs, 0)
           .parse() ||
      (mode != L"click" && mode != L"message") || (mode == L"click" && texts.empty()) ||
      (mode == L"message" && message == 0)) {
    std::fprintf(stderr,
                 "usage: post_to_window.exe click|message \"<title>\" (--text T... | --message M [--wparam W])"
                 " [--times N] [--every-ms M]\n");
    return 1;
  }
  const HWND window = ::FindWindowW(nullptr, title.c_str());
  if (!window) {
    std::printf("window not found\n");
    return 2;
  }
  HWND to = window;
  UINT msg = static_cast<UINT>(message);
  WPARAM w = static_cast<WPARAM>(wParam);
  LPARAM l = 0;
  if (mode == L"click") {
    ButtonSearch search{&texts, nullptr};
    ::EnumChildWindows(window, FindButton, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
      std::printf("button not found\n");
      return 2;
    }
    to = ::GetParent(search.found);
    msg = WM_COMMAND;
    w = MAKEWPARAM(::GetDlgCtrlID(search.found), BN_CLICKED);
    l = reinterpret_cast<LPARAM>(search.found);
  }
  int posted = 0;
  for (int i = 0; i < times; ++i) {
    if (i > 0 && everyMs > 0) ::Sleep(static_cast<DWORD>(everyMs));
    if (!::PostMessageW(to, msg, w, l)) break;
    ++posted;
  }
  std::printf("posted=%d\n", posted);
  std::fflush(stdout);
  return posted == times ? 0 : 3;
}
