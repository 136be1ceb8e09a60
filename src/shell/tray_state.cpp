#include "shell/tray_state.h"

#include "text/utf8.h"
#include "ui_text/ui_text.h"

namespace quorvane::shell {

namespace {

using ui_text::Text;

constexpr std::string_view Ellipsis = "\u2026";  // one UTF-16 unit

// The text with "{}" replaced by the name, the name shortened (ending in
// "…") so that the whole stays within the tip's room; never cut inside a
// character.
std::string FillWithin(ui_text::Language language, Text id, std::string_view name) {
  const std::string bare = ui_text::Fill(language, id, "");
  const std::size_t used = text::Utf16Length(bare);
  if (used >= TrayTipUnits) return std::string(text::FirstUtf16Units(bare, TrayTipUnits));
  const std::size_t room = TrayTipUnits - used;
  if (text::Utf16Length(name) <= room) return ui_text::Fill(language, id, name);
  std::string_view shortened = text::FirstUtf16Units(name, room - 1);
  // The cut keeps a character past U+FFFF whole, one unit over: it goes then.
  if (text::Utf16Length(shortened) > room - 1) shortened = text::FirstUtf16Units(name, room - 2);
  return ui_text::Fill(language, id, std::string(shortened) + std::string(Ellipsis));
}

}  // namespace

TrayState TrayStateOf(bool started, const mapping::MappingStatus& status) {
  if (!started) return TrayState::Off;
  // Until the mapping thread has seen the start, nothing acts yet.
  if (!status.started) return TrayState::On;
  if (status.hookFailed || status.elevatedInFront) return TrayState::Attention;
  if (status.gateOpen) return TrayState::Acting;
  return TrayState::On;
}

TrayLook TrayLookOf(ui_text::Language language, bool started, const mapping::MappingStatus& status) {
  TrayLook look;
  look.state = TrayStateOf(started, status);
  switch (look.state) {
    case TrayState::Off: look.tip = ui_text::Get(language, Text::TrayTipOff); break;
    case TrayState::On: look.tip = ui_text::Get(language, Text::TrayTipOn); break;
    case TrayState::Acting:
      look.tip = status.game.empty() ? std::string(ui_text::Get(language, Text::TrayTipMappingUnnamed))
                                     : FillWithin(language, Text::TrayTipMapping, status.game);
      break;
    case TrayState::Attention:
      // A refused hook fails every game; an elevated one only its own.
      look.tip = status.hookFailed ? std::string(ui_text::Get(language, Text::TrayTipHookFailed))
                                   : FillWithin(language, Text::TrayTipElevated, status.game);
      break;
  }
  return look;
}

}  // namespace quorvane::shell
