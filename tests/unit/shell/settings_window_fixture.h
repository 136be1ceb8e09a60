#pragma once
// A main window on a fresh simulated desktop, with its settings file path
// set as the Load event sets it, and helpers to put a settings file in place,
// load it into the window, save the window and read back what was saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim_system.h"
#include "settings/ini_file.h"
#include "shell/main_window.h"
#include "shell/settings_binding.h"

namespace settings_test {

class SettingsWindow : public ::testing::Test {
 protected:
  SettingsWindow() {
    frm = std::make_unique<quorvane::shell::MainWindow>(sim.system);
    frm->settingsPath = quorvane::ini::IniPathFor(sim.profile);
  }
  ~SettingsWindow() override { frm.reset(); }

  int keyCode(int row) const { return frm->rowKeys()[static_cast<std::size_t>(row)]; }
  quorvane::engine::SideKey slot(int k) const { return frm->engine().sideKeys()[static_cast<std::size_t>(k)]; }

  // A settings file whose "Quorvane" section holds these lines.
  void settingsFile(const std::string& lines) { sim.profile.setFile(frm->settingsPath, "[Quorvane]\r\n" + lines); }
  std::string saved(const std::string& key, const std::string& section = "Quorvane") {
    return quorvane::ini::ReadIniValue(sim.profile, frm->settingsPath, section, key);
  }
  void load() { quorvane::shell::LoadSettings(*frm); }
  // False when the target list was too long to be saved.
  bool save() { return quorvane::shell::SaveSettings(*frm); }

  // The program ended and started again: a fresh window and engine on the
  // same desktop and settings file.
  void restart() {
    // The system drops an ended process's hook (the window removes it as it goes).
    frm.reset();
    sim.input.clearLogs();
    frm = std::make_unique<quorvane::shell::MainWindow>(sim.system);
    frm->settingsPath = quorvane::ini::IniPathFor(sim.profile);
  }

  std::vector<std::string> captions() const {
    std::vector<std::string> c;
    for (const auto& b : frm->sideKeyButtons) c.push_back(b->text());
    return c;
  }
  std::vector<std::string> keyFields() const {
    std::vector<std::string> t;
    for (const auto& f : frm->keyFields) t.push_back(f->text());
    return t;
  }
  std::vector<int> actions() const {
    std::vector<int> a;
    for (const auto& c : frm->actionLists) a.push_back(c->listIndex());
    return a;
  }

  quorvane::sim::SimSystem sim;
  std::unique_ptr<quorvane::shell::MainWindow> frm;
};

}  // namespace settings_test
