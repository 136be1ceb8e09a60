// The interface in two languages: both tables complete, access keys unique in
// each window, the language a start chooses, and a switch that reaches every
// text at once and is saved on exit.
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../shared/main_window_ui.h"
#include "controls/link_label.h"
#include "platform/forms/list_controls.h"
#include "platform/sim/sim_system.h"
#include "settings/ini_file.h"
#include "shell/main_window.h"
#include "targets/target_picker.h"
#include "ui_text/ui_text.h"

namespace quorvane::testing {
namespace {

using ui_text::Language;
using ui_text::Text;
using Strings = std::vector<std::string>;

const std::string IniFile = "C:\\Games\\Quorvane\\Quorvane.ini";
constexpr std::uint16_t ChinesePrc = 0x0804;
constexpr std::uint16_t EnglishUs = 0x0409;

const char* Name(Language l) { return l == Language::English ? "English" : "Chinese"; }

TEST(TextTables, EveryTextIsInBothTablesOnce) {
  for (const Language language : {Language::Chinese, Language::English}) {
    SCOPED_TRACE(Name(language));
    std::map<int, int> seen;
    for (const ui_text::Entry& e : ui_text::Table(language)) {
      ++seen[static_cast<int>(e.id)];
      ASSERT_NE(e.text, nullptr);
      EXPECT_STRNE(e.text, "") << "id " << static_cast<int>(e.id);
    }
    for (int id = 0; id < ui_text::TextCount; ++id) EXPECT_EQ(seen[id], 1) << "id " << id;
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(ui_text::TextCount)) << "no id outside the list";
  }
}

TEST(TextTables, TheTwoLanguagesSayThingsTheirOwnWay) {
  // The modifiers' items name keys, as the keyboard does in either language.
  const Text keyNames[] = {Text::AddCtrlItem, Text::AddShiftItem, Text::AddAltItem, Text::AddWinItem};
  // A text left untranslated would show Chinese in the English window.
  for (int id = 0; id < ui_text::TextCount; ++id) {
    const auto t = static_cast<Text>(id);
    SCOPED_TRACE(id);
    if (std::find(std::begin(keyNames), std::end(keyNames), t) != std::end(keyNames))
      EXPECT_EQ(ui_text::Get(Language::Chinese, t), ui_text::Get(Language::English, t));
    else EXPECT_NE(ui_text::Get(Language::Chinese, t), ui_text::Get(Language::English, t));
    // The English texts are Latin but for the name of the other language.
    const std::string_view english = ui_text::Get(Language::English, t);
    const bool plain = std::all_of(english.begin(), english.end(), [](char c) { return (c & 0x80) == 0; });
    EXPECT_EQ(plain, t != Text::LanguageItem) << english;
  }
  // Each fills in the game's name once.
  for (const Language language : {Language::Chinese, Language::English}) {
    const std::string filled = ui_text::Fill(language, Text::ElevatedTarget, "game.exe");
    EXPECT_NE(filled.find("game.exe"), std::string::npos);
    EXPECT_EQ(filled.find("{}"), std::string::npos);
  }
  EXPECT_EQ(ui_text::Fill(Language::Chinese, Text::ElevatedTarget, "war3.exe"),
            "游戏 war3.exe 以管理员身份运行，Quorvane 无法向它发送按键，它的鼠标按键保持原样。"
            "请以管理员身份启动 Quorvane 来映射它！");
}

// A message box's buttons come in the system's language, which need not be
// the window's: a prompt that names one ("click OK" beside 确定) misleads.
TEST(TextTables, NoTextNamesAButtonTheSystemDraws) {
  const std::string_view names[] = {"OK",   "Cancel", "Yes",    "\"No\"", "确定",
                                    "取消", "\"是\"", "\"否\"", "“是”",   "“否”"};
  for (const Language language : {Language::Chinese, Language::English}) {
    for (int id = 0; id < ui_text::TextCount; ++id) {
      // The program's own dialog buttons are called so; only no prompt may name them.
      if (static_cast<Text>(id) == Text::HotKeyOk || static_cast<Text>(id) == Text::HotKeyCancel) continue;
      const std::string_view text = ui_text::Get(language, static_cast<Text>(id));
      for (const std::string_view name : names) {
        SCOPED_TRACE(std::string(Name(language)) + ": " + std::string(text));
        // "OK" as a word of its own, not inside another word.
        const std::size_t at = text.find(name);
        const bool word = at != std::string_view::npos &&
                          (name != "OK" ||
                           ((at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]))) &&
                            (at + 2 == text.size() || !std::isalpha(static_cast<unsigned char>(text[at + 2])))));
        EXPECT_FALSE(word) << name;
      }
    }
  }
}

TEST(TextTables, TheSystemsLanguageChoosesTheFirstOne) {
  const struct {
    std::uint16_t id;
    Language language;
  } cases[] = {
      {0x0804, Language::Chinese},  // PRC
      {0x1004, Language::Chinese},  // Singapore
      {0x0404, Language::Chinese},  // Taiwan: Chinese reads better than English
      {0x0C04, Language::Chinese},  // Hong Kong
      {0x0004, Language::Chinese},  // Chinese, no region
      {0x0409, Language::English}, {0x0809, Language::English},
      {0x0407, Language::English}, {0x0411, Language::English},  // Japanese
      {0x0000, Language::English}, {0xFFFF, Language::English},
  };
  for (const auto& c : cases) EXPECT_EQ(ui_text::ForInterfaceLanguage(c.id), c.language) << std::hex << c.id;
}

// The letter after a single '&', folded; none for a caption without one.
std::optional<char> AccessKey(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
  }
  return std::nullopt;
}

// Every access key a window shows, with the captions that carry it.
std::map<char, Strings> AccessKeys(forms::Form& form) {
  std::map<char, Strings> keys;
  for (forms::Control* c : form.controls())
    if (c->kind() != forms::ControlKind::TextBox)
      if (const auto key = AccessKey(c->text())) keys[*key].push_back(c->text());
  return keys;
}

class LanguageTest : public ::testing::Test {
 protected:
  // A program started on a system of this language, with these settings.
  shell::MainWindow& StartProgram(std::uint16_t interfaceLanguage, const std::string& settingsLines = "") {
    ui.reset();
    mainWindow.reset();
    s.shell.events.clear();  // the program before has ended
    s.shell.interfaceLanguage = interfaceLanguage;
    if (!settingsLines.empty()) s.profile.setFile(IniFile, "[Quorvane]\r\n" + settingsLines);
    mainWindow = std::make_unique<shell::MainWindow>(s.system);
    EXPECT_TRUE(mainWindow->Start());
    ui.emplace(*mainWindow);
    return *mainWindow;
  }
  std::string T(Language l, Text id) const { return std::string(ui_text::Get(l, id)); }
  // Chooses an item of the tray menu by its name, as the user does with a right click.
  void ChooseTrayItem(const std::string& name) {
    s.shell.chooseFromMenu = [name](forms::MenuItem& menu) {
      for (const auto& item : menu.children())
        if (item->name() == name) item->click();
    };
    ui->trayIcon.onMouseDown(2);
    s.shell.chooseFromMenu = nullptr;
  }
  // Every text a window shows, and how: captions, tips, list items, fonts.
  static Strings Shown(forms::Form& form) {
    Strings shown{"form: " + form.text() + " | " + form.font().name};
    for (forms::Control* c : form.controls()) {
      std::string line = c->name() + "(" + std::to_string(c->index()) + "): " + c->text() + " | tip " + c->toolTip() +
                         " | " + c->font().name + " " + std::to_string(c->font().size) +
                         (c->font().bold ? " bold" : "");
      if (auto* list = dynamic_cast<forms::ComboBox*>(c)) {
        for (const std::string& item : list->items()) line += " | " + item;
        line += " | at " + std::to_string(list->listIndex());
      }
      if (auto* link = dynamic_cast<controls::LinkLabel*>(c)) line += " | link " + link->Caption();
      shown.push_back(line);
    }
    return shown;
  }
  static Strings MenuCaptions(const forms::MenuItem& menu) {
    Strings captions;
    for (const auto& item : menu.children()) {
      captions.push_back(item->caption());
      for (const std::string& c : MenuCaptions(*item)) captions.push_back("  " + c);
    }
    return captions;
  }
  Strings Everything() {
    Strings all = Shown(*mainWindow);
    for (const std::string& c : MenuCaptions(ui->trayMenu)) all.push_back("tray menu: " + c);
    for (const std::string& c : MenuCaptions(ui->keyFieldMenu)) all.push_back("key menu: " + c);
    all.push_back("tray tip: " + ui->trayIcon.tip());
    return all;
  }

  sim::SimSystem s;
  std::unique_ptr<shell::MainWindow> mainWindow;
  std::optional<automation::MainWindowUi> ui;
};

TEST_F(LanguageTest, AStartChoosesTheFilesLanguageElseTheSystems) {
  const struct {
    const char* name;
    std::uint16_t system;
    const char* lines;
    Language shown;
  } cases[] = {
      {"no file, Chinese system", ChinesePrc, "", Language::Chinese},
      {"no file, English system", EnglishUs, "", Language::English},
      {"no file, German system", 0x0407, "", Language::English},
      {"no file, Taiwanese system", 0x0404, "", Language::Chinese},
      {"no key, English system", EnglishUs, "cb0=1\r\n", Language::English},
      {"English chosen on a Chinese system", ChinesePrc, "Language=en\r\n", Language::English},
      {"Chinese chosen on an English system", EnglishUs, "Language=zh-CN\r\n", Language::Chinese},
      {"an unknown value counts as none", ChinesePrc, "Language=fr\r\n", Language::Chinese},
      {"an unknown value on an English system", EnglishUs, "Language=zh\r\n", Language::English},
      {"an empty value counts as none", EnglishUs, "Language=\r\n", Language::English},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.profile.removeFile(IniFile);
    shell::MainWindow& w = StartProgram(c.system, c.lines);
    EXPECT_EQ(w.language(), c.shown);
    EXPECT_EQ(w.text(), T(c.shown, Text::WindowCaption));
    EXPECT_EQ(ui->startButton.text(), T(c.shown, Text::Start));
    EXPECT_EQ(ui->actionLists[0]->item(1), T(c.shown, Text::ActionLeftClick));
    EXPECT_EQ(w.font().name, ui_text::StandardFont(c.shown).name);
    EXPECT_EQ(s.browser.navigations.back(), T(c.shown, Text::FreshStartPage));
  }
}

TEST_F(LanguageTest, AccessKeysAreUniqueInEachWindow) {
  for (const Language language : {Language::Chinese, Language::English}) {
    SCOPED_TRACE(Name(language));
    StartProgram(language == Language::English ? EnglishUs : ChinesePrc);
    // Start and stop share the button and its key; both captions are checked.
    for (const bool started : {false, true}) {
      if (mainWindow->started() != started) ui->startButton.click();
      const auto keys = AccessKeys(*mainWindow);
      EXPECT_EQ(keys.size(), 6u) << "add, delete, wheel, start, hide, exit";
      for (const auto& [key, captions] : keys) {
        EXPECT_EQ(captions.size(), 1u) << "&" << key << " on " << ::testing::PrintToString(captions);
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(key))) << "a letter every keyboard has";
      }
    }
    ui->startButton.click();
    const auto pickerKeys = AccessKeys(mainWindow->picker());
    EXPECT_EQ(pickerKeys.size(), 3u) << "refresh, select, close";
    for (const auto& [key, captions] : pickerKeys) EXPECT_EQ(captions.size(), 1u) << "&" << key;
  }
}

TEST_F(LanguageTest, TheTrayItemSwitchesEveryTextAtOnceAndBackAgain) {
  StartProgram(ChinesePrc, "Windows=game.exe|\r\ncb0=2\r\nCustomMKA1=523\r\nCustomMKB1=65536\r\nTxtHotKey1=65\r\n");
  ui->delayBox.setValue(1);
  targets::TargetPicker& picker = mainWindow->picker();
  picker.setVisible(true);
  const Strings chinese = Everything();
  const Strings chinesePicker = Shown(picker);
  const std::size_t pages = s.browser.navigations.size();

  ChooseTrayItem("languageItem");
  ASSERT_EQ(mainWindow->language(), Language::English);
  const Language en = Language::English;
  EXPECT_EQ(mainWindow->text(), T(en, Text::WindowCaption));
  EXPECT_EQ(ui->titleLabel.text(), T(en, Text::ProductTitle));
  EXPECT_EQ(ui->hintLabel.text(), T(en, Text::BypassHint));
  EXPECT_EQ(ui->updateLink.Caption(), T(en, Text::CreditLine));
  EXPECT_EQ(ui->trayIcon.tip(), T(en, Text::TrayTipOff));
  EXPECT_EQ(ui->addTargetButton.toolTip(), T(en, Text::AddTargetTip));
  EXPECT_EQ(ui->rowLabels[2]->text(), T(en, Text::RowMiddleButton));
  EXPECT_EQ(ui->sideKeyButtons[0]->text(), T(en, Text::SideKey) + "1");
  EXPECT_EQ(ui->sideKeyButtons[1]->text(), "Side 1 (Back)") << "a learned side button by its name in English";
  EXPECT_EQ(ui->keyFields[1]->text(), "A") << "key names are the same in both";
  EXPECT_EQ(ui->actionLists[0]->items(), (Strings{T(en, Text::ActionNone), T(en, Text::ActionLeftClick),
                                                  T(en, Text::ActionRightClick), T(en, Text::ActionDoubleLeft)}));
  EXPECT_EQ(ui->actionLists[0]->listIndex(), 2) << "the choices stay";
  EXPECT_EQ(ui->delayBox.value(), 1);
  EXPECT_EQ(ui->targetListBox.items(), Strings{"game.exe"});
  EXPECT_EQ(ui->languageItem->caption(), T(en, Text::LanguageItem));
  EXPECT_EQ(ui->numPadItems[7]->caption(), T(en, Text::NumPadItem) + "7");
  EXPECT_EQ(picker.text(), T(en, Text::PickerCaption));
  EXPECT_EQ(picker.selectButton.text(), T(en, Text::SelectButton));
  EXPECT_EQ(picker.windowList.font(), ui_text::PickerFont(en));
  ASSERT_EQ(s.browser.navigations.size(), pages + 1);
  EXPECT_EQ(s.browser.navigations.back(), T(en, Text::FreshStartPage)) << "the same page in the other language";

  // Nothing Chinese is left in the English window but the way back.
  for (const std::string& line : Everything()) {
    SCOPED_TRACE(line);
    if (line.rfind("tray menu: " + T(en, Text::LanguageItem), 0) == 0) continue;
    EXPECT_EQ(line.find("宋体"), std::string::npos);
    for (const Text zh : {Text::NoteTitle, Text::SideKey, Text::Start, Text::TargetFrame})
      EXPECT_EQ(line.find(T(Language::Chinese, zh)), std::string::npos);
  }

  ChooseTrayItem("languageItem");
  EXPECT_EQ(mainWindow->language(), Language::Chinese);
  EXPECT_EQ(Everything(), chinese) << "the Chinese window exactly as it was";
  EXPECT_EQ(Shown(picker), chinesePicker);
}

TEST_F(LanguageTest, TheRunStateAndTheLearningShowInTheLanguageShown) {
  StartProgram(EnglishUs);
  const Language en = Language::English;
  ui->startButton.click();
  EXPECT_EQ(ui->startButton.text(), T(en, Text::Stop));
  mainWindow->setLanguage(Language::Chinese);
  EXPECT_EQ(ui->startButton.text(), "停止(&S)") << "still started";
  mainWindow->setLanguage(en);

  ui->sideKeyButtons[2]->userClick();
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, T(en, Text::LearnInstructions));
  EXPECT_EQ(s.shell.messageBoxes[0].title, T(en, Text::NoteTitle));
  EXPECT_EQ(ui->sideKeyButtons[2]->text(), T(en, Text::Waiting) + "6");
  mainWindow->setLanguage(Language::Chinese);
  EXPECT_EQ(ui->sideKeyButtons[2]->text(), "等待:6") << "the countdown goes on in the new language";
}

TEST_F(LanguageTest, ASecondCopyWarnsInTheSystemsLanguage) {
  for (const std::uint16_t system : {ChinesePrc, EnglishUs}) {
    sim::SimSystem desktop;
    desktop.shell.interfaceLanguage = system;
    desktop.shell.events.insert("Quorvane");
    shell::MainWindow second(desktop.system);
    EXPECT_FALSE(second.Start());
    const Language l = ui_text::ForInterfaceLanguage(system);
    ASSERT_EQ(desktop.shell.messageBoxes.size(), 1u);
    EXPECT_EQ(desktop.shell.messageBoxes[0].text, T(l, Text::SecondInstance));
    EXPECT_EQ(desktop.shell.messageBoxes[0].title, T(l, Text::SecondInstanceTitle));
  }
}

TEST_F(LanguageTest, TheLanguageShownIsSavedOnExitAndKeptAtTheNextStart) {
  const struct {
    const char* name;
    std::uint16_t system;
    int switches;
    const char* saved;
  } cases[] = {
      {"the system's Chinese, unchanged", ChinesePrc, 0, "zh-CN"},
      {"the system's English, unchanged", EnglishUs, 0, "en"},
      {"switched to English", ChinesePrc, 1, "en"},
      {"switched to Chinese", EnglishUs, 1, "zh-CN"},
      {"switched there and back", ChinesePrc, 2, "zh-CN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.profile.removeFile(IniFile);
    StartProgram(c.system);
    for (int i = 0; i < c.switches; ++i) ChooseTrayItem("languageItem");
    ui->exitButton.userClick();
    EXPECT_EQ(ini::ReadIniValue(s.profile, IniFile, "Quorvane", "Language"), c.saved);
    // The next start on a system of the other language keeps the choice.
    const std::uint16_t other = c.system == ChinesePrc ? EnglishUs : ChinesePrc;
    StartProgram(other);
    EXPECT_EQ(ui_text::LanguageValue(mainWindow->language()), c.saved);
  }
}

TEST_F(LanguageTest, EnglishUsesTheLatinFontWhereChineseUsesSongTi) {
  StartProgram(EnglishUs);
  const forms::Font latin = ui_text::StandardFont(Language::English);
  EXPECT_EQ(mainWindow->font(), latin);
  for (forms::Control* c : mainWindow->controls()) {
    SCOPED_TRACE(c->name() + "(" + std::to_string(c->index()) + ")");
    EXPECT_NE(c->font().name, "宋体");
    if (c == &ui->titleLabel || c == &ui->hintLabel) continue;  // the title band keeps its own
    if (c->kind() == forms::ControlKind::Button || c->kind() == forms::ControlKind::Label ||
        c->kind() == forms::ControlKind::ComboBox)
      EXPECT_EQ(c->font(), latin);
  }
  EXPECT_TRUE(ui->titleLabel.font().bold) << "the title keeps its own";
  EXPECT_EQ(ui->delaySpin.Font(), latin);
}

}  // namespace
}  // namespace quorvane::testing
