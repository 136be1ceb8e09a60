#include "targets/FrmWind.h"

#include "platform/profile.h"
#include "shell/FrmMain.h"
#include "targets/mEnumWindows.h"
#include "targets/mListBox.h"
#include "text/trim.h"
#include "text/utf8.h"
#include "targets/target_list.h"

namespace quorvane::targets {

namespace {
constexpr int PlacementRight = 2800;  // twips right of the main window's left edge
constexpr int PlacementDown = 1600;   // twips below its top edge
constexpr unsigned NoticeStyle = 48;  // OK button, exclamation icon
const char* const FullListNotice = "有效进程列表已满，无法再添加！请先删除不再需要的进程。";
}  // namespace

FrmWind::FrmWind(shell::FrmMain& main) : Form("FrmWind"), main_(main) {
  setVisible(false);
  setText("添加有效进程");
  setPlace({7680, 5295, 5655, 3765});  // client area; the position is replaced at load

  Frame1.setText("请选择窗口对应的进程");
  Frame1.setPlace({60, 90, 5535, 3195});
  addControl(Frame1);
  List1.setPlace({120, 360, 5415, 2580});
  addControl(List1);
  Label1.setText("窗口列表中不会出现本程序的进程,是为了防止用户可能会操作失误.");
  Label1.setForeColor(0x00808080);
  Label1.transparent = true;
  Label1.setPlace({90, 2910, 5400, 180});
  addControl(Label1, &Frame1);
  Command3.setText("刷新(&R)");
  Command3.setPlace({90, 3330, 990, 360});
  addControl(Command3);
  Command1.setText("选择(&S)");
  Command1.setPlace({3480, 3330, 990, 360});
  addControl(Command1);
  Command2.setText("关闭(&C)");
  Command2.setPlace({4560, 3330, 990, 360});
  addControl(Command2);

  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  List1.onDblClick = [this] { List1_DblClick(); };
}

void FrmWind::Form_Load() {
  const forms::Twips& home = main_.place();
  forms::Twips where = place();
  where.left = home.left + PlacementRight;
  where.top = home.top + PlacementDown;
  setPlace(where);
  mEnumWindows::SetTopMost(main_.sys.desktop, windowId(), true);
  Refresh();
}

void FrmWind::Refresh() {
  mEnumWindows::RefreshWindowList(*this);
  mListBox::SetListHorizontalExtent(main_.sys.desktop, List1);
}

void FrmWind::Command2_Click() { main_.destroyFrmWind(); }

void FrmWind::ClearLines() {
  List1.clear();
  sources_.clear();
}

void FrmWind::AddLine(const std::string& baseName, const std::string& line) {
  sources_.push_back({baseName, line});
  List1.addItem(line);
}

const FrmWind::LineSource* FrmWind::SourceOf(int index) const {
  // Lines put into List1 by other means have no known source.
  if (index < 0 || static_cast<std::size_t>(index) >= sources_.size()) return nullptr;
  const LineSource& source = sources_[static_cast<std::size_t>(index)];
  return source.line == List1.item(index) ? &source : nullptr;
}

std::string FrmWind::NameOfLine(int index) const {
  const std::string& line = List1.item(index);
  const LineSource* source = SourceOf(index);
  // A long name fills the whole column and was cut there, so the text no
  // longer holds it: take the name the window's process had when the line
  // was made, which is the process the user picked.
  if (source && text::CountChars(source->baseName) >= mEnumWindows::ProcessColumnWidth) return source->baseName;
  const std::size_t bar = line.find(" | ");
  // No separator: the line names no process (never a whole line as a name).
  if (bar == std::string::npos) return {};
  return std::string(text::TrimSpaces(std::string_view(line).substr(0, bar)));
}

void FrmWind::Select() {
  if (List1.listCount() == 0 || List1.listIndex() < 0) return;
  if (List1.item(List1.listIndex()).empty()) return;
  const std::string name = NameOfLine(List1.listIndex());
  if (name.empty()) return;
  TargetList& targets = main_.targetList;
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

void FrmWind::Notice(const std::string& text) {
  // Out of the topmost band so that the notice is not hidden behind the picker.
  platform::Desktop& desktop = main_.sys.desktop;
  mEnumWindows::SetTopMost(desktop, windowId(), false);
  main_.sys.shell.messageBox(text, "提示", NoticeStyle);
  mEnumWindows::SetTopMost(desktop, windowId(), true);
}

}  // namespace quorvane::targets
