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

settings::Settings MainWindow::CollectSettings() const {
  settings::Settings s;
  const engine::SideKeys keys = sideKeys_;
  for (int i = 0; i < settings::SideKeySlots; ++i) {
    s.sideKeyMessage[At(i)] = keys[At(i)].message;
    s.sideKeyButton[At(i)] = keys[At(i)].button;
  }
  s.delay = delaySpin.Value();
  s.delayBox = delayBox.value();
  s.wheelResetBox = wheelLatchBox.value();
  s.allWindowsBox = allWindowsBox.value();
  // The code converted back from the name shown, not the bound code: a key shown
  // "Err" is kept as -1.
  for (int i = 0; i < settings::MappingRows; ++i)
    s.keyCodes[At(i)] = key_names::KeyNameToCode(keyFields[At(i)]->text());
  for (int i = 0; i < settings::MappingRows; ++i) s.actions[At(i)] = actionLists[At(i)]->listIndex();
  s.started = started();
  s.targets = targetList_.names();
  s.realScanCodes = realScanCodes();
  // The language shown is saved, whether chosen or the system's.
  s.language = language();
  s.log = logging();
  return s;
}

void MainWindow::ApplySettings(const settings::Settings& s) {
  // First, so that every caption set from here on is in the language shown.
  setLanguage(s.language.value_or(ui_text::ForInterfaceLanguage(sys.shell.userInterfaceLanguage())));
  // Next, so that what the rest of the settings set going can already be written.
  setLogging(s.log);
  // The button value's caption wins over the message's when both are set.
  engine::SideKeys keys{};
  for (int i = 0; i < settings::SideKeySlots; ++i) keys[At(i)] = {s.sideKeyMessage[At(i)], s.sideKeyButton[At(i)]};
  sideKeys_ = keys;
  engine_.setSideKeys(keys);
  for (int i = 0; i < settings::SideKeySlots; ++i) ShowSideKeyCaption(i);
  // The spin control clamps and rounds the number into its own range.
  delaySpin.setValue(s.delay);
  TickWhenOne(delayBox, s.delayBox);
  TickWhenOne(wheelLatchBox, s.wheelResetBox);
  TickWhenOne(allWindowsBox, s.allWindowsBox);
  if (allWindowsBox.value() == 1) AllWindowsClicked();
  // The field's Change handler binds the row from the name; -1 gives "" and
  // so leaves an empty field and its unbound row untouched.
  for (int i = 0; i < settings::MappingRows; ++i)
    keyFields[At(i)]->setText(key_names::KeyCodeToName(s.keyCodes[At(i)]));
  // A list refuses an index outside its items and keeps its selection.
  for (int i = 0; i < settings::MappingRows; ++i) actionLists[At(i)]->setListIndex(s.actions[At(i)]);
  // Switched on before the targets are in the list, as the user left it.
  if (s.started) StartOnceLoopRuns();
  targetList_.assign(s.targets);
  if (s.realScanCodes) setRealScanCodes(true);
}

void MainWindow::LoadSettings() { ApplySettings(settings::Load(sys.profile, settingsPath_).settings); }

bool MainWindow::SaveSettings() {
  const auto report = settings::Save(sys.profile, settingsPath_, CollectSettings());
  const settings::WriteOutcome* targets = settings::OutcomeOf(report, "Windows");
  return !targets || *targets != settings::WriteOutcome::TooLong;
}

}  // namespace quorvane::shell
