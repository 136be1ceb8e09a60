// The keys of a button's long and double press, the press time, the layer
// button and the layer sections: every key optional, an invalid value the
// same as a missing one, a layer section read and written with the same row
// keys as a game's, and a file from before them saved back with only what
// the player set added.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/sim/sim_profile.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace quorvane::settings {
namespace {

const std::string Path = "C:\\Games\\Quorvane\\Quorvane.ini";

class RowActionsFile : public ::testing::Test {
 protected:
  LoadResult load() { return Load(profile, Path); }
  SaveResult save(const Settings& s, const Settings* since = nullptr) { return Save(profile, Path, s, since); }
  std::string file() { return profile.file(Path).value_or(""); }
  sim::SimProfile profile;
};

TEST_F(RowActionsFile, EachKeyTakesOnlyItsOwnValues) {
  const auto T = ReadOutcome::Taken;
  const auto M = ReadOutcome::Malformed;
  const auto Missing = ReadOutcome::Missing;
  const struct {
    const char* line;
    std::function<void(Settings&)> expect;
    const char* key;
    ReadOutcome outcome;
  } cases[] = {
      {"LongKey0=65", [](Settings& s) { s.rows.rows[0].longKey = 65; }, "LongKey0", T},
      {"LongKey8=255", [](Settings& s) { s.rows.rows[8].longKey = 255; }, "LongKey8", T},
      {"LongKey1=0", [](Settings&) {}, "LongKey1", T},
      {"LongKey1=256", [](Settings&) {}, "LongKey1", M},
      {"LongKey1=-1", [](Settings&) {}, "LongKey1", M},
      {"LongKey1=A", [](Settings&) {}, "LongKey1", M},
      {"LongKey2=", [](Settings&) {}, "LongKey2", Missing},
      {"LongMods5=15", [](Settings& s) { s.rows.rows[5].longMods = AllMods; }, "LongMods5", T},
      {"LongMods5=16", [](Settings&) {}, "LongMods5", M},
      {"DoubleKey6=112", [](Settings& s) { s.rows.rows[6].doubleKey = 112; }, "DoubleKey6", T},
      {"DoubleKey6=0x70", [](Settings&) {}, "DoubleKey6", M},
      {"DoubleMods7=3", [](Settings& s) { s.rows.rows[7].doubleMods = ModCtrl | ModShift; }, "DoubleMods7", T},
      {"DoubleMods7=-3", [](Settings&) {}, "DoubleMods7", M},
      {"TapMs=40", [](Settings& s) { s.rows.tapMs = 40; }, "TapMs", T},
      {"TapMs=200", [](Settings& s) { s.rows.tapMs = 200; }, "TapMs", T},
      {"TapMs=201", [](Settings&) {}, "TapMs", M},
      {"TapMs=-1", [](Settings&) {}, "TapMs", M},
      {"LongMs=150", [](Settings& s) { s.longMs = 150; }, "LongMs", T},
      {"LongMs=2000", [](Settings& s) { s.longMs = 2000; }, "LongMs", T},
      {"LongMs=149", [](Settings&) {}, "LongMs", M},
      {"LongMs=2001", [](Settings&) {}, "LongMs", M},
      {"DoubleMs=100", [](Settings& s) { s.doubleMs = 100; }, "DoubleMs", T},
      {"DoubleMs=600", [](Settings& s) { s.doubleMs = 600; }, "DoubleMs", T},
      {"DoubleMs=99", [](Settings&) {}, "DoubleMs", M},
      {"DoubleMs=601", [](Settings&) {}, "DoubleMs", M},
      {"LayerRow=-1", [](Settings&) {}, "LayerRow", T},
      {"LayerRow=0", [](Settings& s) { s.layerRow = 0; }, "LayerRow", T},
      {"LayerRow=8", [](Settings& s) { s.layerRow = 8; }, "LayerRow", T},
      {"LayerRow=3", [](Settings&) {}, "LayerRow", M},
      {"LayerRow=4", [](Settings&) {}, "LayerRow", M},
      {"LayerRow=9", [](Settings&) {}, "LayerRow", M},
      {"LayerRow=-2", [](Settings&) {}, "LayerRow", M},
      {"LayerRow=middle", [](Settings&) {}, "LayerRow", M},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    profile.setFile(Path, std::string("[Quorvane]\r\n") + c.line + "\r\n");
    const LoadResult r = load();
    Settings expected;
    c.expect(expected);
    EXPECT_EQ(r.settings, expected);
    EXPECT_EQ(r.report[c.key], c.outcome);
  }
}

TEST_F(RowActionsFile, TheDefaultsAreNoneAndTheIssuesTimings) {
  const Settings s;
  EXPECT_EQ(s.longMs, 400);
  EXPECT_EQ(s.doubleMs, 250);
  EXPECT_EQ(s.layerRow, NoLayerRow);
  EXPECT_EQ(s.rows.tapMs, 0);
  EXPECT_FALSE(s.layer.has_value());
}

TEST_F(RowActionsFile, TheWheelRowsHaveNoLongOrDoubleKeys) {
  profile.setFile(Path, "[Quorvane]\r\nLongKey3=65\r\nDoubleKey4=66\r\n[Layer]\r\nLongKey3=67\r\n");
  const LoadResult r = load();
  EXPECT_EQ(r.settings.rows.rows[3].longKey, 0);
  EXPECT_EQ(r.settings.rows.rows[4].doubleKey, 0);
  ASSERT_TRUE(r.settings.layer.has_value());
  EXPECT_EQ(r.settings.layer->rows[3].longKey, 0);
}

TEST_F(RowActionsFile, LayerSectionsHoldTheRowKeysOfAGamesSection) {
  profile.setFile(Path,
                  "[Quorvane]\r\nWindows=war3.exe|dota.exe|\r\nLayerRow=5\r\n"
                  "[Layer]\r\nTxtHotKey1=81\r\nMods1=1\r\nLongKey1=87\r\nTapMs=30\r\nMode2=1\r\n"
                  "[Game:dota.exe]\r\nTxtHotKey0=65\r\n"
                  "[Layer:dota.exe]\r\nTxtHotKey0=66\r\nDoubleKey0=67\r\nDoubleMods0=8\r\n"
                  "[Layer:war3.exe]\r\nTxtHotKey0=68\r\n");
  const LoadResult r = load();
  EXPECT_EQ(r.settings.layerRow, 5);
  ASSERT_TRUE(r.settings.layer.has_value());
  EXPECT_EQ(r.settings.layer->rows[1].key.code, 81);
  EXPECT_EQ(r.settings.layer->rows[1].mods, ModCtrl);
  EXPECT_EQ(r.settings.layer->rows[1].longKey, 87);
  EXPECT_EQ(r.settings.layer->rows[2].mode, PressMode::Hold);
  EXPECT_EQ(r.settings.layer->tapMs, 30);
  ASSERT_EQ(r.settings.games.size(), 1u) << "a game's layer comes only with rows of its own";
  EXPECT_EQ(r.settings.games[0].rows.rows[0].key.code, 65);
  ASSERT_TRUE(r.settings.games[0].layer.has_value());
  EXPECT_EQ(r.settings.games[0].layer->rows[0].key.code, 66);
  EXPECT_EQ(r.settings.games[0].layer->rows[0].doubleKey, 67);
  EXPECT_EQ(r.settings.games[0].layer->rows[0].doubleMods, ModWin);

  // Saved back whole, it loads the same.
  profile.setFile(Path, "");
  ASSERT_TRUE(save(r.settings).saved());
  EXPECT_EQ(load().settings, r.settings);
}

TEST_F(RowActionsFile, ASaveAddsOnlyTheNewKeysThePlayerSet) {
  const std::string older =
      "[Quorvane]\r\nWindows=war3.exe|dota.exe|\r\nTxtHotKey1=65\r\n[Game:dota.exe]\r\nTxtHotKey0=66\r\n";
  profile.setFile(Path, older);
  const Settings before = load().settings;
  // A full save (as at exit): the keys players' files have always had, none of the newer ones.
  ASSERT_TRUE(save(before).saved());
  const std::string full = file();
  for (const char* newer :
       {"LongKey", "DoubleKey", "LongMods", "DoubleMods", "TapMs", "LongMs", "DoubleMs", "LayerRow", "[Layer"})
    EXPECT_EQ(full.find(newer), std::string::npos) << newer;

  // The player sets a long key, a press time and a layer button: those keys, and no others.
  Settings after = before;
  after.rows.rows[1].longKey = 'L';
  after.games[0].rows.tapMs = 40;
  after.layerRow = 2;
  ASSERT_TRUE(save(after, &before).saved());
  EXPECT_EQ(ini::ReadIniValue(profile, Path, "Quorvane", "LongKey1"), "76");
  EXPECT_EQ(ini::ReadIniValue(profile, Path, "Game:dota.exe", "TapMs"), "40");
  EXPECT_EQ(ini::ReadIniValue(profile, Path, "Quorvane", "LayerRow"), "2");
  EXPECT_EQ(file().find("LongMods"), std::string::npos);
  EXPECT_EQ(file().find("DoubleKey"), std::string::npos);

  // Set back to none, the value the file holds goes back to the default.
  ASSERT_TRUE(save(before).saved());
  EXPECT_EQ(ini::ReadIniValue(profile, Path, "Quorvane", "LongKey1"), "0");
  EXPECT_EQ(ini::ReadIniValue(profile, Path, "Quorvane", "LayerRow"), "-1");
  EXPECT_EQ(load().settings, before);
}

}  // namespace
}  // namespace quorvane::settings
