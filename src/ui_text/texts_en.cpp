// The interface in English. Each caption fits the control the Chinese
// layout gives it, in the English font (ui_text.cpp); the end-to-end tests
// measure them under Wine.
#include "ui_text/ui_text.h"

namespace quorvane::ui_text {

namespace {

using enum Text;

constexpr Entry English[] = {
    {WindowCaption, "Quorvane - Game Mouse Helper - Pell"},
    {ProductTitle, "Quorvane Mouse Helper"},
    {BypassHint, "Hold [Ctrl] or [Alt] to use the mapped mouse buttons as usual"},
    {CreditLine, "Game Mouse Helper by Pell"},
    {TargetFrame, "Target windows"},
    {AllWindows, "Mapping in all windows*"},
    {AllWindowsTip,
     "*: when ticked, the mapping works in every window, not only in the target windows; the list "
     "below waits until it is cleared"},
    {AddTarget, "&Add"},
    {AddTargetTip, "Add a window in which the mouse mapping works"},
    {RemoveTarget, "&Delete"},
    {RemoveTargetTip, "Or select the item to delete and press [Delete]"},
    {DelayBox, "Delay (ms):"},
    {DelayBoxTip, "The time between the key and the mouse click"},
    {WheelLatch, "&Wheel: reset after 1 s"},
    {WheelLatchTip, "Keeps one quick turn of the wheel from firing many times"},
    {MappingFrame, "Mouse mapping"},
    {RowLeftButton, "Left:"},
    {RowRightButton, "Right:"},
    {RowMiddleButton, "Middle:"},
    {RowWheelUp, "Scroll up:"},
    {RowWheelDown, "Scroll down:"},
    {ActionNone, "No click"},
    {ActionLeftClick, "Left click"},
    {ActionRightClick, "Right click"},
    {ActionDoubleLeft, "Double click"},
    {SideKey, "Side "},
    {SideKeyTip, "Learn one of the mouse's side buttons"},
    {SideButtonBack, "Side button 1 (Back)"},
    {SideButtonForward, "Side button 2 (Forward)"},
    {SideButtonNumbered, "Side button {}"},
    {WheelTiltRight, "Wheel tilted right"},
    {WheelTiltLeft, "Wheel tilted left"},
    {OtherMouseInput, "Mouse input {}"},
    {SideKeyBack, "Side 1 (Back)"},
    {SideKeyForward, "Side 2 (Forward)"},
    {SideKeyNumbered, "Side {}"},
    {SideKeyBackShort, "Back"},
    {SideKeyForwardShort, "Forward"},
    {Waiting, "Wait:"},
    {Start, "&Start"},
    {Stop, "&Stop"},
    {Hide, "&Hide"},
    {Exit, "E&xit"},
    {ShowWindowItem, "Show window"},
    {VisitSiteItem, "Visit the Quorvane home page"},
    {RealScanCodesItem, "Send real scan codes"},
    {LanguageItem, "Switch to Chinese (中文)"},
    {LogItem, "Write a diagnostic log"},
    {ExitItem, "Exit"},
    {NumPadMenu, "Numeric keypad"},
    {NumPadItem, "Keypad "},
    {ClearKeyItem, "Clear this field"},
    {AddCtrlItem, "+ Ctrl"},
    {AddShiftItem, "+ Shift"},
    {AddAltItem, "+ Alt"},
    {AddWinItem, "+ Win"},
    {TapItem, "Tap: one stroke per press"},
    {HoldItem, "Hold: key down while held"},
    {RepeatItem, "Repeat: strokes while held"},
    {WheelHoldItem, "Hold: not on the wheel, it has no release"},
    {WheelRepeatItem, "Repeat: not on the wheel, it has no release"},
    {TapTip, "One key stroke per press. Right-click for Ctrl, Shift, Alt, Win, hold and repeat"},
    {HoldTip, "Hold: the key stays down as long as the mouse button"},
    {RepeatTip, "Repeat: the key is struck every {} ms while the mouse button is held"},
    {OwnRowsItem, "Own mapping for this game"},
    {MainRowsItem, "Show the main mapping"},
    {OwnRowsFrame, "Mouse mapping for {}"},
    {DropOwnRowsQuestion, "Remove the own mapping of {}? The game then uses the main mapping again."},
    {TrayTipOff, "Quorvane - mapping stopped"},
    {TrayTipOn, "Quorvane - mapping on, waiting for a game"},
    {TrayTipMapping, "Quorvane - mapping: {}"},
    {TrayTipMappingUnnamed, "Quorvane - mapping"},
    {TrayTipElevated, "Quorvane - cannot map: {} runs as administrator"},
    {TrayTipHookFailed, "Quorvane - cannot map: Windows refused the mouse hook"},
    {ToggleHotKeyItem, "Start/stop hotkey..."},
    {HotKeyCaption, "Start/stop hotkey"},
    {HotKeyPrompt, "Press the hotkey in the box; you may hold Ctrl, Shift or Alt:"},
    {HotKeyClear, "Clear"},
    {HotKeyOk, "OK"},
    {HotKeyCancel, "Cancel"},
    {HotKeyTaken, "The hotkey {} is held by another program: choose another one. The hotkey you had stays as it was."},
    {HotKeyRefused, "Windows does not accept the hotkey {}: choose another one. The hotkey you had stays as it was."},
    {HotKeyTakesTyping, "{} alone would stop that key from typing in every program: add Ctrl, Shift, Alt or Win."},
    {HotKeyNotRegistered,
     "The start/stop hotkey {} is held by another program, so it does not work this time.\r\n\r\n"
     "Close that program and start Quorvane again, or choose another hotkey in the tray menu."},
    {NoteTitle, "Note"},
    {HideBalloon,
     "Quorvane is still running: its icon is in the notification area at the bottom right of the "
     "screen. Click the icon to bring the window back."},
    {ElevatedTarget,
     "The game {} runs as administrator: Quorvane cannot send keys to it, so its mouse buttons stay as they "
     "are. Start Quorvane as administrator to map it!"},
    {TargetsNotSaved,
     "The target list is too long to be saved! The settings file keeps the list as it was saved last time."},
    {SettingsNotRead,
     "The settings file cannot be read; another program (a sync tool or a virus scanner) may be holding it:\r\n"
     "{}\r\n\r\nQuorvane runs with its default settings this time and will not save them, so that your own "
     "settings are not overwritten. Close the program that holds the file, then start Quorvane again."},
    {SettingsFileReadOnly,
     "The settings cannot be saved! The settings file is read-only:\r\n{}\r\n\r\n"
     "Clear \"Read-only\" in the file's properties; Quorvane then saves the settings by itself."},
    {SettingsFolderReadOnly,
     "The settings cannot be saved! The folder Quorvane is in may not be written to:\r\n{}\r\n\r\n"
     "Put Quorvane into a folder you can write to (not into C:\\Program Files)."},
    {SettingsFileLocked,
     "The settings cannot be saved! Another program (a sync tool or a virus scanner) is holding the settings "
     "file:\r\n{}\r\n\r\nClose that program; Quorvane then saves the settings by itself."},
    {SettingsFileIsFolder,
     "The settings cannot be saved! There is a folder where the settings file should be:\r\n{}\r\n\r\n"
     "Rename or move that folder; Quorvane then saves the settings by itself."},
    {SettingsNotSaved,
     "The settings cannot be saved to the settings file:\r\n{}\r\n\r\n"
     "Check the free space on the disk and the rights to the folder; Quorvane then saves the settings by itself."},
    {SettingsFileDamaged,
     "The settings file holds something Quorvane cannot read as settings (text in another encoding, such as "
     "UTF-16, or a damaged file):\r\n{}\r\n\r\nQuorvane runs with its default settings and will not write over "
     "the file, so that nothing in it is lost. Save the file again as ANSI text, or move it away, then start "
     "Quorvane again."},
    {SettingsLinkLoop,
     "The settings file is a symbolic link that leads round in a circle and reaches no file:\r\n{}\r\n\r\n"
     "Point the link at a file, or delete it, then start Quorvane again; until then Quorvane can neither read "
     "nor save its settings."},
    {SettingsValuesReset,
     "Some values in the settings file could not be used and were reset to their defaults:\r\n{}\r\n\r\n"
     "Quorvane saves the defaults in their place; set them again in the window if you like."},
    {RelearnQuestion, "You have set this side key already. Clear it and set it again?"},
    {LearnInstructions,
     "Once this message is closed, press the mouse's side button within five seconds: it is recorded at "
     "once!\r\n\r\n"
     "Note: \"DPI buttons\", \"Logitech software keys\" and other special buttons are not side buttons."},
    {SecondInstance, "Quorvane is already running: look for its small icon at the bottom right of the screen!"},
    {SecondInstanceTitle, "Quorvane - already running"},
    {PickerCaption, "Add a target program"},
    {PickerFrame, "Choose the program of a window"},
    {PickerNote, "Quorvane itself is not listed, so it cannot be picked by mistake."},
    {RefreshButton, "&Refresh"},
    {SelectButton, "&Select"},
    {CloseButton, "&Close"},
    {AlreadyAdded, "This program is in the list already: there is no need to add it again!"},
    {TargetListFull, "The target list is full: nothing more can be added! First delete programs you no longer need."},
    {FreshStartPage, "res://Quorvane.exe/fresh-en.html"},
    {QuickRestartPage, "res://Quorvane.exe/quick-restart-en.html"},
};

}  // namespace

std::span<const Entry> EnglishTable() { return English; }

}  // namespace quorvane::ui_text
