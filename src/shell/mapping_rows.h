#pragma once
// The rows the main window edits: the main rows, and the rows of the games
// that have their own. The mapping frame shows one set at a time; the
// engine's configuration and the settings file are made from these sets,
// never from the controls that show them.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/mapping_types.h"
#include "settings/settings.h"

namespace quorvane::shell {

// A row's key as its key field binds it: the code the engine sends and the
// name the field shows. The settings file keeps the code of the name, so a
// key without a name of its own (shown "Err") is sent until the program
// ends but not kept.
struct RowKey {
  std::int32_t code = 0;
  std::string name;
  bool operator==(const RowKey&) const = default;
};

// The delay the spin control starts with, and the range it holds.
inline constexpr double FirstDelayMs = 10;
inline constexpr double LeastDelayMs = 10;
inline constexpr double MostDelayMs = 1000;

// One set of rows with what goes with them.
struct Rows {
  std::array<RowKey, engine::RowCount> keys{};
  // Action list indexes; -1 is a list without a selection, as a new one stands.
  std::array<std::int32_t, engine::RowCount> actions = [] {
    std::array<std::int32_t, engine::RowCount> none{};
    none.fill(-1);
    return none;
  }();
  std::array<engine::PressMode, engine::RowCount> modes{};
  std::array<std::uint8_t, engine::RowCount> mods{};
  bool delayClick = false;
  // As the spin control reported it: while the player types, it may stand
  // outside the range until the field is left.
  double delay = FirstDelayMs;
  bool wheelLatch = false;
  bool realScanCodes = false;
  bool operator==(const Rows&) const = default;
};

// The field's text becomes `name`: the row binds the code of the name, and
// nothing changes when the field shows that name already (a field's Change
// is raised only for a new text).
void NameKey(RowKey& key, const std::string& name);
// The key a settings file's code stands for, bound as its name would be.
void LoadKey(RowKey& key, std::int16_t code);

// Whether an action list takes this index (-1: no selection).
bool ActionListTakes(std::int32_t index);
// The delay within the spin control's range.
double DelayInRange(double delay);
// How a row presses: wheel rows have no release, so they always tap.
engine::PressMode EffectiveMode(const Rows& rows, int row);

// What a key field shows: the modifiers the row adds, then its key
// ("Ctrl+Q"); a modifier that is the key itself is not named twice.
std::string KeyCaption(const Rows& rows, int row);

// The engine's rows of a set.
engine::RowSet EngineRows(const Rows& rows);
// A game's section of the settings file, and back.
settings::GameRows SavedRows(const Rows& rows, std::string process);
Rows LoadedRows(const settings::GameRows& saved);

// The main rows and the own rows of games. A game is named as the target
// list holds it and found without regard to letter case, as the list finds
// it; rows stay with a game that leaves the list, so that it finds them
// again when it comes back.
class MappingRows {
 public:
  Rows& main() { return main_; }
  const Rows& main() const { return main_; }

  // The game's own rows; none when it uses the main rows.
  Rows* game(std::string_view process);
  const Rows* game(std::string_view process) const;
  // Gives the game these rows as its own (replacing any it had).
  Rows& setGame(std::string_view process, const Rows& rows);
  // The game uses the main rows from now on.
  void dropGame(std::string_view process);
  void dropAllGames() { games_.clear(); }

  // Every game's own rows, by the process name in lower case.
  std::map<std::string, Rows>& games() { return games_; }
  const std::map<std::string, Rows>& games() const { return games_; }

 private:
  Rows main_;
  std::map<std::string, Rows> games_;
};

}  // namespace quorvane::shell
