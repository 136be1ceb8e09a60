#pragma once
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/forms/button.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/static_controls.h"
#include "platform/shell.h"
#include "targets/picker_host.h"
#include "ui_text/language.h"

namespace quorvane::targets {

// The picker dialog: lists the open windows with their executables and adds
// the chosen process names to its host's target list. It is not modal and
// sits in the topmost band while it exists.
class TargetPicker : public forms::Form {
 public:
  TargetPicker(PickerHost& host, platform::Desktop& desktop, platform::Shell& shell);

  PickerHost& host() const { return host_; }
  platform::Desktop& desktop() const { return desktop_; }

  forms::Frame targetFrame{"targetFrame"};
  forms::ListBox windowList{"windowList"};
  forms::Label pickerNote{"pickerNote"};
  forms::Button refreshButton{"refreshButton"};
  forms::Button selectButton{"selectButton"};
  forms::Button closeButton{"closeButton"};

  // Captions and fonts in a language; the owner window's switch calls it too.
  void ShowLanguage(ui_text::Language language);

  // Placement beside the owner window, topmost band, Refresh.
  void Load();
  // Lists the current windows and sets the list's scroll range.
  void Refresh();
  // Adds the selected line's process name to the target list, unless it is
  // present or the list could then no longer be saved.
  void Select();

  void SelectClicked() { Select(); }
  // Close: destroys the picker (safe from inside this handler).
  void CloseClicked();
  void RefreshClicked() { Refresh(); }
  void WindowListDblClick() { Select(); }

  // --- the window list's side
  void ClearLines();
  // Appends `line` to windowList and remembers the executable it shows.
  void AddLine(const std::string& baseName, const std::string& line);

 private:
  // Where a line of windowList came from.
  struct LineSource {
    std::string baseName;
    std::string line;
  };
  const LineSource* SourceOf(int index) const;
  // A message box in front of the picker.
  void Notice(const std::string& text);
  std::string NameOfLine(int index) const;

  PickerHost& host_;
  platform::Desktop& desktop_;
  platform::Shell& shell_;
  std::vector<LineSource> sources_;
  ui_text::Language language_ = ui_text::Language::Chinese;
};

}  // namespace quorvane::targets
