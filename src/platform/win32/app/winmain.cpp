// Quorvane.exe: builds the Windows platform and the main window, starts it
// and runs the message loop. Everything else happens in the window's handlers.
#include <windows.h>

#include <array>

#include "platform/win32/crash_release.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_system.h"
#include "resource.h"
#include "shell/main_window.h"
#include "shell/toggle_hot_key_dialog.h"
#include "targets/target_picker.h"
#include "trace/relay.h"

namespace {

using namespace quorvane;
using platform::win32::FormOptions;

// The forms' windows go before the forms: a control must outlive the window
// that reports to it.
class WindowsBeforeForm {
 public:
  WindowsBeforeForm(platform::FormHost& host, forms::Form& form) : host_(host), form_(form) {}
  ~WindowsBeforeForm() { host_.destroy(form_); }
  WindowsBeforeForm(const WindowsBeforeForm&) = delete;
  WindowsBeforeForm& operator=(const WindowsBeforeForm&) = delete;

 private:
  platform::FormHost& host_;
  forms::Form& form_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // A key held for a row must not stay down in the game if the program dies.
  platform::win32::ReleaseKeysWhenTheProcessDies();
  platform::win32::Win32System sys(instance, IDI_QUORVANE);
  // The tray's icons at the size the tray shows them, drawn for it where the
  // icon files have that size.
  const int traySize = ::GetSystemMetrics(SM_CXSMICON);
  const auto loadTrayIcon = [instance, traySize](int resource) {
    return platform::win32::UniqueIcon(
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_ICON, traySize, traySize, 0)));
  };
  const auto pictureOf = [](const platform::win32::UniqueIcon& icon) {
    return icon ? controls::Picture{reinterpret_cast<std::uintptr_t>(icon.get()), controls::Picture::TypeIcon}
                : controls::Picture{};
  };
  platform::win32::UniqueIcon trayIcon = loadTrayIcon(IDI_QUORVANE);
  // In the order of the states.
  const std::array<platform::win32::UniqueIcon, shell::TrayStateCount> stateIcons{
      loadTrayIcon(IDI_TRAY_OFF), loadTrayIcon(IDI_TRAY_ON), loadTrayIcon(IDI_TRAY_ACTING),
      loadTrayIcon(IDI_TRAY_ATTENTION)};

  shell::MainWindow mainWindow(sys.system);
  WindowsBeforeForm windowsFirst(sys.forms, mainWindow);
  // Exceptions the platform stops at the system's boundary go to the window's
  // log, until the window starts to go.
  trace::RelayScope faultsToLog(sys.faults, mainWindow.Trace());

  FormOptions main;
  main.frame = FormOptions::Frame::Main;
  main.onClose = [&mainWindow](forms::Form&) { mainWindow.RequestUnload(); };
  // Only the close box hides: a program or the system asking the window to
  // close means the program is to end.
  main.onCloseRequest = [&mainWindow](forms::Form&) { mainWindow.CloseRequested(); };
  // Logoff or shutdown: the settings are kept and the session is not held up.
  main.onSessionEnding = [&mainWindow](forms::Form&) { mainWindow.SessionEnding(); };
  main.onSessionResumed = [&mainWindow](forms::Form&) { mainWindow.SessionResumed(); };
  sys.forms.setOptions(mainWindow.name(), std::move(main));
  sys.forms.setOnOwnerCloseRequest([&mainWindow] { mainWindow.CloseRequested(); });

  FormOptions picker;
  picker.frame = FormOptions::Frame::Dialog;
  picker.onClose = [](forms::Form& f) { static_cast<targets::TargetPicker&>(f).CloseClicked(); };
  sys.forms.setOptions("TargetPicker", std::move(picker));

  FormOptions hotKeyDialog;
  hotKeyDialog.frame = FormOptions::Frame::Dialog;
  hotKeyDialog.onClose = [](forms::Form& f) { static_cast<shell::ToggleHotKeyDialog&>(f).CancelClicked(); };
  sys.forms.setOptions("ToggleHotKeyDialog", std::move(hotKeyDialog));

  sys.browser.setBand([&sys, &mainWindow] { return sys.forms.windowOf(mainWindow.bannerBand()); });
  if (trayIcon) mainWindow.setTrayPicture(pictureOf(trayIcon));
  shell::TrayPictures statePictures;
  for (std::size_t i = 0; i < statePictures.size(); ++i) statePictures[i] = pictureOf(stateIcons[i]);
  mainWindow.setTrayPictures(statePictures);

  if (!mainWindow.Start()) return 0;
  return platform::win32::RunMessageLoop([&sys](MSG& msg) { return sys.forms.preTranslateMessage(msg); });
}
