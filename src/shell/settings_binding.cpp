#include "shell/settings_binding.h"

#include <string>

#include "engine/key_names.h"
#include "platform/forms/button.h"
#include "shell/main_window.h"
#include "text/hex.h"

namespace quorvane::shell {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Loading only ever ticks a box: a clear one in the file leaves the box as
// the window has it.
void TickWhenOne(forms::CheckBox& box, int state) {
  if (state == 1) box.setValue(1);
}

}  // namespace

std::string HexCaption(std::int32_t value) { return "0x" + text::UpperHex(static_cast<std::uint32_t>(value)); }

settings::Settings CollectSettings(MainWindow& frm) {
  settings::Settings s;
  const engine::SideKeys& keys = frm.engine().sideKeys();
  for (int i = 0; i < settings::SideKeySlots; ++i) {
    s.sideKeyMessage[At(i)] = keys[At(i)].message;
    s.sideKeyButton[At(i)] = keys[At(i)].button;
  }
  s.delay = frm.delaySpin.Value();
  s.delayBox = frm.delayBox.value();
  s.wheelResetBox = frm.wheelLatchBox.value();
  s.allWindowsBox = frm.allWindowsBox.value();
  // The code converted back from the name shown, not RowKeyCode: a key shown
  // "Err" is kept as -1.
  for (int i = 0; i < settings::MappingRows; ++i)
    s.keyCodes[At(i)] = key_names::KeyNameToCode(frm.keyFields[At(i)]->text());
  for (int i = 0; i < settings::MappingRows; ++i) s.actions[At(i)] = frm.actionLists[At(i)]->listIndex();
  s.started = frm.started();
  s.targets = frm.targetList.names();
  s.realScanCodes = frm.realScanCodes();
  // The language shown is saved, whether chosen or the system's.
  s.language = frm.language();
  return s;
}

void ApplySettings(MainWindow& frm, const settings::Settings& s) {
  // First, so that every caption set from here on is in the language shown.
  frm.setLanguage(s.language.value_or(ui_text::ForInterfaceLanguage(frm.sys.shell.userInterfaceLanguage())));
  // The button value's caption wins over the message's when both are set.
  engine::SideKeys keys{};
  for (int i = 0; i < settings::SideKeySlots; ++i) keys[At(i)] = {s.sideKeyMessage[At(i)], s.sideKeyButton[At(i)]};
  frm.engine().setSideKeys(keys);
  for (int i = 0; i < settings::SideKeySlots; ++i) frm.ShowSideKeyCaption(i);
  // The spin control clamps and rounds the number into its own range.
  frm.delaySpin.setValue(s.delay);
  TickWhenOne(frm.delayBox, s.delayBox);
  TickWhenOne(frm.wheelLatchBox, s.wheelResetBox);
  TickWhenOne(frm.allWindowsBox, s.allWindowsBox);
  if (frm.allWindowsBox.value() == 1) frm.AllWindowsClicked();
  // The field's Change handler binds the row from the name; -1 gives "" and
  // so leaves an empty field and its unbound row untouched.
  for (int i = 0; i < settings::MappingRows; ++i)
    frm.keyFields[At(i)]->setText(key_names::KeyCodeToName(s.keyCodes[At(i)]));
  // A list refuses an index outside its items and keeps its selection.
  // RowMouseAction follows the lists on the next mainTick tick, not here.
  for (int i = 0; i < settings::MappingRows; ++i) frm.actionLists[At(i)]->setListIndex(s.actions[At(i)]);
  // Switched on before the targets are in the list, as the user left it.
  if (s.started) frm.StartStopClicked();
  frm.targetList.assign(s.targets);
  if (s.realScanCodes) frm.setRealScanCodes(true);
}

void LoadSettings(MainWindow& frm) { ApplySettings(frm, settings::Load(frm.sys.profile, frm.settingsPath).settings); }

bool SaveSettings(MainWindow& frm) {
  const auto report = settings::Save(frm.sys.profile, frm.settingsPath, CollectSettings(frm));
  const settings::WriteOutcome* targets = settings::OutcomeOf(report, "Windows");
  return !targets || *targets != settings::WriteOutcome::TooLong;
}

}  // namespace quorvane::shell
