// Any bytes as the settings file: loading goes through and reports every
// key once, what is then saved settles (within a few starts, loading it and
// saving again writes the same file), and a target list too long to be
// saved leaves the file's own. The store runs over the simulated profile with no window, so inputs
// are many and can be large; one input in sixteen also goes into a main
// window, which must then hold only states its controls allow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "../tests/shared/main_window_ui.h"
#include "platform/sim/sim_system.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "shell/main_window.h"
#include "targets/target_list.h"

namespace {

namespace settings = quorvane::settings;
namespace targets = quorvane::targets;
using quorvane::platform::MaxProfileTextBytes;

void Require(bool condition) {
  if (!condition) std::abort();
}

// One start and exit of the store: load, check, save (in a copy that takes
// the file's place). The file as it is afterwards.
std::string LoadAndSave(quorvane::sim::SimProfile& profile, const std::string& path) {
  const settings::LoadResult loaded = settings::Load(profile, path);
  if (loaded.file == quorvane::platform::FileState::Unreadable) {
    // No settings file (NUL bytes, no section of the program's): never written over.
    Require(loaded.why == settings::UnreadableWhy::Damaged);
    const std::optional<std::string> before = profile.file(path);
    Require(settings::Save(profile, path, loaded.settings).problem == settings::SaveProblem::Damaged);
    Require(profile.file(path) == before);
    return before.value_or("");
  }
  Require(loaded.file == quorvane::platform::FileState::Readable);
  for (const std::string& target : loaded.settings.targets)
    Require(!target.empty() && target.find('|') == std::string::npos);
  for (const settings::GameRows& game : loaded.settings.games)
    Require(std::any_of(loaded.settings.targets.begin(), loaded.settings.targets.end(),
                        [&game](const std::string& t) { return t == game.process; }));

  const bool tooLong = targets::TargetList::Join(loaded.settings.targets).size() > MaxProfileTextBytes;
  const settings::SaveResult saved = settings::Save(profile, path, loaded.settings);
  Require(saved.saved());
  Require(!profile.hasFile(settings::SaveCopyPath(path)));
  const settings::WriteOutcome outcome = saved.report["Windows"];
  Require(outcome == (tooLong ? settings::WriteOutcome::TooLong : settings::WriteOutcome::Written));
  // A list too long is not written, so the file keeps its own.
  if (tooLong) Require(settings::Load(profile, path).settings.targets == loaded.settings.targets);
  return profile.file(path).value_or("");
}

// The same file loaded into a main window and saved from it.
void StartAndExitWindow(const std::string& file) {
  {
    quorvane::sim::SimSystem sim;
    quorvane::shell::MainWindow mainWindow(sim.system);
    const quorvane::automation::MainWindowUi ui(mainWindow);
    sim.profile.setFile(mainWindow.settingsPath(), file);
    mainWindow.LoadSettings();
    for (const auto& list : ui.actionLists) Require(list->listIndex() >= -1 && list->listIndex() < list->listCount());
    Require(ui.delaySpin.Value() >= ui.delaySpin.Min() && ui.delaySpin.Value() <= ui.delaySpin.Max());
    Require(ui.targetListBox.items() == mainWindow.targetList().names());
    for (const auto& field : ui.keyFields) Require(field->text().size() <= 8);
    mainWindow.SaveSettings();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  quorvane::sim::SimProfile profile;
  const std::string path = quorvane::ini::IniPathFor(profile);
  profile.setFile(path, input);
  // A start may tidy what the profile functions trim: blanks around the
  // list, then a list of blank names that became empty and so "war3.exe".
  // By the fourth start the file no longer changes.
  std::string before = LoadAndSave(profile, path);
  for (int start = 2;; ++start) {
    const std::string after = LoadAndSave(profile, path);
    if (after == before) break;
    Require(start < 4);
    before = after;
  }

  // Building a window costs as much as a hundred passes of the store.
  if (std::hash<std::string_view>{}(input) % 16 == 0) StartAndExitWindow(input);
  return 0;
}
