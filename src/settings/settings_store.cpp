// Loading and saving the settings file: the tables walked once each way, a
// file that cannot be read told apart from a missing one, and every save
// made whole in a copy beside the file before it takes the file's place.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/ini_file.h"
#include "settings/ini_read.h"
#include "settings/process_names.h"
#include "settings/settings.h"
#include "text/case_fold.h"

namespace quorvane::settings {

namespace {

using platform::FileError;
using platform::FileState;

std::string ReadValue(platform::Profile& profile, const std::string& file, const std::string& section,
                      std::string_view key, bool wholeValue) {
  const std::string k(key);
  return wholeValue ? ini::ReadWholeIniValue(profile, file, section, k) : ini::ReadIniValue(profile, file, section, k);
}

bool SameProcess(std::string_view a, std::string_view b) { return text::FoldCase(a) == text::FoldCase(b); }

// The file's own name of the section of a game, if it has one.
std::optional<std::string> SectionOfGame(const std::vector<std::string>& sections, std::string_view process) {
  for (const std::string& section : sections)
    if (const std::optional<std::string> game = GameOfSection(section); game && SameProcess(*game, process))
      return section;
  return std::nullopt;
}

const GameRows* FindGame(const std::vector<GameRows>& games, std::string_view process) {
  for (const GameRows& game : games)
    if (SameProcess(game.process, process)) return &game;
  return nullptr;
}

GameRows ReadGame(platform::Profile& profile, const std::string& file, const std::string& section,
                  std::string process) {
  GameRows game(std::move(process));
  for (const GameField& field : GameFields())
    field.read(ReadValue(profile, file, section, field.key, field.wholeValue), game);
  return game;
}

// Every key of the main table, then the games of the list with a section.
LoadResult ReadAll(platform::Profile& profile, const std::string& file) {
  LoadResult result;
  result.file = FileState::Readable;
  for (const Field& field : Fields()) {
    const std::string text = ReadValue(profile, file, std::string(field.section), field.key, field.wholeValue);
    result.report[field.id] = field.read(text, result.settings);
  }
  const std::vector<std::string> sections = profile.sectionNames(file);
  for (const std::string& target : result.settings.targets) {
    if (FindGame(result.settings.games, target)) continue;  // a name listed twice has one section
    const std::optional<std::string> section = SectionOfGame(sections, target);
    if (!section) continue;
    result.settings.games.push_back(ReadGame(profile, file, *section, target));
  }
  return result;
}

// The save so far: what went into the copy, and whether anything did.
struct Writing {
  platform::Profile& profile;
  const std::string& copy;
  SaveResult result;
  bool changed = false;
  bool failed = false;

  // One value into the copy, unless the file holds it already.
  WriteOutcome write(const std::string& section, std::string_view key, const std::string& value,
                     const std::optional<std::string>& before) {
    if (failed) return WriteOutcome::Failed;
    if (before && *before == value) return WriteOutcome::Unchanged;
    // The profile call would refuse it too; saying why lets the window tell the user.
    if (value.size() > platform::MaxProfileTextBytes) return WriteOutcome::TooLong;
    if (!ini::WriteIniValue(profile, copy, section, std::string(key), value)) {
      failed = true;
      return WriteOutcome::Failed;
    }
    changed = true;
    return WriteOutcome::Written;
  }
};

SaveProblem ProblemOf(FileError error) {
  switch (error) {
    case FileError::None: return SaveProblem::None;
    case FileError::InUse: return SaveProblem::Locked;
    case FileError::AccessDenied: return SaveProblem::ReadOnlyFolder;
    case FileError::NotFound:
    case FileError::Other: break;
  }
  return SaveProblem::Failed;
}

void WriteGames(Writing& w, const Settings& settings, const Settings* since) {
  for (const GameRows& game : settings.games) {
    const GameRows* before = since ? FindGame(since->games, game.process) : nullptr;
    const std::string section = GameSection(game.process);
    for (const GameField& field : GameFields()) {
      const std::optional<std::string> old = before ? std::optional(field.write(*before)) : std::nullopt;
      w.write(section, field.key, field.write(game), old);
    }
  }
  // A listed game without rows of its own has no section; one whose game
  // has left the list stays, unused.
  if (w.failed) return;
  const std::vector<std::string> sections = w.profile.sectionNames(w.copy);
  for (const std::string& target : settings.targets) {
    if (FindGame(settings.games, target)) continue;
    const std::optional<std::string> section = SectionOfGame(sections, target);
    if (!section) continue;
    if (!w.profile.deleteSection(w.copy, *section)) {
      w.failed = true;
      return;
    }
    w.changed = true;
  }
}

}  // namespace

LoadResult Load(platform::Profile& profile, const std::string& file) {
  for (int attempt = 0;; ++attempt) {
    const FileState before = profile.lookAtFile(file).state;
    if (before == FileState::Readable) {
      LoadResult result = ReadAll(profile, file);
      // A file taken away while it was read may have read as partly empty.
      if (profile.lookAtFile(file).state != FileState::Unreadable) return result;
    } else if (before != FileState::Unreadable) {
      LoadResult result;
      result.file = before;
      if (before == FileState::Missing) result.settings = FirstStartSettings();
      return result;
    }
    if (attempt == UnreadableRetries) {
      LoadResult result;
      result.file = FileState::Unreadable;
      return result;
    }
    profile.pause(UnreadableRetryMs);
  }
}

std::optional<GameRows> LoadGame(platform::Profile& profile, const std::string& file, std::string_view process) {
  if (profile.lookAtFile(file).state != FileState::Readable) return std::nullopt;
  const std::optional<std::string> section = SectionOfGame(profile.sectionNames(file), process);
  if (!section) return std::nullopt;
  return ReadGame(profile, file, *section, std::string(process));
}

std::string SaveCopyPath(const std::string& file) { return file + ".tmp"; }

SaveResult Save(platform::Profile& profile, const std::string& file, const Settings& settings, const Settings* since) {
  const std::string copy = SaveCopyPath(file);
  Writing w{profile, copy, {}};
  const platform::FileLook look = profile.lookAtFile(file);
  switch (look.state) {
    case FileState::Folder: w.result.problem = SaveProblem::FolderInTheWay; break;
    case FileState::Unreadable: w.result.problem = SaveProblem::Locked; break;
    case FileState::Readable:
      if (look.readOnly) w.result.problem = SaveProblem::ReadOnlyFile;
      break;
    case FileState::Missing: break;
  }
  if (!w.result.saved()) {
    for (const Field& field : Fields()) w.result.report[field.id] = WriteOutcome::Failed;
    return w.result;
  }

  // A file that has gone meanwhile holds nothing: every value is written.
  if (look.state == FileState::Missing) since = nullptr;
  // A copy left by a save that was cut short goes first.
  profile.deleteFile(copy);
  if (look.state == FileState::Readable) {
    const FileError copied = profile.copyFile(file, copy);
    if (copied != FileError::None) {
      w.result.problem = ProblemOf(copied);
      for (const Field& field : Fields()) w.result.report[field.id] = WriteOutcome::Failed;
      return w.result;
    }
  }

  for (const Field& field : Fields()) {
    const std::optional<std::string> old = since ? std::optional(field.write(*since)) : std::nullopt;
    w.result.report[field.id] = w.write(std::string(field.section), field.key, field.write(settings), old);
  }
  WriteGames(w, settings, since);

  FileError replaced = FileError::None;
  if (w.failed) {
    // A copy that could not even be made tells of the folder.
    replaced = profile.lookAtFile(copy).state == FileState::Missing ? FileError::AccessDenied : FileError::Other;
  } else if (w.changed) {
    replaced = profile.replaceFile(copy, file);
    // The folder took the copy, so a refusal now is the file's own: made
    // read-only meanwhile, or denied in a way no look can tell.
    if (replaced == FileError::AccessDenied)
      w.result.problem = profile.lookAtFile(file).readOnly ? SaveProblem::ReadOnlyFile : SaveProblem::Failed;
  }
  if (replaced != FileError::None || !w.changed) profile.deleteFile(copy);
  if (replaced != FileError::None) {
    if (w.result.saved()) w.result.problem = ProblemOf(replaced);
    for (const Field& field : Fields())
      if (w.result.report[field.id] == WriteOutcome::Written) w.result.report[field.id] = WriteOutcome::Failed;
  }
  return w.result;
}

}  // namespace quorvane::settings
