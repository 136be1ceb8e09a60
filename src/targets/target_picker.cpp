#include "targets/target_picker.h"

#include "platform/profile.h"
#include "targets/list_width.h"
#include "targets/target_list.h"
#include "targets/window_list.h"
#include "text/trim.h"
#include "text/utf8.h"
#include "ui_text/ui_text.h"

namespace quorvane::targets {

namespace {
constexpr int PlacementRight = 2800;  // twips right of the owner window's left edge
constexpr int PlacementDown = 1600;   // twips below its top edge
constexpr unsigned NoticeStyle = 48;  // OK button, exclamation icon
}  // namespace

TargetPicker::TargetPicker(PickerHost& host, platform::Desktop& desktop, platform::Shell& shell)
    : Form("TargetPicker"), host_(host), desktop_(desktop), shell_(shell) {
  setVisible(false);
  setPlace({7680, 5295, 5655, 3765});  // client area; the position is replaced at load

  targetFrame.setPlace({60, 90, 5535, 3195});
  addControl(targetFrame);
  windowList.setPlace({120, 360, 5415, 2580});
  addControl(windowList);
  pickerNote.setForeColor(0x00808080);
  pickerNote.transparent = true;
  pickerNote.setPlace({90, 2910, 5400, 180});
  addControl(pickerNote, &targetFrame);
  refreshButton.setPlace({90, 3330, 990, 360});
  addControl(refreshButton);
  selectButton.setPlace({3480, 3330, 990, 360});
  addControl(selectButton);
  closeButton.setPlace({4560, 3330, 990, 360});
  addControl(closeButton);

  selectButton.onClick = [this] { SelectClicked(); };
  closeButton.onClick = [this] { CloseClicked(); };
  refreshButton.onClick = [this] { RefreshClicked(); };
  windowList.onDblClick = [this] { WindowListDblClick(); };
  ShowLanguage(host_.language());
}

void TargetPicker::ShowLanguage(ui_text::Language language) {
  using ui_text::Text;
  const auto t = [language](Text id) { return std::string(ui_text::Get(language, id)); };
  language_ = language;
  setText(t(Text::PickerCaption));
  targetFrame.setText(t(Text::PickerFrame));
  pickerNote.setText(t(Text::PickerNote));
  refreshButton.setText(t(Text::RefreshButton));
  selectButton.setText(t(Text::SelectButton));
  closeButton.setText(t(Text::CloseButton));
  const forms::Font font = host_.pickerFont(*this);
  if (font == this->font()) return;
  setFont(font);
  for (forms::Control* c : controls()) c->setFont(font);
  // The scroll range was measured in the old font.
  list_width::SetListHorizontalExtent(desktop_, windowList);
}

void TargetPicker::Load() {
  const forms::Twips& home = host_.pickerOwner().place();
  forms::Twips where = place();
  where.left = home.left + PlacementRight;
  where.top = home.top + PlacementDown;
  setPlace(where);
  window_list::SetTopMost(desktop_, windowId(), true);
  Refresh();
}

void TargetPicker::Refresh() {
  window_list::RefreshWindowList(*this);
  list_width::SetListHorizontalExtent(desktop_, windowList);
}

void TargetPicker::CloseClicked() { host_.closePicker(); }

void TargetPicker::ClearLines() {
  windowList.clear();
  sources_.clear();
}

void TargetPicker::AddLine(const std::string& baseName, const std::string& line) {
  sources_.push_back({baseName, line});
  windowList.addItem(line);
}

const TargetPicker::LineSource* TargetPicker::SourceOf(int index) const {
  // Lines put into windowList by other means have no known source.
  if (index < 0 || static_cast<std::size_t>(index) >= sources_.size()) return nullptr;
  const LineSource& source = sources_[static_cast<std::size_t>(index)];
  return source.line == windowList.item(index) ? &source : nullptr;
}

std::string TargetPicker::NameOfLine(int index) const {
  const std::string& line = windowList.item(index);
  const LineSource* source = SourceOf(index);
  // A long name fills the whole column and was cut there, so the text no
  // longer holds it: take the name the window's process had when the line
  // was made, which is the process the user picked.
  if (source && text::CountChars(source->baseName) >= window_list::ProcessColumnWidth) return source->baseName;
  const std::size_t bar = line.find(" | ");
  // No separator: the line names no process (never a whole line as a name).
  if (bar == std::string::npos) return {};
  return std::string(text::TrimSpaces(std::string_view(line).substr(0, bar)));
}

void TargetPicker::Select() {
  if (windowList.listCount() == 0 || windowList.listIndex() < 0) return;
  if (windowList.item(windowList.listIndex()).empty()) return;
  const std::string name = NameOfLine(windowList.listIndex());
  if (name.empty()) return;
  TargetList& targets = host_.targetList();
  if (targets.contains(name)) {
    Notice(std::string(ui_text::Get(language_, ui_text::Text::AlreadyAdded)));
    return;
  }
  // The list is saved as one value of the settings file, which holds only
  // so much: a target it could not save would be lost at the next start.
  if (targets.valueSizeWith(name) > platform::MaxProfileTextBytes) {
    Notice(std::string(ui_text::Get(language_, ui_text::Text::TargetListFull)));
    return;
  }
  targets.add(name);
}

void TargetPicker::Notice(const std::string& text) {
  // Out of the topmost band so that the notice is not hidden behind the picker.
  window_list::SetTopMost(desktop_, windowId(), false);
  shell_.messageBox(text, std::string(ui_text::Get(language_, ui_text::Text::NoteTitle)), NoticeStyle);
  window_list::SetTopMost(desktop_, windowId(), true);
}

}  // namespace quorvane::targets
