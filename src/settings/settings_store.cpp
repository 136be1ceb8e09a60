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

// The file's own name of a game's layer section, if it has one.
std::optional<std::string> LayerSectionOfGame(const std::vector<std::string>& sections, std::string_view process) {
  for (const std::string& section : sections)
    if (const std::optional<std::string> game = GameOfLayerSection(section); game && SameProcess(*game, process))
      return section;
  return std::nullopt;
}

bool HasSection(const std::vector<std::string>& sections, std::string_view name) {
  for (const std::string& section : sections)
    if (text::FoldCase(section) == text::FoldCase(name)) return true;
  return false;
}

// A row-set section: the same keys whatever rows it holds.
RowSet ReadRowSet(platform::Profile& profile, const std::string& file, const std::string& section) {
  RowSet rows;
  for (const RowSetField& field : RowSetFields())
    field.read(ReadValue(profile, file, section, field.key, field.wholeValue), rows);
  return rows;
}

GameRows ReadGame(platform::Profile& profile, const std::string& file, const std::vector<std::string>& sections,
                  const std::string& section, std::string process) {
  GameRows game(std::move(process));
  game.rows = ReadRowSet(profile, file, section);
  if (const std::optional<std::string> layer = LayerSectionOfGame(sections, game.process))
    game.layer = ReadRowSet(profile, file, *layer);
  return game;
}

// Every key of the main table, then the games of the list with a section.
LoadResult ReadAll(platform::Profile& profile, const std::string& file) {
  LoadResult result;
  result.file = FileState::Readable;
  const std::span<const Field> fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    const std::string text = ReadValue(profile, file, std::string(field.section), field.key, field.wholeValue);
    result.report.at(i) = field.read(text, result.settings);
  }
  const std::vector<std::string> sections = profile.sectionNames(file);
  if (HasSection(sections, LayerSection)) result.settings.layer = ReadRowSet(profile, file, std::string(LayerSection));
  for (const std::string& target : result.settings.targets) {
    if (FindGame(result.settings.games, target)) continue;  // a name listed twice has one section
    const std::optional<std::string> section = SectionOfGame(sections, target);
    if (!section) continue;
    result.settings.games.push_back(ReadGame(profile, file, sections, *section, target));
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
    return put(section, key, value);
  }

  // A key newer than the players' files: its default goes into the file
  // only over a value the file holds.
  template <class Record>
  WriteOutcome write(const std::string& section, const FieldInfo<Record>& field, const Record& now,
                     const Record* since) {
    const std::string value = field.write(now);
    const std::optional<std::string> before = since ? std::optional(field.write(*since)) : std::nullopt;
    if (field.onlyWhenSet && value == field.defaultText) {
      if (failed) return WriteOutcome::Failed;
      const std::string held = before ? *before : ini::ReadIniValue(profile, copy, section, field.key);
      if (held.empty() || held == value) return WriteOutcome::Unchanged;
    }
    return write(section, field.key, value, before);
  }

  WriteOutcome put(const std::string& section, std::string_view key, const std::string& value) {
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

void WriteRowSet(Writing& w, const std::string& section, const RowSet& rows, const RowSet* before) {
  for (const RowSetField& field : RowSetFields()) w.write(section, field, rows, before);
}

void DeleteSection(Writing& w, const std::optional<std::string>& section) {
  if (!section || w.failed) return;
  if (!w.profile.deleteSection(w.copy, *section)) {
    w.failed = true;
    return;
  }
  w.changed = true;
}

void WriteGames(Writing& w, const Settings& settings, const Settings* since) {
  if (settings.layer) {
    const RowSet* before = since && since->layer ? &*since->layer : nullptr;
    WriteRowSet(w, std::string(LayerSection), *settings.layer, before);
  }
  for (const GameRows& game : settings.games) {
    const GameRows* before = since ? FindGame(since->games, game.process) : nullptr;
    WriteRowSet(w, GameSection(game.process), game.rows, before ? &before->rows : nullptr);
    if (game.layer) {
      const RowSet* layerBefore = before && before->layer ? &*before->layer : nullptr;
      WriteRowSet(w, LayerSectionOf(game.process), *game.layer, layerBefore);
    }
  }
  // A listed game without rows of its own has no section (nor a layer of
  // its own); one whose game has left the list stays, unused.
  if (w.failed) return;
  const std::vector<std::string> sections = w.profile.sectionNames(w.copy);
  for (const std::string& target : settings.targets) {
    if (FindGame(settings.games, target)) continue;
    DeleteSection(w, SectionOfGame(sections, target));
    DeleteSection(w, LayerSectionOfGame(sections, target));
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
  const std::vector<std::string> sections = profile.sectionNames(file);
  const std::optional<std::string> section = SectionOfGame(sections, process);
  if (!section) return std::nullopt;
  return ReadGame(profile, file, sections, *section, std::string(process));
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
    for (WriteOutcome& outcome : w.result.report.all()) outcome = WriteOutcome::Failed;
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
      for (WriteOutcome& outcome : w.result.report.all()) outcome = WriteOutcome::Failed;
      return w.result;
    }
  }

  const std::span<const Field> fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    w.result.report.at(i) = w.write(std::string(fields[i].section), fields[i], settings, since);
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
    for (WriteOutcome& outcome : w.result.report.all())
      if (outcome == WriteOutcome::Written) outcome = WriteOutcome::Failed;
  }
  return w.result;
}

}  // namespace quorvane::settings
