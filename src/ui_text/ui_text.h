#pragma once
// Every text the user sees, in one table per language (texts_zh.cpp,
// texts_en.cpp), looked up by id. The windows ask here and hold no texts
// of their own, so a switch of language reaches every caption.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/forms/control.h"
#include "ui_text/language.h"

namespace quorvane::ui_text {

using ui_text::Language;

enum class Text {
  // main window and title band
  WindowCaption,
  ProductTitle,  // also the hide balloon
  BypassHint,
  CreditLine,
  TargetFrame,
  AllWindows,
  AllWindowsTip,  // what the "*" after it means
  AddTarget,
  AddTargetTip,
  RemoveTarget,
  RemoveTargetTip,
  DelayBox,
  DelayBoxTip,
  WheelLatch,
  WheelLatchTip,
  MappingFrame,
  RowLeftButton,
  RowRightButton,
  RowMiddleButton,
  RowWheelUp,
  RowWheelDown,
  ActionNone,
  ActionLeftClick,
  ActionRightClick,
  ActionDoubleLeft,
  SideKey,     // followed by the slot's number
  SideKeyTip,  // the tool tip of a slot with nothing learned
  // the tool tips of a learned slot, naming its input
  SideButtonBack,
  SideButtonForward,
  SideButtonNumbered,  // "{}" stands for the button's number
  WheelTiltRight,
  WheelTiltLeft,
  OtherMouseInput,  // "{}" stands for the message's and the data's numbers
  // the caption of a slot that learned a side button, as long as it fits,
  // else the short one
  SideKeyBack,
  SideKeyForward,
  SideKeyNumbered,  // "{}" stands for the button's number
  SideKeyBackShort,
  SideKeyForwardShort,
  Waiting,  // followed by the seconds left
  Start,
  Stop,
  Hide,
  Exit,
  // tray menu and key-field menu
  ShowWindowItem,
  VisitSiteItem,
  RealScanCodesItem,
  LanguageItem,
  LogItem,
  ExitItem,
  NumPadMenu,
  NumPadItem,  // followed by the digit
  ClearKeyItem,
  // the key field's menu: the modifiers a row adds, and how it presses
  AddCtrlItem,
  AddShiftItem,
  AddAltItem,
  AddWinItem,
  TapItem,
  HoldItem,
  RepeatItem,
  // the same items, greyed on a wheel row
  WheelHoldItem,
  WheelRepeatItem,
  // a key field's tool tip, by how its row presses
  TapTip,
  HoldTip,
  RepeatTip,  // "{}" stands for the interval in milliseconds
  // the target list's menu, and the mapping frame showing a game's own rows
  OwnRowsItem,
  MainRowsItem,
  OwnRowsFrame,         // "{}" stands for the game's file name
  DropOwnRowsQuestion,  // "{}" stands for the game's file name
  // the tray icon's tip in each state; "{}" stands for the game's file name
  TrayTipOff,
  TrayTipOn,
  TrayTipMapping,
  TrayTipMappingUnnamed,
  TrayTipElevated,
  TrayTipHookFailed,
  // the start/stop hotkey: its tray item, its dialog, its messages ("{}"
  // stands for the combination, "Ctrl+Shift+F8")
  ToggleHotKeyItem,
  HotKeyCaption,
  HotKeyPrompt,
  HotKeyClear,
  HotKeyOk,
  HotKeyCancel,
  HotKeyTaken,
  HotKeyRefused,
  HotKeyTakesTyping,
  HotKeyNotRegistered,
  // message boxes and balloons
  NoteTitle,
  HideBalloon,     // the balloon when the window first goes to the tray
  ElevatedTarget,  // "{}" stands for the game's file name
  TargetsNotSaved,
  // the settings file; "{}" stands for its path
  SettingsNotRead,
  SettingsFileReadOnly,
  SettingsFolderReadOnly,
  SettingsFileLocked,
  SettingsFileIsFolder,
  SettingsNotSaved,
  SettingsFileDamaged,
  SettingsLinkLoop,
  SettingsValuesReset,  // "{}" stands for the reset values, one a line
  RelearnQuestion,
  LearnInstructions,
  SecondInstance,
  SecondInstanceTitle,
  // target picker
  PickerCaption,
  PickerFrame,
  PickerNote,
  RefreshButton,
  SelectButton,
  CloseButton,
  AlreadyAdded,
  TargetListFull,
  // the title band's two pages, built into the program
  FreshStartPage,
  QuickRestartPage,
  Count
};

inline constexpr int TextCount = static_cast<int>(Text::Count);

struct Entry {
  Text id;
  const char* text;
};

// The tables as written, for the checks that every id is there once.
std::span<const Entry> ChineseTable();
std::span<const Entry> EnglishTable();
std::span<const Entry> Table(Language language);

// The text of an id; an id a table lacks falls back to the Chinese text.
std::string_view Get(Language language, Text id);
// The text with "{}" replaced by `value`.
std::string Fill(Language language, Text id, std::string_view value);

// The language a first start shows: Chinese for a Chinese interface language
// of the system (any Chinese), English for every other.
Language ForInterfaceLanguage(std::uint16_t languageId);
// The other language, which the tray menu's item switches to.
Language Other(Language language);

// The font of the main window's captions, lists and fields, and that of the
// picker's controls, in the language's first face (ui_text/fonts.h): what
// the layout was drawn for.
forms::Font StandardFont(Language language);
forms::Font PickerFont(Language language);

}  // namespace quorvane::ui_text
