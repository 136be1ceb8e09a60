#include "shell/FrmMain.h"

#include "targets/FrmWind.h"

namespace quorvane::shell {

namespace {
constexpr std::uint32_t White = 0x00FFFFFF;
const char* const RowCaptions[5] = {"鼠标左键:", "鼠标右键:", "滚轮中键:", "向上滚轮:", "向下滚轮:"};
const char* const ActionItems[4] = {"无操作", "鼠标左击", "鼠标右击", "双击左键"};
}  // namespace

FrmMain::FrmMain(platform::System& system) : Form("FrmMain"), sys(system), FlySysTray("FlySysTray", system.notifyIcon) {
  setVisible(false);
  BuildLayout();
  BuildMenus();
  WireEvents();
  TimerAD.attachHost(&sys.timers);
  TimerCustom.attachHost(&sys.timers);
  delays_.attach(sys.timers, [this](int row) { engine_.fireDelayedRow(row); });
  hookWatch_.attachHost(&sys.timers);
  hookWatch_.setInterval(2000);
  hookWatch_.onTimer = [this] { WatchHook(); };
  engine_.setForegroundGate(&gate_);
  // The gate holds its own copy of the names: any change reaches it at once.
  targetList.subscribe([this](const targets::TargetList&, const targets::TargetList::Change&) { PushGateInputs(); });
  engine_.setLearningListener(this);
  PushEngineConfig();
}

FrmMain::~FrmMain() {
  // The hook calls into the engine, which goes with this window.
  if (started_) sys.input.removeMouseHook();
  sys.desktop.setForegroundListener(nullptr);
  if (frmWind_) sys.forms.destroy(*frmWind_);
}

void FrmMain::BuildLayout() {
  setText("始于 2012-08-01");
  setBackColor(White);
  setPlace({0, 0, 6885, 5910});  // client area

  PicTop.setBackColor(0x00FFF4EA);
  PicTop.setPlace({0, 0, 6885, 1000});
  addControl(PicTop);
  Label11.setPlace({330, 180, 2205, 195});
  Label11.setFont({"Tahoma", 8.25, true, false});
  Label11.setForeColor(0x00000000);
  Label11.transparent = true;
  addControl(Label11, &PicTop);
  Label12.setPlace({780, 480, 5475, 210});
  Label12.setFont({"Tahoma", 9, false, false});
  Label12.setForeColor(0x00404040);
  Label12.transparent = true;
  addControl(Label12, &PicTop);
  Line1.setPlace({0, 870, 9960, 870});
  Line1.setForeColor(0x00808080);
  addControl(Line1, &PicTop);
  FlySysTray.setPlace({0, 0, 480, 480});
  FlySysTray.setVisible(false);
  addControl(FlySysTray, &PicTop);
  TimerAD.setInterval(400);
  TimerAD.setEnabled(true);

  Frame1.setText("选定有效窗口");
  Frame1.setBackColor(White);
  Frame1.setPlace({120, 1080, 2415, 3375});
  addControl(Frame1);
  chkAllWindHook.setText("所有窗口都有映射效果*");
  chkAllWindHook.setForeColor(0x00800000);
  chkAllWindHook.setBackColor(White);
  chkAllWindHook.setPlace({210, 1460, 2240, 200});
  addControl(chkAllWindHook);
  lstWindows.setPlace({210, 1740, 2240, 2220});
  addControl(lstWindows);
  cmdAddWind.setText("添加(&A)");
  cmdAddWind.setToolTip("添加对鼠标映射有效的窗口");
  cmdAddWind.setPlace({210, 4005, 1100, 350});
  addControl(cmdAddWind);
  cmdDelWind.setText("删除(&D)");
  cmdDelWind.setToolTip("也可以选择要删的项目按[Delete]键");
  cmdDelWind.setPlace({1340, 4005, 1100, 350});
  addControl(cmdDelWind);

  Frame3.setBackColor(White);
  Frame3.setPlace({120, 4440, 2415, 915});
  addControl(Frame3);
  chkWaitTime.setText("延时(毫秒):");
  chkWaitTime.setToolTip("这个延时指的是按键与鼠标之间的间隔");
  chkWaitTime.setBackColor(White);
  chkWaitTime.setPlace({120, 240, 1305, 200});
  addControl(chkWaitTime, &Frame3);
  svWaitTime.setPlace({1440, 195, 840, 270});
  addControl(svWaitTime, &Frame3);
  svWaitTime.setFont({"宋体", 9, false, false});
  svWaitTime.ReadProperties(svWaitTimeDesign());
  chkWheelReset.setText("滚轮后延时一秒复位(&W)");
  chkWheelReset.setToolTip("防止瞬时滚轮N次重复操作");
  chkWheelReset.setBackColor(White);
  chkWheelReset.setPlace({120, 570, 2235, 200});
  addControl(chkWheelReset, &Frame3);

  Frame2.setText("设置鼠标映射");
  Frame2.setBackColor(White);
  Frame2.setPlace({2640, 1080, 4125, 4275});
  addControl(Frame2);
  for (int i = 0; i < 5; ++i) {
    RowLabel[i] = std::make_unique<forms::Label>("Label", i);
    RowLabel[i]->setText(RowCaptions[i]);
    RowLabel[i]->setBackColor(White);
    RowLabel[i]->setPlace({300, 450 + 420 * i, 975, 195});
    addControl(*RowLabel[i], &Frame2);
  }
  for (int i = 0; i < 9; ++i) {
    TxtHotKey[i] = std::make_unique<forms::TextBox>("TxtHotKey", i);
    TxtHotKey[i]->setAlignment(forms::Alignment::Center);
    TxtHotKey[i]->setLocked(true);
    TxtHotKey[i]->setPlace({1290, 420 + 420 * i, 850, 300});
    addControl(*TxtHotKey[i], &Frame2);
    PlusLabel[i] = std::make_unique<forms::Label>("LabelPlus", i);
    PlusLabel[i]->setText("+");
    PlusLabel[i]->setBackColor(White);
    PlusLabel[i]->setPlace({2280, 480 + 420 * i, 135, 195});
    addControl(*PlusLabel[i], &Frame2);
    cbMana[i] = std::make_unique<forms::ComboBox>("cbMana", i);
    for (const char* item : ActionItems) cbMana[i]->addItem(item);
    cbMana[i]->setPlace({2520, 420 + 420 * i, 1335, 300});
    addControl(*cbMana[i], &Frame2);
  }
  for (int k = 0; k < 4; ++k) {
    cmdCustom[k] = std::make_unique<forms::Button>("cmdCustom", k);
    cmdCustom[k]->setText("扩展键" + std::to_string(k + 1));
    cmdCustom[k]->setToolTip("自定义鼠标侧边扩展按键");
    cmdCustom[k]->setPlace({2880, 3600 + 420 * k, 825, 280});
    addControl(*cmdCustom[k]);
  }
  TimerCustom.setInterval(1000);
  TimerCustom.setEnabled(false);

  WebLink.setPlace({180, 5550, 2265, 180});
  {
    forms::PropertyBag bag;
    bag.write("BackColor", std::uint32_t{White}, std::uint32_t{0x8000000F});
    bag.write("ForeColor", std::uint32_t{0x00FF0000}, std::uint32_t{0x80000012});
    bag.write("Caption", std::string("检查更新"), std::string());
    WebLink.ReadProperties(bag);
  }
  addControl(WebLink);
  PicDimMou.setBackColor(0x000000FF);
  PicDimMou.setPlace({3510, 5480, 50, 270});
  addControl(PicDimMou);
  cmdStart.setText("开始(&S)");
  cmdStart.setPlace({3600, 5430, 975, 380});
  addControl(cmdStart);
  cmdHide.setText("隐藏(&H)");
  cmdHide.setPlace({4680, 5430, 975, 380});
  addControl(cmdHide);
  cmdExit.setText("退出(&X)");
  cmdExit.setPlace({5760, 5430, 975, 380});
  addControl(cmdExit);

  // The design font of everything but the two top-band labels; the load
  // step then applies the standard font to text boxes, check boxes and buttons.
  for (forms::Control* c : controls()) {
    const auto k = c->kind();
    if (c == &Label11 || c == &Label12) continue;
    if (k == forms::ControlKind::Label || k == forms::ControlKind::Frame || k == forms::ControlKind::ListBox ||
        k == forms::ControlKind::ComboBox)
      c->setFont({"宋体", 9, false, false});
  }

  {
    forms::PropertyBag bag;
    bag.writeAlways("InTray", false);
    bag.writeAlways("TrayTip", std::string("Quorvane - 游戏鼠标助手"));
    FlySysTray.ReadProperties(bag);
  }
}

forms::PropertyBag FrmMain::svWaitTimeDesign() {
  forms::PropertyBag bag;
  bag.write("Min", 10.0, 0.0);
  bag.write("Max", 1000.0, 100.0);
  bag.write("Value", 10.0, 0.0);
  bag.write("Step", 10.0, 1.0);
  bag.write("FormatString", std::string("0"), std::string("0.0"));
  bag.write("Alignment", std::int32_t{2}, std::int32_t{0});
  bag.write("RoundVal", std::int16_t{10}, std::int16_t{1});
  bag.write("BorderStyle", std::int32_t{9}, std::int32_t{2});
  return bag;
}

void FrmMain::BuildMenus() {
  mnuShowForm = &mnuMMMM.add("mnuShowForm", "显示界面");
  mnuGotoTesk = &mnuMMMM.add("mnuGotoTesk", "访问 Quorvane 主页");
  mnuRealScanCodes = &mnuMMMM.add("mnuRealScanCodes", "发送真实扫描码");
  mnuMMMM.add("mnuLine1", "-");
  mnuEndMe = &mnuMMMM.add("mnuEndMe", "退出程序");
  mnuMMMM.visible = false;

  mnuNumLock = &mnuXXXX.add("mnuNumLock", "小 键 盘");
  for (int j = 0; j < 10; ++j) mnuNumKey[j] = &mnuNumLock->add("mnuNumKey", "小键盘" + std::to_string(j), j);
  mnuClearKey = &mnuXXXX.add("mnuClearKey", "清空此栏");
  mnuXXXX.visible = false;
}

void FrmMain::WireEvents() {
  sys.desktop.setForegroundListener([this] { ForegroundChanged(); });
  chkWaitTime.onClick = [this] { PushEngineConfig(); };
  chkWheelReset.onClick = [this] { PushEngineConfig(); };
  svWaitTime.onChange = [this] { PushEngineConfig(); };
  for (auto& list : cbMana) list->onClick = [this] { PushEngineConfig(); };

  cmdStart.onClick = [this] { cmdStart_Click(); };
  TimerAD.onTimer = [this] { TimerAD_Timer(); };
  chkAllWindHook.onClick = [this] { chkAllWindHook_Click(); };
  for (int i = 0; i < 9; ++i) {
    forms::TextBox& t = *TxtHotKey[i];
    t.onKeyDown = [this, i](int key, int shift) { TxtHotKey_KeyDown(i, key, shift); };
    t.onChange = [this, i] { TxtHotKey_Change(i); };
    t.onLostFocus = [this, i] { TxtHotKey_LostFocus(i); };
    t.onMouseDown = [this, i](int b, int s, float x, float y) { TxtHotKey_MouseDown(i, b, s, x, y); };
  }
  for (int j = 0; j < 10; ++j) mnuNumKey[j]->onClick = [this, j] { mnuNumKey_Click(j); };
  mnuClearKey->onClick = [this] { mnuClearKey_Click(); };
  for (int k = 0; k < 4; ++k) cmdCustom[k]->onClick = [this, k] { cmdCustom_Click(k); };
  TimerCustom.onTimer = [this] { TimerCustom_Timer(); };

  cmdHide.onClick = [this] { cmdHide_Click(); };
  mnuShowForm->onClick = [this] { mnuShowForm_Click(); };
  FlySysTray.onMouseDown = [this](int b) { FlySysTray_MouseDown(b); };
  FlySysTray.onMouseDblClick = [this](int b) { FlySysTray_MouseDblClick(b); };
  mnuGotoTesk->onClick = [this] { mnuGotoTesk_Click(); };
  mnuRealScanCodes->onClick = [this] { mnuRealScanCodes_Click(); };
  cmdExit.onClick = [this] { cmdExit_Click(); };
  mnuEndMe->onClick = [this] { mnuEndMe_Click(); };
  WebLink.onClick = [this] { WebLink_Click(); };

  cmdAddWind.onClick = [this] { cmdAddWind_Click(); };
  cmdDelWind.onClick = [this] { cmdDelWind_Click(); };
  lstWindows.onKeyUp = [this](int key, int shift) { lstWindows_KeyUp(key, shift); };
}

targets::FrmWind& FrmMain::frmWind() {
  retiredFrmWind_.reset();
  if (!frmWind_) {
    frmWind_ = std::make_unique<targets::FrmWind>(*this);
    sys.forms.create(*frmWind_);
    PushGateInputs();
    frmWind_->Form_Load();
  }
  return *frmWind_;
}

void FrmMain::destroyFrmWind() {
  if (!frmWind_) return;
  sys.forms.destroy(*frmWind_);
  // Usually called from one of the picker's own handlers: the object stays
  // alive until the next use, so the running handler is not freed under it.
  retiredFrmWind_ = std::move(frmWind_);
  PushGateInputs();
}

}  // namespace quorvane::shell
