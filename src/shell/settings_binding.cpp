#include "shell/settings_binding.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/button.h"
#include "settings/ini_file.h"
#include "shell/main_window.h"
#include "text/case_fold.h"
#include "text/hex.h"

namespace quorvane::shell {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The refused values the message names at most; the log names every one.
constexpr std::size_t MaxResetValuesShown = 12;

ui_text::Text UnreadableMessageOf(settings::UnreadableWhy why) {
  switch (why) {
    case settings::UnreadableWhy::Damaged: return ui_text::Text::SettingsFileDamaged;
    case settings::UnreadableWhy::LinkLoop: return ui_text::Text::SettingsLinkLoop;
    case settings::UnreadableWhy::Held: break;
  }
  return ui_text::Text::SettingsNotRead;
}

std::string UnreadableTraceOf(settings::UnreadableWhy why) {
  switch (why) {
    case settings::UnreadableWhy::Damaged: return "does not read as a settings file";
    case settings::UnreadableWhy::LinkLoop: return "is a link that leads round in a circle";
    case settings::UnreadableWhy::Held: break;
  }
  return "could not be read";
}

// Loading only ever ticks a box: a clear one in the file leaves the box as
// the window has it.
void TickWhen(forms::CheckBox& box, bool ticked) {
  if (ticked) box.setValue(1);
}

}  // namespace

std::string HexCaption(std::int32_t value) { return "0x" + text::UpperHex(static_cast<std::uint32_t>(value)); }

settings::Settings MainWindow::CollectSettings() const {
  // What the window has no control for yet comes back as it was loaded.
  settings::Settings s = settingsKeeping_.loaded;
  // The side keys as the window knows them, without asking the mapping thread.
  const engine::SideKeys& keys = sideKeys_;
  for (int i = 0; i < settings::SideKeySlots; ++i) {
    s.sideKeyMessage[At(i)] = keys[At(i)].message;
    s.sideKeyButton[At(i)] = keys[At(i)].button;
  }
  // The main rows and the own rows of the listed games, in list order. The
  // rows of a game that left the list stay in the file as it has them.
  s.rows = SettledRows(rows_.main());
  s.repeatMs = repeatMs_;
  s.games.clear();
  for (const std::string& target : targetList_.names()) {
    const Rows* own = rows_.game(target);
    const auto listed = [&target](const settings::GameRows& g) {
      return text::FoldCase(g.process) == text::FoldCase(target);
    };
    if (!own || std::any_of(s.games.begin(), s.games.end(), listed)) continue;
    settings::GameRows game(target, SettledRows(*own));
    // A layer of its own the window cannot show yet comes back as it was loaded.
    for (const settings::GameRows& loaded : settingsKeeping_.loaded.games)
      if (listed(loaded)) game.layer = loaded.layer;
    s.games.push_back(std::move(game));
  }
  s.allWindows = allWindowsBox.value() == 1;
  s.started = started();
  s.targets = targetList_.names();
  // The language shown is saved, whether chosen or the system's.
  s.language = language();
  s.traceLog = logging();
  s.toggleHotKey = toggleHotKey_.combination().key;
  s.toggleHotKeyMods = toggleHotKey_.combination().mods;
  s.launchStamp = settingsKeeping_.launchStamp;
  return s;
}

void MainWindow::ApplySettings(const settings::Settings& s) {
  settingsKeeping_.loaded = s;
  settingsKeeping_.launchStamp = s.launchStamp;
  // First, so that every caption set from here on is in the language shown.
  setLanguage(s.language.value_or(ui_text::ForInterfaceLanguage(sys.shell.userInterfaceLanguage())));
  // Next, so that what the rest of the settings set going can already be written.
  setLogging(s.traceLog);
  // The button value's caption wins over the message's when both are set.
  engine::SideKeys keys{};
  for (int i = 0; i < settings::SideKeySlots; ++i) keys[At(i)] = {s.sideKeyMessage[At(i)], s.sideKeyButton[At(i)]};
  sideKeys_ = keys;
  engine_.setSideKeys(keys);
  for (int i = 0; i < settings::SideKeySlots; ++i) ShowSideKeyCaption(i);
  // The main rows, shown from the start: the games' own rows come with
  // the targets, and a game is shown only once it is selected.
  shownGame_.reset();
  Rows& main = rows_.main();
  Rows next = s.rows;
  // Loading only ever ticks a box: a clear one in the file leaves it as it is.
  next.delayClick = main.delayClick || s.rows.delayClick;
  next.wheelLatch = main.wheelLatch || s.rows.wheelLatch;
  next.realScanCodes = main.realScanCodes || s.rows.realScanCodes;
  for (std::size_t i = 0; i < next.rows.size(); ++i) {
    bindings::Row& row = next.rows[i];
    // As the key field's Change would: an empty name leaves an empty field
    // and its unbound row untouched.
    row.key = main.rows[i].key;
    bindings::NameKey(row.key, s.rows.rows[i].key.name);
    // A list refuses an index outside its items and keeps its selection.
    if (!ActionListTakes(row.action)) row.action = main.rows[i].action;
  }
  main = next;
  repeatMs_ = s.repeatMs;
  rows_.dropAllGames();
  for (const settings::GameRows& game : s.games) rows_.setGame(game.process, LoadedRows(game.rows));
  // The spin control clamps and rounds the number it shows into its own range.
  ShowDelayFrame();
  TickWhen(allWindowsBox, s.allWindows);
  if (allWindowsBox.value() == 1) AllWindowsClicked();
  ShowKeyFields();
  ShowActionLists();
  ShowMappingFrameCaption();
  realScanCodesItem->checked = main.realScanCodes;
  PushEngineConfig();
  // Switched on before the targets are in the list, as the user left it.
  if (s.started) StartOnceLoopRuns();
  targetList_.assign(s.targets);
  LoadToggleHotKey({s.toggleHotKey, s.toggleHotKeyMods});
}

void MainWindow::LoadSettings() {
  settings::LoadResult loaded = settings::Load(sys.profile, settingsPath_);
  settingsKeeping_.file = loaded.file;
  // A file read is what the file holds; a missing one (or a folder in the
  // way) is written whole by the first save.
  if (loaded.file == platform::FileState::Readable) settingsKeeping_.saved = loaded.settings;
  ApplySettings(loaded.settings);
  if (loaded.file == platform::FileState::Unreadable) {
    // Run with the defaults, and keep the player's own file as it is.
    log_.write("settings: " + settingsPath_ + " " + UnreadableTraceOf(loaded.why) +
               "; running with defaults, not saving");
    sys.shell.messageBox(ui_text::Fill(language_, UnreadableMessageOf(loaded.why), settingsPath_),
                         std::string(uiText(ui_text::Text::NoteTitle)),
                         platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
    return;
  }
  // The file's refused values are written over with what stands in for
  // them, as the player is told: the next save writes every value.
  if (!loaded.refused.empty()) settingsKeeping_.saved.reset();
  ReportRefusedValues(loaded.refused);
}

void MainWindow::ReportRefusedValues(const std::vector<settings::RefusedValue>& refused) {
  if (refused.empty()) return;
  std::string named;
  std::size_t shown = 0;
  for (const settings::RefusedValue& r : refused) {
    const std::string where = r.section == ini::SettingsSection ? std::string() : "[" + r.section + "] ";
    log_.write("settings: " + where + r.key + "=" + r.value + " refused; using " + r.key + "=" + r.usedInstead);
    // The box stays readable however many there are; the log has them all.
    if (++shown > MaxResetValuesShown) continue;
    named += where + r.key + "=" + r.value + "  ->  " + r.usedInstead + "\r\n";
  }
  if (shown > MaxResetValuesShown) named += "...\r\n";
  sys.shell.messageBox(ui_text::Fill(language_, ui_text::Text::SettingsValuesReset, named),
                       std::string(uiText(ui_text::Text::NoteTitle)), platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
}

std::optional<settings::SaveResult> MainWindow::SaveSettings() {
  if (settingsKeeping_.file == platform::FileState::Unreadable) return std::nullopt;
  // Only what changed since the file was read or last saved, as the autosave
  // does: a hand-written file keeps its own spelling of what did not change.
  settings::Settings now = CollectSettings();
  const settings::Settings* since = settingsKeeping_.saved ? &*settingsKeeping_.saved : nullptr;
  settings::SaveResult result = settings::Save(sys.profile, settingsPath_, now, since);
  if (result.saved()) settingsKeeping_.saved = std::move(now);
  return result;
}

}  // namespace quorvane::shell
