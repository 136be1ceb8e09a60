// The interface in Simplified Chinese, the program's first language.
#include "ui_text/ui_text.h"

namespace quorvane::ui_text {

namespace {

using enum Text;

constexpr Entry Chinese[] = {
    {WindowCaption, "Quorvane - 游戏鼠标助手 - Pell"},
    {ProductTitle, "Quorvane - 游戏鼠标助手"},
    {BypassHint, "说明: 修改鼠标按键后可组合 [Ctrl] 或 [Alt] 键临时解除鼠标映射效果"},
    {CreditLine, "游戏鼠标助手 作者: Pell"},
    {TargetFrame, "选定有效窗口"},
    {AllWindows, "所有窗口都有映射效果*"},
    {AddTarget, "添加(&A)"},
    {AddTargetTip, "添加对鼠标映射有效的窗口"},
    {RemoveTarget, "删除(&D)"},
    {RemoveTargetTip, "也可以选择要删的项目按[Delete]键"},
    {DelayBox, "延时(毫秒):"},
    {DelayBoxTip, "这个延时指的是按键与鼠标之间的间隔"},
    {WheelLatch, "滚轮后延时一秒复位(&W)"},
    {WheelLatchTip, "防止瞬时滚轮N次重复操作"},
    {MappingFrame, "设置鼠标映射"},
    {RowLeftButton, "鼠标左键:"},
    {RowRightButton, "鼠标右键:"},
    {RowMiddleButton, "滚轮中键:"},
    {RowWheelUp, "向上滚轮:"},
    {RowWheelDown, "向下滚轮:"},
    {ActionNone, "无操作"},
    {ActionLeftClick, "鼠标左击"},
    {ActionRightClick, "鼠标右击"},
    {ActionDoubleLeft, "双击左键"},
    {SideKey, "扩展键"},
    {SideKeyTip, "自定义鼠标侧边扩展按键"},
    {SideButtonBack, "鼠标侧键1 (后退)"},
    {SideButtonForward, "鼠标侧键2 (前进)"},
    {SideButtonNumbered, "鼠标侧键{}"},
    {WheelTiltRight, "滚轮向右倾斜"},
    {WheelTiltLeft, "滚轮向左倾斜"},
    {OtherMouseInput, "鼠标输入 {}"},
    {Waiting, "等待:"},
    {Start, "开始(&S)"},
    {Stop, "停止(&S)"},
    {Hide, "隐藏(&H)"},
    {Exit, "退出(&X)"},
    {ShowWindowItem, "显示界面"},
    {VisitSiteItem, "访问 Quorvane 主页"},
    {RealScanCodesItem, "发送真实扫描码"},
    {LanguageItem, "切换到英文界面 (English)"},
    {LogItem, "写诊断日志"},
    {ExitItem, "退出程序"},
    {NumPadMenu, "小 键 盘"},
    {NumPadItem, "小键盘"},
    {ClearKeyItem, "清空此栏"},
    {AddCtrlItem, "+ Ctrl"},
    {AddShiftItem, "+ Shift"},
    {AddAltItem, "+ Alt"},
    {AddWinItem, "+ Win"},
    {TapItem, "点按: 每按一次发一次"},
    {HoldItem, "按住: 随鼠标键按住"},
    {RepeatItem, "连发: 按住时连续发送"},
    {TapTip, "每按一次发送一次按键。右键菜单可加 Ctrl、Shift、Alt、Win，或改为按住、连发"},
    {HoldTip, "按住: 鼠标键按住多久，按键就按住多久"},
    {RepeatTip, "连发: 鼠标键按住期间，每 {} 毫秒发送一次按键"},
    {OwnRowsItem, "此游戏使用专用映射"},
    {MainRowsItem, "显示通用映射"},
    {OwnRowsFrame, "{} 的专用映射"},
    {DropOwnRowsQuestion, "删除 {} 的专用映射吗？删除后这个游戏重新使用通用映射。"},
    {TrayTipOff, "Quorvane - 映射已停止"},
    {TrayTipOn, "Quorvane - 映射已开始，等待游戏窗口"},
    {TrayTipMapping, "Quorvane - 映射中: {}"},
    {TrayTipMappingUnnamed, "Quorvane - 映射中"},
    {TrayTipElevated, "Quorvane - 无法映射: {} 以管理员身份运行"},
    {TrayTipHookFailed, "Quorvane - 无法映射: 系统拒绝了鼠标钩子"},
    {ToggleHotKeyItem, "开始/停止快捷键..."},
    {HotKeyCaption, "开始/停止快捷键"},
    {HotKeyPrompt, "在下框中按下快捷键，可同时按住 Ctrl、Shift 或 Alt："},
    {HotKeyClear, "清除"},
    {HotKeyOk, "确定"},
    {HotKeyCancel, "取消"},
    {HotKeyTaken, "快捷键 {} 已被另一个程序占用，请换一个。原来的快捷键保持不变。"},
    {HotKeyRefused, "Windows 不接受快捷键 {}，请换一个。原来的快捷键保持不变。"},
    {HotKeyTakesTyping, "单独的 {} 会让这个键在所有程序中都无法打字，请加上 Ctrl、Shift、Alt 或 Win。"},
    {HotKeyNotRegistered,
     "开始/停止快捷键 {} 已被另一个程序占用，本次运行中它不起作用。\r\n\r\n"
     "请关闭那个程序后重新启动 Quorvane，或在托盘菜单中换一个快捷键。"},
    {NoteTitle, "提示"},
    {ElevatedTarget,
     "游戏 {} 以管理员身份运行，Quorvane 无法向它发送按键，它的鼠标按键保持原样。"
     "请以管理员身份启动 Quorvane 来映射它！"},
    {TargetsNotSaved, "有效进程列表太长，无法保存！设置文件中保留了上次保存的列表。"},
    {SettingsNotRead,
     "设置文件无法读取，可能正被其他程序（如同步或杀毒软件）占用：\r\n{}\r\n\r\n"
     "本次以默认设置运行，设置不会保存，以免覆盖您原有的设置。请关闭占用它的程序后重新启动 Quorvane。"},
    {SettingsFileReadOnly,
     "设置无法保存！设置文件是只读的：\r\n{}\r\n\r\n请在文件属性中去掉\"只读\"，Quorvane 随后会自动保存设置。"},
    {SettingsFolderReadOnly,
     "设置无法保存！Quorvane 所在的文件夹不允许写入：\r\n{}\r\n\r\n"
     "请把 Quorvane 放到一个您可以写入的文件夹中（不要放在 C:\\Program Files 中）。"},
    {SettingsFileLocked,
     "设置无法保存！设置文件正被其他程序（如同步或杀毒软件）占用：\r\n{}\r\n\r\n"
     "请关闭占用它的程序，Quorvane 随后会自动保存设置。"},
    {SettingsFileIsFolder,
     "设置无法保存！设置文件的位置上有一个同名的文件夹：\r\n{}\r\n\r\n请将这个文件夹改名或移走，Quorvane "
     "随后会自动保存设置。"},
    {SettingsNotSaved,
     "设置无法保存到设置文件：\r\n{}\r\n\r\n请检查磁盘空间和该文件夹的权限，Quorvane 随后会自动保存设置。"},
    {SettingsFileDamaged,
     "设置文件中的内容无法作为设置读取（可能是其他编码的文本，如 UTF-16，或文件已损坏）：\r\n{}\r\n\r\n"
     "Quorvane 以默认设置运行，并且不会覆盖该文件，以免其中的内容丢失。请将该文件另存为 ANSI 文本或将其移走，"
     "然后重新启动 Quorvane。"},
    {SettingsLinkLoop,
     "设置文件是一个循环指向自身的符号链接，找不到实际的文件：\r\n{}\r\n\r\n"
     "请将该链接指向一个文件或删除它，然后重新启动 Quorvane；在此之前 Quorvane 无法读取或保存设置。"},
    {SettingsValuesReset,
     "设置文件中有些值无法使用，已恢复为默认值：\r\n{}\r\n\r\nQuorvane "
     "会保存默认值来代替它们；如有需要，请在窗口中重新设置。"},
    {RelearnQuestion, "您已经设置过扩展键了, 是否要清除它再重新设置?"},
    {LearnInstructions,
     "关闭本提示后, 请在五秒内按下鼠标(侧面)扩展按键, 软件会自动记录!\r\n\r\n"
     "注: 鼠标扩展键不包含\"DPI调节按键\"和\"罗技软件呼出键\"等特定功能键."},
    {SecondInstance, "Quorvane 已经正系统中运行，请注意屏幕右下角的小图标！"},
    {SecondInstanceTitle, "Quorvane - 重复运行提示"},
    {PickerCaption, "添加有效进程"},
    {PickerFrame, "请选择窗口对应的进程"},
    {PickerNote, "窗口列表中不会出现本程序的进程,是为了防止用户可能会操作失误."},
    {RefreshButton, "刷新(&R)"},
    {SelectButton, "选择(&S)"},
    {CloseButton, "关闭(&C)"},
    {AlreadyAdded, "窗口对应的进程已经添加过了，无需重复添加！"},
    {TargetListFull, "有效进程列表已满，无法再添加！请先删除不再需要的进程。"},
    {FreshStartPage, "res://Quorvane.exe/fresh.html"},
    {QuickRestartPage, "res://Quorvane.exe/quick-restart.html"},
};

}  // namespace

std::span<const Entry> ChineseTable() { return Chinese; }

}  // namespace quorvane::ui_text
