// Saving soon after a change: the window looks twice a second whether what
// it holds differs from what the file holds and saves the difference, so a
// crash, a kill or a power cut loses at most the last moment's change. Every
// look runs on the window's thread and asks the mapping thread nothing: the
// side keys are the window's own copy of what that thread last reported.
#include "shell/main_window.h"

namespace quorvane::shell {

namespace {

ui_text::Text MessageOf(settings::SaveProblem problem) {
  switch (problem) {
    case settings::SaveProblem::ReadOnlyFile: return ui_text::Text::SettingsFileReadOnly;
    case settings::SaveProblem::ReadOnlyFolder: return ui_text::Text::SettingsFolderReadOnly;
    case settings::SaveProblem::Locked: return ui_text::Text::SettingsFileLocked;
    case settings::SaveProblem::FolderInTheWay: return ui_text::Text::SettingsFileIsFolder;
    case settings::SaveProblem::LinkLoop: return ui_text::Text::SettingsLinkLoop;
    case settings::SaveProblem::Damaged: return ui_text::Text::SettingsFileDamaged;
    case settings::SaveProblem::None:
    case settings::SaveProblem::Failed: break;
  }
  return ui_text::Text::SettingsNotSaved;
}

const char* TraceNameOf(settings::SaveProblem problem) {
  switch (problem) {
    case settings::SaveProblem::None: return "saved";
    case settings::SaveProblem::ReadOnlyFile: return "the file is read-only";
    case settings::SaveProblem::ReadOnlyFolder: return "the folder may not be written";
    case settings::SaveProblem::Locked: return "another program holds the file";
    case settings::SaveProblem::FolderInTheWay: return "a folder has the file's name";
    case settings::SaveProblem::LinkLoop: return "the file is a link that leads round in a circle";
    case settings::SaveProblem::Damaged: return "the file no longer reads as a settings file";
    case settings::SaveProblem::Failed: break;
  }
  return "the save failed";
}

}  // namespace

void MainWindow::WireSettingsSaving() {
  forms::Timer& look = settingsKeeping_.look;
  look.attachHost(&sys.timers);
  addTimer(look);
  look.setInterval(SettingsLookMs);
  look.onTimer = [this] { SaveChangedSettings(); };
}

void MainWindow::SaveChangedSettings() {
  SettingsKeeping& keeping = settingsKeeping_;
  if (keeping.saving || exitPathTaken_ || keeping.file == platform::FileState::Unreadable) return;
  settings::Settings now = CollectSettings();
  if (keeping.saved && now == *keeping.saved) return;
  if (keeping.retryLooks > 0) {
    --keeping.retryLooks;
    return;
  }
  keeping.saving = true;
  const settings::SaveResult result = settings::Save(sys.profile, settingsPath_, now,
                                                     keeping.saved ? &*keeping.saved : nullptr);
  if (result.saved()) {
    // A list too long for the file leaves the file's own; the exit says so,
    // and so still finds it different from what the file holds.
    std::optional<std::vector<std::string>> fileTargets;
    if (result.report["Windows"] == settings::WriteOutcome::TooLong && keeping.saved)
      fileTargets = keeping.saved->targets;
    keeping.saved = std::move(now);
    if (fileTargets) keeping.saved->targets = std::move(*fileTargets);
    keeping.problemTold = false;
  } else {
    keeping.retryLooks = SaveRetryLooks;
    ReportSaveProblem(result, /*box=*/true);
  }
  keeping.saving = false;
}

void MainWindow::ReportSaveProblem(const settings::SaveResult& result, bool box) {
  if (result.saved()) return;
  log_.write("settings: " + settingsPath_ + " not saved: " + TraceNameOf(result.problem));
  if (settingsKeeping_.problemTold || !box) return;
  // Marked before the box: the box lets other handlers run, an exit among them.
  settingsKeeping_.problemTold = true;
  sys.shell.messageBox(ui_text::Fill(language_, MessageOf(result.problem), settingsPath_),
                       std::string(uiText(ui_text::Text::NoteTitle)), platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
}

}  // namespace quorvane::shell
