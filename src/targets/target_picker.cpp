#include "targets/target_picker.h"

#include "platform/profile.h"
#include "targets/list_width.h"
#include "targets/target_list.h"
#include "targets/window_list.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace quorvane::targets {

namespace {
constexpr int PlacementRight = 2800;  // twips right of the owner window's left edge
constexpr int PlacementDown = 1600;   // twips below its top edge
constexpr unsigned NoticeStyle = 48;  // OK button, exclamation icon
const char* const FullListNotice = "有效进程列表已满，无法再添加！请先删除不再需要的进程。";
}  // namespace

TargetPicker::TargetPicker(PickerHost& host, platform::Desktop& desktop, platform::Shell& shell)
    : Form("TargetPicker"), host_(host), desktop_(desktop), shell_(shell) {
  setVisible(false);
  setText("添加有效进程");
  setPlace({7680, 5295, 5655, 3765});  // client area; the position is replaced at load

  targetFrame.setText("请选择窗口对应的进程");
  targetFrame.setPlace({60, 90, 5535, 3195});
  addControl(targetFrame);
  windowList.setPlace({120, 360, 5415, 2580});
  addControl(windowList);
  pickerNote.setText("窗口列表中不会出现本程序的进程,是为了防止用户可能会操作失误.");
  pickerNote.setForeColor(0x00808080);
  pickerNote.transparent = true;
  pickerNote.setPlace({90, 2910, 5400, 180});
  addControl(pickerNote, &targetFrame);
  refreshButton.setText("刷新(&R)");
  refreshButton.setPlace({90, 3330, 990, 360});
  addControl(refreshButton);
  selectButton.setText("选择(&S)");
  selectButton.setPlace({3480, 3330, 990, 360});
  addControl(selectButton);
  closeButton.setText("关闭(&C)");
  closeButton.setPlace({4560, 3330, 990, 360});
  addControl(closeButton);

  selectButton.onClick = [this] { SelectClicked(); };
  closeButton.onClick = [this] { CloseClicked(); };
  refreshButton.onClick = [this] { RefreshClicked(); };
  windowList.onDblClick = [this] { WindowListDblClick(); };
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
    Notice("窗口对应的进程已经添加过了，无需重复添加！");
    return;
  }
  // The list is saved as one value of the settings file, which holds only
  // so much: a target it could not save would be lost at the next start.
  if (targets.valueSizeWith(name) > platform::MaxProfileTextBytes) {
    Notice(FullListNotice);
    return;
  }
  targets.add(name);
}

void TargetPicker::Notice(const std::string& text) {
  // Out of the topmost band so that the notice is not hidden behind the picker.
  window_list::SetTopMost(desktop_, windowId(), false);
  shell_.messageBox(text, "提示", NoticeStyle);
  window_list::SetTopMost(desktop_, windowId(), true);
}

}  // namespace quorvane::targets
