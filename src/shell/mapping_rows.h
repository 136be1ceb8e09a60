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

#include "bindings/rows.h"
#include "engine/mapping_types.h"

namespace quorvane::shell {

// The rows the window edits are the bindings' rows, as values.
using bindings::RowKey;
using Rows = bindings::RowSet;

// The delay the spin control starts with, and the range it holds.
inline constexpr double FirstDelayMs = 10;
inline constexpr double LeastDelayMs = 10;
inline constexpr double MostDelayMs = 1000;

// The rows of a fresh window: every action list without a selection, as a new one stands.
Rows FreshRows();

// Whether an action list takes this index (-1: no selection).
bool ActionListTakes(std::int32_t index);
// The delay within the spin control's range.
double DelayInRange(double delay);

// What a key field shows: the modifiers the row adds, then its key
// ("Ctrl+Q"); a modifier that is the key itself is not named twice.
std::string KeyCaption(const Rows& rows, int row);
// The same for a long or double key with its modifiers; "" for none.
std::string SendKeyCaption(std::int32_t code, std::uint8_t mods);

// The rows as they leave the window, for the engine and the settings file:
// the delay within the spin control's range (while the player types, the
// spin control may report a number outside it), only modifier bits.
Rows SettledRows(const Rows& rows);
// A game's rows as the settings file gave them: an index no action list
// holds leaves its row without a selection, as it does a main row.
Rows LoadedRows(const Rows& saved);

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
  Rows main_ = FreshRows();
  std::map<std::string, Rows> games_;
};

}  // namespace quorvane::shell
