// How long the program's settings save takes against the system's own file
// calls, for the save-cost measurement (bench/wine/save_time.py). For a
// file of N targets of which G have a game section of their own it prints:
//   load_ms, save_one_ms (one changed flag), save_all_ms (every value,
//   nothing known of the file), bare_ms (the same bytes written beside the
//   file and put in its place), bytes
// each the median of the rounds.
//
//   save_time.exe <folder> <targets> <games> <rounds>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bindings/rows.h"
#include "e2e_args.h"
#include "platform/profile.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_profile.h"
#include "settings/settings.h"

namespace {

using namespace quorvane;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

settings::Settings Made(int targets, int games) {
  settings::Settings s;
  s.targets.clear();
  for (int i = 0; i < targets; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "t%04d.exe", i);
    s.targets.emplace_back(name);
    if (i < games) {
      settings::GameRows rows(name);
      bindings::LoadKey(rows.rows.rows[0].key, static_cast<std::int16_t>(65 + i % 26));
      s.games.push_back(rows);
    }
  }
  return s;
}

}  // namespace

int main() {
  std::wstring folderName = L".";
  std::wstring targetsText = L"3000", gamesText = L"100", roundsText = L"5";
  if (!e2e::Args("save_time")
           .positional("folder", folderName, false)
           .positional("targets", targetsText, false)
           .positional("games", gamesText, false)
           .positional("rounds", roundsText, false)
           .parse())
    return 2;
  const int targets = std::stoi(targetsText), games = std::stoi(gamesText), rounds = std::stoi(roundsText);
  const std::string file = platform::win32::WideToUtf8(folderName) + "\\save_time.ini";
  platform::win32::Win32Profile profile;
  profile.deleteFile(file);
  const settings::Settings made = Made(targets, games);
  if (!settings::Save(profile, file, made).saved()) {
    std::printf("FAIL the first save\n");
    return 1;
  }
  std::vector<double> load, one, all, bare;
  std::size_t bytes = 0;
  for (int r = 0; r < rounds; ++r) {
    Clock::time_point t = Clock::now();
    const settings::LoadResult loaded = settings::Load(profile, file);
    load.push_back(Ms(t));
    settings::Settings changed = loaded.settings;
    changed.rows.delayClick = !changed.rows.delayClick;
    t = Clock::now();
    const bool savedOne = settings::Save(profile, file, changed, &loaded.settings).saved();
    one.push_back(Ms(t));
    t = Clock::now();
    const bool savedAll = settings::Save(profile, file, loaded.settings).saved();
    all.push_back(Ms(t));
    if (!savedOne || !savedAll) {
      std::printf("FAIL a save\n");
      return 1;
    }
    const platform::FileBytes held = profile.readFile(file);
    bytes = held.bytes.size();
    t = Clock::now();
    const std::string copy = file + ".bare";
    if (profile.writeFile(copy, held.bytes) != platform::FileError::None ||
        profile.replaceFile(copy, file) != platform::FileError::None) {
      std::printf("FAIL the bare write\n");
      return 1;
    }
    bare.push_back(Ms(t));
  }
  std::printf("targets=%d games=%d bytes=%zu load_ms=%.2f save_one_ms=%.2f save_all_ms=%.2f bare_ms=%.2f\n", targets,
              games, bytes, Median(load), Median(one), Median(all), Median(bare));
  return 0;
}
