#pragma once
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/forms/button.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/static_controls.h"

namespace quorvane::shell {
class FrmMain;
}

namespace quorvane::targets {

// The picker dialog: lists the open windows with their executables and adds
// the chosen process names to the main window's target list. It is not modal
// and sits in the topmost band while it exists.
class FrmWind : public forms::Form {
 public:
  explicit FrmWind(shell::FrmMain& main);

  shell::FrmMain& main() const { return main_; }

  forms::Frame Frame1{"Frame1"};
  forms::ListBox List1{"List1"};
  forms::Label Label1{"Label1"};
  forms::Button Command3{"Command3"};
  forms::Button Command1{"Command1"};
  forms::Button Command2{"Command2"};

  // Placement beside the main window, topmost band, Refresh.
  void Form_Load();
  // Lists the current windows and sets the list's scroll range.
  void Refresh();
  // Adds the selected line's process name to the target list, unless it is
  // present or the list could then no longer be saved.
  void Select();

  void Command1_Click() { Select(); }
  // Close: destroys the picker (safe from inside this handler).
  void Command2_Click();
  void Command3_Click() { Refresh(); }
  void List1_DblClick() { Select(); }

  // --- the window list's side
  void ClearLines();
  // Appends `line` to List1 and remembers the executable it shows.
  void AddLine(const std::string& baseName, const std::string& line);

 private:
  // Where a line of List1 came from.
  struct LineSource {
    std::string baseName;
    std::string line;
  };
  const LineSource* SourceOf(int index) const;
  // A message box in front of the picker.
  void Notice(const std::string& text);
  std::string NameOfLine(int index) const;

  shell::FrmMain& main_;
  std::vector<LineSource> sources_;
};

}  // namespace quorvane::targets
