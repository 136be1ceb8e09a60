#include "controls/tray_icon.h"

#include <cmath>

namespace quorvane::controls {

TrayIcon::TrayIcon(std::string name, platform::NotifyIcon& shell) : UserControl(std::move(name)), shell_(shell) {
  if (std::uintptr_t icon = shell_.programIcon()) ownPicture_ = Picture{icon, Picture::TypeIcon};
}

TrayIcon::~TrayIcon() {
  // Left behind, the icon would linger in the tray until the pointer passes it.
  if (iconShown_) removeIcon(registeredWindow_, IconId);
}

bool TrayIcon::runMode() const {
  // Without a host there is no designer either.
  return site() == nullptr || site()->userMode();
}

std::uintptr_t TrayIcon::windowId() const { return site() ? site()->windowId() : 0; }

void TrayIcon::propertyChanged(const char* name) {
  if (onPropertyChanged) onPropertyChanged(name);
}

void TrayIcon::send(std::uint32_t message, platform::NotifyIconRequest request) {
  request.id = IconId;
  // The shell's answer is not looked at: a refused request changes nothing here.
  shell_.send(message, request);
}

void TrayIcon::addIcon(std::uintptr_t window, std::uint32_t id, const std::string& tip, const Picture& icon) {
  platform::NotifyIconRequest r;
  r.window = window;
  r.id = id;
  if (icon.type == Picture::TypeIcon) {
    r.icon = icon.handle;
    r.flags |= platform::NIF_ICON_;
  }
  if (!tip.empty()) {
    r.tip = tip;
    r.flags |= platform::NIF_TIP_;
  }
  r.callbackMessage = CallbackMessage;
  r.flags |= platform::NIF_MESSAGE_;
  send(platform::NIM_ADD_, std::move(r));
  registeredWindow_ = window;
}

void TrayIcon::removeIcon(std::uintptr_t window, std::uint32_t id) {
  platform::NotifyIconRequest r;
  r.window = window;
  r.id = id;
  send(platform::NIM_DELETE_, std::move(r));
}

void TrayIcon::setInTray(bool show) {
  if (show == inTray_) return;
  if (show) {
    if (runMode()) {
      addIcon(windowId(), IconId, trayTip_, trayIcon_);
      iconShown_ = true;  // even if the shell refused
    }
  } else if (iconShown_) {
    removeIcon(registeredWindow_, IconId);
    iconShown_ = false;
  }
  inTray_ = show;
  propertyChanged("InTray");
}

void TrayIcon::setTip(const std::string& tip) {
  if (iconShown_) {
    platform::NotifyIconRequest r;
    r.window = registeredWindow_;
    r.flags = platform::NIF_TIP_;
    r.tip = tip;  // an empty tip is sent too: it clears the tooltip
    send(platform::NIM_MODIFY_, std::move(r));
  }
  trayTip_ = tip;
  propertyChanged("TrayTip");
}

void TrayIcon::setTrayIcon(const Picture& icon) {
  if (icon.type != Picture::TypeIcon) return;
  if (iconShown_) {
    platform::NotifyIconRequest r;
    r.window = registeredWindow_;
    r.flags = platform::NIF_ICON_;
    r.icon = icon.handle;
    send(platform::NIM_MODIFY_, std::move(r));
  }
  trayIcon_ = icon;
  ownPicture_ = icon;
  propertyChanged("TrayIcon");
}

void TrayIcon::showBalloon(std::int32_t iconKind, const std::string& title, const std::string& text) {
  // Sent even when no icon is shown: the shell then refuses it and nothing appears.
  platform::NotifyIconRequest r;
  r.window = iconShown_ ? registeredWindow_ : windowId();
  r.flags = platform::NIF_INFO_;
  r.infoFlags = static_cast<std::uint32_t>(iconKind);
  r.infoTitle = title;
  r.info = text;
  send(platform::NIM_MODIFY_, std::move(r));
}

void TrayIcon::taskbarCreated() {
  // A restarted taskbar starts empty: put the icon back as it was.
  if (inTray_ && iconShown_ && runMode()) addIcon(registeredWindow_, IconId, trayTip_, trayIcon_);
}

void TrayIcon::InitProperties() {
  setInTray(false);
  setTip(CreditText);
  setTrayIcon(ownPicture_);
}

void TrayIcon::ReadProperties(const forms::PropertyBag& bag) {
  setInTray(bag.read("InTray", false));
  Picture icon = ownPicture_;
  if (bag.contains("TrayIcon")) {
    const auto handle = bag.read("TrayIcon", std::int64_t{0});
    icon = handle != 0 ? Picture{static_cast<std::uintptr_t>(handle), Picture::TypeIcon} : Picture{};
  }
  setTrayIcon(icon);
  setTip(bag.read("TrayTip", std::string(CreditText)));
}

void TrayIcon::WriteProperties(forms::PropertyBag& bag) const {
  // TrayIcon only ever holds an icon, so its handle alone brings it back.
  bag.writeAlways("InTray", inTray_);
  bag.writeAlways("TrayIcon", static_cast<std::int64_t>(trayIcon_.handle));
  bag.writeAlways("TrayTip", trayTip_);
}

void TrayIcon::mouseMove(int, int, float x, float) {
  // Ordinary moves over the surface have small coordinates; only whole numbers
  // 512..518 are the shell's notifications.
  if (!(x >= 512.0f && x <= 518.0f) || std::floor(x) != x) return;
  switch (static_cast<int>(x)) {
    case 0x0200:
      if (onMouseMove) onMouseMove();
      break;
    case 0x0201:
      if (onMouseDown) onMouseDown(1);
      break;
    case 0x0202:
      if (onMouseUp) onMouseUp(1);
      break;
    case 0x0203:
      if (onMouseDblClick) onMouseDblClick(1);
      break;
    case 0x0204:
      if (onMouseDown) onMouseDown(2);
      break;
    case 0x0205:
      if (onMouseUp) onMouseUp(2);
      break;
    case 0x0206:
      if (onMouseDblClick) onMouseDblClick(2);
      break;
    default: break;
  }
}

void TrayIcon::paint() {
  if (!site()) return;
  platform::Surface& s = site()->surface();
  const int w = s.width();
  const int h = s.height();
  s.drawEdge({0, 0, w, h}, platform::BDR_RAISEDOUTER, platform::BF_RECT | platform::BF_SOFT);
  s.drawEdge({4, 8, w - 4, h - 8}, platform::BDR_SUNKENOUTER, platform::BF_RECT);
  s.present();
}

void TrayIcon::resized() {
  if (!site() || resizing_) return;
  platform::UserControlSite& st = *site();
  const platform::Surface& s = st.surface();
  if (s.width() * st.twipsPerPixelX() == SizeTwips && s.height() * st.twipsPerPixelY() == SizeTwips) return;
  // The host reports the new size back; don't answer our own request again.
  resizing_ = true;
  st.setSizeTwips(SizeTwips, SizeTwips);
  resizing_ = false;
}

}  // namespace quorvane::controls
