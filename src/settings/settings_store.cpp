// Loading and saving the settings file: the file read once into memory and
// the tables walked over it, a file that cannot be read told apart from a
// missing one, and every save made whole in memory, written once into a copy
// beside the file and checked before it takes the file's place.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "settings/ini_document.h"
#include "settings/ini_file.h"
#include "settings/process_names.h"
#include "settings/settings.h"
#include "targets/target_list.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace quorvane::settings {

namespace {

using platform::FileError;
using platform::FileState;

// The true names of the targets the file's code page cannot hold.
constexpr std::string_view TargetSpellingsKey = "WindowsUtf8";

std::string ReadValue(const ini::Document& doc, std::string_view section, std::string_view key, bool wholeValue) {
  std::string value = doc.value(section, key);
  // A plain read gets a buffer of 255 units: at most 254 of a value come back.
  if (!wholeValue) value.resize(text::FirstUtf16Units(value, ini::ValueBufferSize - 1).size());
  return value;
}

bool SameProcess(std::string_view a, std::string_view b) { return text::FoldCase(a) == text::FoldCase(b); }

// The file's own name of the section of a game, if it has one.
std::optional<std::string> SectionOfGame(const std::vector<std::string>& sections, std::string_view process) {
  for (const std::string& section : sections)
    if (const std::optional<std::string> game = GameOfSection(section); game && SameProcess(*game, process))
      return section;
  return std::nullopt;
}

// The file's sections of one kind (a game's own rows, a game's layer) by the
// folded name of their game, the first of each: a lookup per target stays
// cheap however many sections there are.
class GameSections {
 public:
  using GameOf = std::optional<std::string> (*)(std::string_view section);
  GameSections(const std::vector<std::string>& sections, GameOf gameOf) {
    for (const std::string& section : sections)
      if (const std::optional<std::string> game = gameOf(section)) byGame_.emplace(text::FoldCase(*game), section);
  }
  std::optional<std::string> of(std::string_view process) const {
    const auto it = byGame_.find(text::FoldCase(process));
    if (it == byGame_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::unordered_map<std::string, std::string> byGame_;
};

bool HasSection(const std::vector<std::string>& sections, std::string_view name) {
  for (const std::string& section : sections)
    if (text::FoldCase(section) == text::FoldCase(name)) return true;
  return false;
}

const GameRows* FindGame(const std::vector<GameRows>& games, std::string_view process) {
  for (const GameRows& game : games)
    if (SameProcess(game.process, process)) return &game;
  return nullptr;
}

// Reads one field; a value its rule refused is noted with what stands in for it.
template <class FieldT, class Record>
ReadOutcome ReadField(const ini::Document& doc, const FieldT& field, std::string_view section, Record& into,
                      std::vector<RefusedValue>* refused) {
  const std::string text = ReadValue(doc, section, field.key, field.wholeValue);
  const ReadOutcome outcome = field.read(text, into);
  if (outcome == ReadOutcome::Malformed && refused)
    refused->push_back({std::string(section), std::string(field.key), text, field.write(into)});
  return outcome;
}

// A row-set section: the same keys whatever rows it holds.
RowSet ReadRowSet(const ini::Document& doc, const std::string& section, std::vector<RefusedValue>* refused) {
  RowSet rows;
  for (const RowSetField& field : RowSetFields()) ReadField(doc, field, section, rows, refused);
  return rows;
}

GameRows ReadGame(const ini::Document& doc, const GameSections& layers, const std::string& section, std::string process,
                  std::vector<RefusedValue>* refused) {
  GameRows game(std::move(process));
  game.rows = ReadRowSet(doc, section, refused);
  if (const std::optional<std::string> layer = layers.of(game.process)) game.layer = ReadRowSet(doc, *layer, refused);
  return game;
}

// A file that holds NUL bytes (UTF-16 without its mark, a binary file) or
// content without a single section of the program's is no settings file:
// reading it as one would give defaults, and the first save would put them
// in the player's file.
bool IsSettingsFile(const ini::Document& doc) {
  if (doc.holdsNul()) return false;
  if (!doc.hasContent()) return true;
  for (const std::string& section : doc.sectionNames())
    if (text::EqualAsciiNoCase(section, ini::SettingsSection) || text::EqualAsciiNoCase(section, MainSection) ||
        text::EqualAsciiNoCase(section, LayerSection) || GameOfSection(section) || GameOfLayerSection(section))
      return true;
  return false;
}

// Every key of the main table, then the games of the list with a section.
LoadResult ReadAll(platform::Profile& profile, std::string_view bytes) {
  LoadResult result;
  const ini::Document doc(profile, bytes);
  if (!IsSettingsFile(doc)) {
    result.file = FileState::Unreadable;
    result.why = UnreadableWhy::Damaged;
    return result;
  }
  result.file = FileState::Readable;
  const std::span<const Field> fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    result.report.at(i) = ReadField(doc, fields[i], fields[i].section, result.settings, &result.refused);
  const std::vector<std::string> names = doc.sectionNames();
  if (HasSection(names, LayerSection))
    result.settings.layer = ReadRowSet(doc, std::string(LayerSection), &result.refused);
  const GameSections sections(names, GameOfSection);
  const GameSections layers(names, GameOfLayerSection);
  std::unordered_set<std::string> read;
  for (const std::string& target : result.settings.targets) {
    const std::optional<std::string> section = sections.of(target);
    if (!section) continue;
    if (!read.insert(text::FoldCase(target)).second) continue;  // a name listed twice has one section
    result.settings.games.push_back(ReadGame(doc, layers, *section, target, &result.refused));
  }
  return result;
}

// Pieces of "WindowsUtf8" that do not decode are kept as the file has them:
// they may be a later program's, or a hand's, and no save may lose them.
std::string KeptSpellingPieces(std::string_view stored) {
  std::string kept;
  for (const std::string& piece : targets::TargetList::Split(stored))
    if (const std::optional<std::string> name = DecodeName(piece); !name || name->empty())
      kept += piece + targets::TargetList::Separator;
  return kept;
}

// The save so far: the copy being built in memory, and whether anything changed.
struct Writing {
  ini::Document& doc;
  SaveResult result;
  bool changed = false;

  // One value into the copy, unless the file holds it already.
  WriteOutcome write(std::string_view section, std::string_view key, const std::string& value,
                     const std::optional<std::string>& before) {
    if (before && *before == value) return WriteOutcome::Unchanged;
    // The profile functions would refuse it too; saying why lets the window tell the user.
    if (value.size() > platform::MaxProfileTextBytes) return WriteOutcome::TooLong;
    if (!doc.setValue(section, key, value)) return WriteOutcome::TooLong;
    changed = true;
    return WriteOutcome::Written;
  }

  // A key newer than the players' files: its default goes into the file
  // only over a value the file holds.
  template <class Record>
  WriteOutcome write(std::string_view section, const FieldInfo<Record>& field, const Record& now, const Record* since,
                     std::string extra = {}) {
    const std::string value = field.write(now) + extra;
    const std::optional<std::string> before = since ? std::optional(field.write(*since)) : std::nullopt;
    if (field.onlyWhenSet && value == field.defaultText) {
      const std::string held = before ? *before : doc.value(section, field.key);
      if (held.empty() || held == value) return WriteOutcome::Unchanged;
    }
    return write(section, field.key, value, before);
  }
};

SaveProblem ProblemOf(FileError error) {
  switch (error) {
    case FileError::None: return SaveProblem::None;
    case FileError::InUse: return SaveProblem::Locked;
    case FileError::AccessDenied: return SaveProblem::ReadOnlyFolder;
    case FileError::LinkLoop: return SaveProblem::LinkLoop;
    case FileError::NotFound:
    case FileError::Other: break;
  }
  return SaveProblem::Failed;
}

void WriteRowSet(Writing& w, const std::string& section, const RowSet& rows, const RowSet* before) {
  for (const RowSetField& field : RowSetFields()) w.write(section, field, rows, before);
}

void DeleteSection(Writing& w, const std::optional<std::string>& section) {
  if (!section) return;
  w.doc.deleteSection(*section);
  w.changed = true;
}

void WriteGames(Writing& w, const Settings& settings, const Settings* since) {
  const std::vector<std::string> names = w.doc.sectionNames();
  const GameSections sections(names, GameOfSection);
  const GameSections layers(names, GameOfLayerSection);
  if (settings.layer) {
    const RowSet* before = since && since->layer ? &*since->layer : nullptr;
    WriteRowSet(w, std::string(LayerSection), *settings.layer, before);
  }
  std::unordered_set<std::string> withRows;
  for (const GameRows& game : settings.games) withRows.insert(text::FoldCase(game.process));
  for (const GameRows& game : settings.games) {
    const GameRows* before = since ? FindGame(since->games, game.process) : nullptr;
    // The section the file has for the game, whatever its spelling: a second
    // one under the program's own spelling would lose to it at the next start.
    WriteRowSet(w, sections.of(game.process).value_or(GameSection(game.process)), game.rows,
                before ? &before->rows : nullptr);
    if (game.layer) {
      const RowSet* layerBefore = before && before->layer ? &*before->layer : nullptr;
      WriteRowSet(w, layers.of(game.process).value_or(LayerSectionOf(game.process)), *game.layer, layerBefore);
    }
  }
  // A listed game without rows of its own has no section (nor a layer of
  // its own); one whose game has left the list stays, unused.
  for (const std::string& target : settings.targets) {
    if (withRows.contains(text::FoldCase(target))) continue;
    DeleteSection(w, sections.of(target));
    DeleteSection(w, layers.of(target));
  }
}

void FailAll(SaveResult& result) {
  for (WriteOutcome& outcome : result.report.all()) outcome = WriteOutcome::Failed;
}

// Whether the copy holds exactly what was written: a disk that took fewer
// bytes than it was given, and said nothing, must not cut the file short.
bool ReadsBack(platform::Profile& profile, const std::string& copy, const std::string& bytes) {
  const platform::FileBytes back = profile.readFile(copy);
  return back.error == FileError::None && back.bytes == bytes;
}

}  // namespace

LoadResult Load(platform::Profile& profile, const std::string& file) {
  for (int attempt = 0;; ++attempt) {
    const FileState before = profile.lookAtFile(file).state;
    if (before == FileState::Readable) {
      const platform::FileBytes read = profile.readFile(file);
      if (read.error == FileError::None) return ReadAll(profile, read.bytes);
    } else if (before == FileState::LinkLoop) {
      LoadResult result;
      result.file = FileState::Unreadable;
      result.why = UnreadableWhy::LinkLoop;
      return result;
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
  const platform::FileBytes read = profile.readFile(file);
  if (read.error != FileError::None) return std::nullopt;
  const ini::Document doc(profile, read.bytes);
  if (!IsSettingsFile(doc)) return std::nullopt;
  const std::vector<std::string> names = doc.sectionNames();
  const std::optional<std::string> section = SectionOfGame(names, process);
  if (!section) return std::nullopt;
  return ReadGame(doc, GameSections(names, GameOfLayerSection), *section, std::string(process), nullptr);
}

std::string SaveCopyPath(const std::string& file) { return file + ".tmp"; }

SaveResult Save(platform::Profile& profile, const std::string& file, const Settings& settings, const Settings* since) {
  SaveResult result;
  const platform::FileLook look = profile.lookAtFile(file);
  switch (look.state) {
    case FileState::Folder: result.problem = SaveProblem::FolderInTheWay; break;
    case FileState::Unreadable: result.problem = SaveProblem::Locked; break;
    case FileState::LinkLoop: result.problem = SaveProblem::LinkLoop; break;
    case FileState::Readable:
      if (look.readOnly) result.problem = SaveProblem::ReadOnlyFile;
      break;
    case FileState::Missing: break;
  }
  // A link is kept: the file it leads to is the one replaced.
  const platform::FinalPath target = profile.finalPath(file);
  if (result.saved() && target.error != FileError::None) result.problem = ProblemOf(target.error);
  if (!result.saved()) {
    FailAll(result);
    return result;
  }

  std::string bytes;
  if (look.state == FileState::Readable) {
    platform::FileBytes read = profile.readFile(file);
    if (read.error != FileError::None) {
      result.problem = ProblemOf(read.error);
      FailAll(result);
      return result;
    }
    bytes = std::move(read.bytes);
  } else {
    // A file that has gone meanwhile holds nothing: every value is written.
    since = nullptr;
  }
  ini::Document doc(profile, bytes);
  if (!IsSettingsFile(doc)) {
    result.problem = SaveProblem::Damaged;
    FailAll(result);
    return result;
  }

  Writing w{doc, {}};
  const std::string storedSpellings = doc.value(ini::SettingsSection, TargetSpellingsKey);
  const std::span<const Field> fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    const bool spellings = field.key == TargetSpellingsKey;
    const bool spellingsChanged = spellings && !(since && field.write(*since) == field.write(settings));
    w.result.report.at(i) = w.write(field.section, field, settings, since,
                                    spellingsChanged ? KeptSpellingPieces(storedSpellings) : std::string());
  }
  WriteGames(w, settings, since);
  if (!w.changed) return w.result;

  const std::string copy = SaveCopyPath(target.path);
  // A copy left by a save that was cut short goes first.
  profile.deleteFile(copy);
  const std::string written = doc.bytes();
  if (const FileError error = profile.writeFile(copy, written); error != FileError::None) {
    // A copy that could not even be made tells of the folder.
    w.result.problem = ProblemOf(error);
  } else if (!ReadsBack(profile, copy, written)) {
    w.result.problem = SaveProblem::Failed;
  } else if (const FileError replaced = profile.replaceFile(copy, target.path); replaced != FileError::None) {
    w.result.problem = ProblemOf(replaced);
    // The folder took the copy, so a refusal now is the file's own: made
    // read-only meanwhile, or denied in a way no look can tell.
    if (replaced == FileError::AccessDenied)
      w.result.problem = profile.lookAtFile(file).readOnly ? SaveProblem::ReadOnlyFile : SaveProblem::Failed;
  }
  if (w.result.saved()) return w.result;
  profile.deleteFile(copy);
  // With nothing known of the file, no value can be said to be in it.
  if (!since) FailAll(w.result);
  for (WriteOutcome& outcome : w.result.report.all())
    if (outcome == WriteOutcome::Written) outcome = WriteOutcome::Failed;
  return w.result;
}

}  // namespace quorvane::settings
