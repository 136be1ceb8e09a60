#pragma once
// PLACEHOLDER: the picker dialog; the full dialog replaces this file and keeps
// the constructor and Form_Load.
#include "platform/forms/form.h"

namespace quorvane::shell {
class FrmMain;
}

namespace quorvane::targets {

class FrmWind : public forms::Form {
 public:
  explicit FrmWind(shell::FrmMain& main) : Form("FrmWind"), main_(main) {}
  // Placement beside the main window, topmost band, Refresh.
  void Form_Load() {}

 private:
  shell::FrmMain& main_;
};

}  // namespace quorvane::targets
