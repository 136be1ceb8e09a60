#pragma once
// A main window on a fresh simulated desktop, its controls as a user reaches
// them, and helpers to put its settings file in place, load it into the
// window, save the window and read back what was saved.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../shared/main_window_ui.h"
#include "platform/sim/sim_system.h"
#include "settings/ini_file.h"
#include "shell/main_window.h"

namespace settings_test {

class SettingsWindow : public ::testing::Test {
 protected:
  SettingsWindow() {
    mainWindow = std::make_unique<quorvane::shell::MainWindow>(sim.system);
    ui.emplace(*mainWindow);
  }
  ~SettingsWindow() override {
    ui.reset();
    mainWindow.reset();
  }

  int keyCode(int row) const { return mainWindow->rowKeys()[static_cast<std::size_t>(row)]; }
  quorvane::engine::SideKey slot(int k) const { return mainWindow->engine().sideKeys()[static_cast<std::size_t>(k)]; }

  // A settings file whose "Quorvane" section holds these lines.
  void settingsFile(const std::string& lines) {
    sim.profile.setFile(mainWindow->settingsPath(), "[Quorvane]\r\n" + lines);
  }
  std::string saved(const std::string& key, const std::string& section = "Quorvane") {
    return quorvane::ini::ReadIniValue(sim.profile, mainWindow->settingsPath(), section, key);
  }
  void load() { mainWindow->LoadSettings(); }
  // What the exit's save did; the file could not be read at load when none.
  quorvane::settings::SaveResult save() {
    const std::optional<quorvane::settings::SaveResult> result = mainWindow->SaveSettings();
    EXPECT_TRUE(result.has_value()) << "saving was withheld";
    return result.value_or(quorvane::settings::SaveResult{});
  }
  static bool targetsSaved(const quorvane::settings::SaveResult& result) {
    return result.saved() && result.report["Windows"] != quorvane::settings::WriteOutcome::TooLong;
  }

  // The program ended and started again: a fresh window and engine on the
  // same desktop and settings file.
  void restart() {
    // The system drops an ended process's hook (the window removes it as it goes).
    ui.reset();
    mainWindow.reset();
    sim.input.clearLogs();
    mainWindow = std::make_unique<quorvane::shell::MainWindow>(sim.system);
    ui.emplace(*mainWindow);
  }

  std::vector<std::string> captions() const {
    std::vector<std::string> c;
    for (const auto& b : ui->sideKeyButtons) c.push_back(b->text());
    return c;
  }
  std::vector<std::string> keyFields() const {
    std::vector<std::string> t;
    for (const auto& f : ui->keyFields) t.push_back(f->text());
    return t;
  }
  std::vector<int> actions() const {
    std::vector<int> a;
    for (const auto& c : ui->actionLists) a.push_back(c->listIndex());
    return a;
  }

  quorvane::sim::SimSystem sim;
  std::unique_ptr<quorvane::shell::MainWindow> mainWindow;
  std::optional<quorvane::automation::MainWindowUi> ui;
};

}  // namespace settings_test
