// The start/stop hotkey: loaded from the settings file and registered, set in
// its dialog from the tray menu, kept as it was when the system refuses a new
// one, and pressed from anywhere as a click of the start button.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_codes.h"
#include "settings_window_fixture.h"
#include "shell/toggle_hot_key.h"
#include "shell/toggle_hot_key_dialog.h"
#include "ui_text/ui_text.h"

namespace {

using quorvane::shell::HotKeyCombination;
using quorvane::shell::ToggleHotKeyDialog;
using quorvane::sim::SimHotKeys;
using quorvane::ui_text::Language;
using quorvane::ui_text::Text;
using settings_test::SettingsWindow;

constexpr std::int32_t F8 = 0x77;
constexpr std::int32_t F9 = 0x78;
constexpr std::uint8_t Ctrl = 1;
constexpr std::uint8_t Shift = 2;
constexpr std::uint8_t Alt = 4;
constexpr std::uint8_t Win = 8;
// The form toolkit's shift state of a key press.
constexpr int ShiftHeld = 1;
constexpr int CtrlHeld = 2;
constexpr int AltHeld = 4;

TEST(HotKeyCombination, NamesAndWhichCombinationsMayBeTheHotkey) {
  const struct {
    HotKeyCombination combination;
    const char* name;
    bool usable;
  } cases[] = {
      {{F8, Ctrl | Shift}, "Ctrl+Shift+F8", true},
      {{F8, 0}, "F8", true},  // a key that does not type may stand alone
      {{'A', Ctrl | Alt | Shift | Win}, "Ctrl+Shift+Alt+Win+A", true},
      {{'A', 0}, "A", false},  // alone it would no longer type anywhere
      {{' ', 0}, "Space", false},
      {{'5', Alt}, "Alt+5", true},
      {{0xBC, 0}, nullptr, false},     // the comma key
      {{F8, 16}, nullptr, false},      // no such modifier
      {{0x10, Ctrl}, nullptr, false},  // Shift is a modifier, not a key
      {{0x01, Ctrl}, nullptr, false},  // the left mouse button
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.combination.key) + "/" + std::to_string(c.combination.mods));
    if (c.name) EXPECT_EQ(quorvane::shell::CombinationName(c.combination), c.name);
    EXPECT_EQ(quorvane::shell::IsUsableCombination(c.combination), c.usable);
  }
  EXPECT_TRUE(quorvane::shell::IsUsableCombination({})) << "none";
}

class ToggleHotKeyTest : public SettingsWindow {
 protected:
  SimHotKeys& keys() { return sim.hotKeys; }
  std::set<SimHotKeys::Combination> held() const { return sim.hotKeys.held(); }
  static SimHotKeys::Combination Held(std::int32_t key, std::uint8_t mods) {
    return {static_cast<std::uint32_t>(key), mods};
  }
  ToggleHotKeyDialog& openDialog() {
    sim.shell.chooseFromMenu = [this](quorvane::forms::MenuItem&) {
      quorvane::automation::FindMenuItem(*mainWindow, "toggleHotKeyItem").click();
    };
    ui->trayIcon.onMouseDown(2);
    sim.shell.chooseFromMenu = nullptr;
    EXPECT_NE(mainWindow->hotKeyDialog(), nullptr);
    return *mainWindow->hotKeyDialog();
  }
  std::string message(Language language, Text id, const std::string& combination) const {
    return quorvane::ui_text::Fill(language, id, combination);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& box : sim.shell.messageBoxes) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(ToggleHotKeyTest, LoadedFromTheFileAndRegistered) {
  const struct {
    const char* name;
    std::string lines;
    HotKeyCombination setting;
    std::set<SimHotKeys::Combination> registered;
  } cases[] = {
      {"none by default", "", {}, {}},
      {"Ctrl+Shift+F8", "ToggleHotKey=119\r\nToggleHotKeyMods=3\r\n", {F8, Ctrl | Shift}, {Held(F8, Ctrl | Shift)}},
      {"F8 alone", "ToggleHotKey=119\r\n", {F8, 0}, {Held(F8, 0)}},
      {"Win+F9", "ToggleHotKey=120\r\nToggleHotKeyMods=8\r\n", {F9, Win}, {Held(F9, Win)}},
      {"a letter alone would stop it typing: none", "ToggleHotKey=65\r\n", {}, {}},
      {"malformed modifiers keep the key alone", "ToggleHotKey=119\r\nToggleHotKeyMods=99\r\n", {F8, 0}, {Held(F8, 0)}},
      {"a malformed key: none", "ToggleHotKey=F8\r\nToggleHotKeyMods=1\r\n", {}, {}},
      {"modifiers without a key: none", "ToggleHotKeyMods=1\r\n", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    settingsFile(c.lines);
    const std::size_t boxes = sim.shell.messageBoxes.size();
    load();
    EXPECT_EQ(mainWindow->toggleHotKey().combination(), c.setting.none() ? HotKeyCombination{} : c.setting);
    EXPECT_EQ(held(), c.registered);
    // A value the file's rule refused is named to the player, once.
    const bool refused = std::string_view(c.name).starts_with("a malformed") ||
                         std::string_view(c.name).starts_with("malformed");
    EXPECT_EQ(sim.shell.messageBoxes.size() - boxes, refused ? 1u : 0u);
  }
}

TEST_F(ToggleHotKeyTest, PressingItStartsAndStopsAsTheStartButtonDoes) {
  settingsFile("ToggleHotKey=119\r\nToggleHotKeyMods=3\r\n");
  load();
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    ASSERT_TRUE(keys().press(F8, Ctrl | Shift));
    EXPECT_EQ(mainWindow->started(), on);
    EXPECT_EQ(ui->startButton.text(), quorvane::ui_text::Get(Language::Chinese, on ? Text::Stop : Text::Start));
    EXPECT_EQ(mainWindow->engine().status().started, on) << "the mapping thread follows";
    EXPECT_EQ(mainWindow->trayLook().state, on ? quorvane::shell::TrayState::On : quorvane::shell::TrayState::Off);
  }
  EXPECT_FALSE(keys().press(F8, Ctrl)) << "another combination is not the hotkey";
  EXPECT_TRUE(mainWindow->started());
}

TEST_F(ToggleHotKeyTest, AHotkeyAnotherProgramHoldsAtStartUpIsToldAndStaysTheSetting) {
  keys().heldElsewhere.insert(Held(F8, Ctrl));
  settingsFile("ToggleHotKey=119\r\nToggleHotKeyMods=1\r\n");
  load();
  EXPECT_EQ(messages(), (std::vector<std::string>{message(Language::Chinese, Text::HotKeyNotRegistered, "Ctrl+F8")}));
  EXPECT_TRUE(held().empty());
  EXPECT_EQ(mainWindow->toggleHotKey().combination(), (HotKeyCombination{F8, Ctrl}));
  save();
  EXPECT_EQ(saved("ToggleHotKey"), "119") << "the player's setting is not lost";
  EXPECT_EQ(saved("ToggleHotKeyMods"), "1");
}

TEST_F(ToggleHotKeyTest, TheDialogsKeyFieldTakesAKeyAsTheRowsFieldsDo) {
  load();
  ToggleHotKeyDialog& d = openDialog();
  EXPECT_EQ(d.keyField.text(), "");
  const struct {
    const char* name;
    int key;
    int shift;
    std::string shown;
    HotKeyCombination chosen;
  } steps[] = {
      {"F8 with Ctrl and Shift held", F8, CtrlHeld | ShiftHeld, "F8", {F8, Ctrl | Shift}},
      {"Ctrl alone only holds", 0x11, CtrlHeld, "F8", {F8, Ctrl | Shift}},
      {"Alt is not taken, as in the rows", 18, 0, "F8", {F8, Ctrl | Shift}},
      {"Home is not taken, as in the rows", 36, 0, "F8", {F8, Ctrl | Shift}},
      {"F9 typed alone keeps the boxes", F9, 0, "F9", {F9, Ctrl | Shift}},
      {"Ctrl+Q", 'Q', CtrlHeld, "Q", {'Q', Ctrl}},
      {"Backspace empties the field and the boxes", 8, 0, "", {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    d.keyField.userKeyDown(step.key, step.shift);
    EXPECT_EQ(d.keyField.text(), step.shown);
    EXPECT_EQ(d.chosen(), step.chosen);
  }
  d.keyField.userKeyDown(F8, 0);
  d.modBoxes[3].userClick();  // Win only by hand
  EXPECT_EQ(d.chosen(), (HotKeyCombination{F8, Win}));
  d.keyField.userKeyDown(27, 0);  // Esc: Cancel
  EXPECT_EQ(mainWindow->hotKeyDialog(), nullptr);
  EXPECT_TRUE(held().empty()) << "nothing changed";
}

TEST_F(ToggleHotKeyTest, OkRegistersTheNewHotkeyLetsTheOldGoAndSavesIt) {
  settingsFile("ToggleHotKey=119\r\nToggleHotKeyMods=1\r\n");
  load();
  ToggleHotKeyDialog& d = openDialog();
  EXPECT_EQ(d.keyField.text(), "F8");
  EXPECT_EQ(d.chosen(), (HotKeyCombination{F8, Ctrl})) << "opens on the setting";
  d.keyField.userKeyDown(F9, AltHeld);
  d.keyField.userKeyDown(13, 0);  // Enter: OK
  EXPECT_EQ(mainWindow->hotKeyDialog(), nullptr);
  EXPECT_EQ(held(), (std::set<SimHotKeys::Combination>{Held(F9, Alt)}));
  EXPECT_FALSE(keys().press(F8, Ctrl));
  EXPECT_TRUE(keys().press(F9, Alt));
  EXPECT_TRUE(mainWindow->started());
  save();
  EXPECT_EQ(saved("ToggleHotKey"), "120");
  EXPECT_EQ(saved("ToggleHotKeyMods"), "4");

  // Emptied: no hotkey at all.
  openDialog().clearButton.userClick();
  mainWindow->hotKeyDialog()->okButton.userClick();
  EXPECT_TRUE(held().empty());
  save();
  EXPECT_EQ(saved("ToggleHotKey"), "0");
  EXPECT_EQ(saved("ToggleHotKeyMods"), "0");
}

TEST_F(ToggleHotKeyTest, ARefusedCombinationIsToldAndTheOldSettingStays) {
  const struct {
    const char* name;
    Language language;
    std::function<void(SimHotKeys&)> system;
    HotKeyCombination typed;
    Text message;
    const char* named;
  } cases[] = {
      {"held by another program",
       Language::Chinese,
       [](SimHotKeys& k) {
         k.heldElsewhere.insert({F9, Ctrl | Alt});
       },
       {F9, Ctrl | Alt},
       Text::HotKeyTaken,
       "Ctrl+Alt+F9"},
      {"held by another program, in English",
       Language::English,
       [](SimHotKeys& k) {
         k.heldElsewhere.insert({F9, Ctrl | Alt});
       },
       {F9, Ctrl | Alt},
       Text::HotKeyTaken,
       "Ctrl+Alt+F9"},
      {"refused by the system",
       Language::English,
       [](SimHotKeys& k) { k.refuse = true; },
       {F9, Ctrl | Alt},
       Text::HotKeyRefused,
       "Ctrl+Alt+F9"},
      {"a letter alone", Language::Chinese, [](SimHotKeys&) {}, {'Q', 0}, Text::HotKeyTakesTyping, "Q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    keys().heldElsewhere.clear();
    keys().refuse = false;
    sim.shell.messageBoxes.clear();
    settingsFile("ToggleHotKey=119\r\nToggleHotKeyMods=3\r\n");
    load();
    mainWindow->setLanguage(c.language);
    c.system(keys());
    ToggleHotKeyDialog& d = openDialog();
    d.ClearClicked();
    d.keyField.userKeyDown(c.typed.key, 0);
    for (std::size_t i = 0; i < 4; ++i)
      if (c.typed.mods & (1u << i)) d.modBoxes[i].userClick();
    d.okButton.userClick();
    EXPECT_EQ(messages(), (std::vector<std::string>{message(c.language, c.message, c.named)}));
    EXPECT_NE(mainWindow->hotKeyDialog(), nullptr) << "the dialog stays open for another choice";
    EXPECT_EQ(mainWindow->toggleHotKey().combination(), (HotKeyCombination{F8, Ctrl | Shift}));
    keys().refuse = false;
    EXPECT_EQ(held(), (std::set<SimHotKeys::Combination>{Held(F8, Ctrl | Shift)}));
    EXPECT_TRUE(keys().press(F8, Ctrl | Shift)) << "the old hotkey still works";
    EXPECT_TRUE(mainWindow->started());
    save();
    EXPECT_EQ(saved("ToggleHotKey"), "119");
    EXPECT_EQ(saved("ToggleHotKeyMods"), "3");
  }
}

TEST_F(ToggleHotKeyTest, TheExitLetsTheHotkeyGoAndANewStartTakesItAgain) {
  settingsFile("ToggleHotKey=119\r\nToggleHotKeyMods=3\r\n");
  load();
  openDialog();
  ui->exitButton.click();
  EXPECT_TRUE(held().empty());
  EXPECT_EQ(mainWindow->hotKeyDialog(), nullptr);
  EXPECT_FALSE(keys().press(F8, Ctrl | Shift)) << "no start or stop on the way out";
  restart();
  load();
  EXPECT_EQ(held(), (std::set<SimHotKeys::Combination>{Held(F8, Ctrl | Shift)}));
}

// A row that holds Ctrl+Shift makes the system count them as held: the
// registered F9 would not fire, and the game would get Ctrl+Shift+F9. The
// mapping thread takes the key itself then, and nothing of it reaches the game.
class HotKeyWhileARowHoldsModifiers : public ToggleHotKeyTest {
 protected:
  void holdRow(const std::string& hotkey) {
    settingsFile(hotkey + "TxtHotKey1=67\r\nMode1=1\r\nMods1=3\r\nWindows=game.exe|\r\n");
    load();
    sim.desktop.addProcess(4242, {"C:\\Games\\game.exe"});
    quorvane::sim::SimWindow w;
    w.processId = 4242;
    sim.desktop.activate(sim.desktop.addWindow(w));
    ui->startButton.click();
    ASSERT_FALSE(sim.input.mouse(quorvane::platform::WM_RBUTTONDOWN_));
    ASSERT_EQ(sim.input.modifiersDown(), Ctrl | Shift) << "the row holds them";
    sim.input.clearLogs();
  }
  // Key events of `vk` that reached the game.
  int reachedGame(std::uint32_t vk) const {
    int n = 0;
    for (const auto& e : sim.input.applications())
      n += e.kind == quorvane::sim::InputEvent::Kind::Key && e.message == vk;
    return n;
  }
};

TEST_F(HotKeyWhileARowHoldsModifiers, ThePressStopsTheMappingAndNeverReachesTheGame) {
  holdRow("ToggleHotKey=120\r\n");
  EXPECT_FALSE(sim.input.key(F9, true));
  EXPECT_FALSE(mainWindow->started()) << "stopped, as by the start button";
  EXPECT_EQ(ui->startButton.text(), quorvane::ui_text::Get(Language::Chinese, Text::Start));
  EXPECT_EQ(sim.input.modifiersDown(), 0u) << "the stop let the row's keys go";
  EXPECT_FALSE(sim.input.key(F9, true)) << "a repeat";
  EXPECT_FALSE(sim.input.key(F9, false)) << "the release goes with its press";
  EXPECT_FALSE(mainWindow->started()) << "a held key counts once";
  EXPECT_EQ(reachedGame(F9), 0);
  EXPECT_FALSE(sim.input.mouse(quorvane::platform::WM_RBUTTONUP_));
  EXPECT_FALSE(sim.input.keyHookInstalled()) << "the keyboard hook goes with the need";
  // And now the registered one works again, without the keyboard hook.
  EXPECT_FALSE(sim.input.key(F9, true));
  EXPECT_TRUE(mainWindow->started());
}

TEST_F(HotKeyWhileARowHoldsModifiers, OnlyThePlayersOwnModifiersCount) {
  const struct {
    const char* name;
    std::string hotkey;
    std::vector<int> playerHolds;
    bool toggles;
  } cases[] = {
      {"Ctrl+F9 with the player's Ctrl", "ToggleHotKey=120\r\nToggleHotKeyMods=1\r\n", {0xA2}, true},
      {"Ctrl+F9 without it", "ToggleHotKey=120\r\nToggleHotKeyMods=1\r\n", {}, false},
      {"F9 with the player's Alt", "ToggleHotKey=120\r\n", {0xA4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    holdRow(c.hotkey);
    for (const int vk : c.playerHolds) sim.input.key(vk, true);
    sim.input.clearLogs();
    EXPECT_EQ(sim.input.key(F9, true), !c.toggles);
    EXPECT_EQ(mainWindow->started(), !c.toggles);
    sim.input.key(F9, false);
    EXPECT_EQ(reachedGame(F9), c.toggles ? 0 : 2);
    for (const int vk : c.playerHolds) sim.input.key(vk, false);
    sim.input.mouse(quorvane::platform::WM_RBUTTONUP_);
  }
}

TEST_F(HotKeyWhileARowHoldsModifiers, AHotkeyAnotherProgramHoldsIsNotTaken) {
  keys().heldElsewhere.insert(Held(F9, 0));
  holdRow("ToggleHotKey=120\r\n");
  sim.shell.messageBoxes.clear();
  EXPECT_TRUE(sim.input.key(F9, true));
  EXPECT_TRUE(mainWindow->started());
  EXPECT_FALSE(sim.input.keyHookInstalled());
}

}  // namespace
