#pragma once
// What the tray icon shows of the mapping: one of four pictures, and a tip
// that names the state and the game.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/tray_icon.h"
#include "mapping/mapping_status.h"
#include "ui_text/language.h"

namespace quorvane::shell {

enum class TrayState : std::uint8_t {
  Off,        // the mapping is stopped
  On,         // started, and no game is in front
  Acting,     // the rows act in the window in front
  Attention,  // a game in front cannot be mapped: it runs elevated, or the hook was refused
};
inline constexpr std::size_t TrayStateCount = 4;

// The picture of each state, by the state's number; a state without one
// shows the program's own icon.
using TrayPictures = std::array<controls::Picture, TrayStateCount>;

// The most a tray tip holds, in UTF-16 units (the shell's field less its NUL).
inline constexpr std::size_t TrayTipUnits = 127;

struct TrayLook {
  TrayState state = TrayState::Off;
  std::string tip;
  bool operator==(const TrayLook&) const = default;
};

// `started` is the window's run state, which changes at the click; the
// status is the mapping thread's last word, which follows it.
TrayState TrayStateOf(bool started, const mapping::MappingStatus& status);
TrayLook TrayLookOf(ui_text::Language language, bool started, const mapping::MappingStatus& status);

}  // namespace quorvane::shell
