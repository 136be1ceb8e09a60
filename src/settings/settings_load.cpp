#include <string>
#include <string_view>

#include "engine/mVKCodeToChar.h"
#include "settings/ini_read.h"
#include "settings/mINIFile.h"
#include "settings/resume_next.h"
#include "shell/FrmMain.h"

namespace quorvane::mINIFile {

namespace {

constexpr std::string_view DefaultTarget = "war3.exe";
constexpr char TargetSeparator = '|';

std::string Read(shell::FrmMain& frm, const std::string& key) {
  return ReadIniValue(frm.sys.profile, frm.IniPath, SettingsSection, key);
}

// The three boxes: loading only ever ticks them, and only for exactly 1.
void TickWhenOne(shell::FrmMain& frm, const std::string& key, forms::CheckBox& box) {
  if (const auto v = ToInt16(Read(frm, key)); v && *v == 1) box.setValue(1);
}

}  // namespace

void LoadSettings(shell::FrmMain& frm) {
  engine::SideKeys slots = frm.engine().sideKeys();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string n = std::to_string(i);
    ResumeNext([&] {
      if (const auto v = ToInt32(Read(frm, "CustomMKA" + n))) slots[i].message = *v;
    });
    ResumeNext([&] {
      if (const auto v = ToInt32(Read(frm, "CustomMKB" + n))) slots[i].button = *v;
    });
  }
  frm.engine().setSideKeys(slots);
  for (int i = 0; i < engine::SlotCount; ++i) frm.ShowSideKeyCaption(i);

  ResumeNext([&] {
    if (const auto v = ToInt32(Read(frm, "svWaitTime"))) frm.svWaitTime.setValue(*v);
  });

  ResumeNext([&] { TickWhenOne(frm, "IsWaitTime", frm.chkWaitTime); });
  ResumeNext([&] { TickWhenOne(frm, "WheelReset", frm.chkWheelReset); });
  ResumeNext([&] { TickWhenOne(frm, "AllWindHook", frm.chkAllWindHook); });
  ResumeNext([&] {
    if (frm.chkAllWindHook.value() == 1) frm.chkAllWindHook_Click();
  });

  // The field's Change handler sets RowKeyCode from the name; a stored -1
  // gives "" and so leaves an empty field and its 0 untouched.
  for (int i = 0; i < engine::RowCount; ++i) {
    ResumeNext([&] {
      if (const auto v = ToInt16(Read(frm, "TxtHotKey" + std::to_string(i))))
        frm.TxtHotKey[i]->setText(mVKCodeToChar::KeyCodeToName(*v));
    });
  }

  // RowMouseAction follows the lists on the next TimerAD tick, not here.
  for (int i = 0; i < engine::RowCount; ++i) {
    ResumeNext([&] {
      const std::string text = Read(frm, "cb" + std::to_string(i));
      forms::ComboBox& list = *frm.cbMana[i];
      if (!IsNumeric(text)) {
        list.setListIndex(0);
      } else if (const auto v = ToInt16(text)) {
        list.setListIndex(*v);  // an index the list refuses leaves it as it was
      }
    });
  }

  // Switched on before the targets are in the list, as the user left it.
  ResumeNext([&] {
    if (const auto v = ToInt16(Read(frm, "StartBool")); v && *v >= 1) frm.cmdStart_Click();
  });

  ResumeNext([&] {
    std::string targets = ReadWholeIniValue(frm.sys.profile, frm.IniPath, SettingsSection, "Windows");
    if (targets.empty()) targets = DefaultTarget;
    std::size_t start = 0;
    while (start <= targets.size()) {
      std::size_t end = targets.find(TargetSeparator, start);
      if (end == std::string::npos) end = targets.size();
      if (end > start) frm.lstWindows.addItem(targets.substr(start, end - start));
      start = end + 1;
    }
  });

  // --- RealScanCodes: after the target list, so older files simply lack it.
  // Only exactly 1 switches it on; anything else keeps today's strokes.
  ResumeNext([&] {
    if (const auto v = ToInt16(Read(frm, "RealScanCodes")); v && *v == 1) frm.setRealScanCodes(true);
  });
}

}  // namespace quorvane::mINIFile
