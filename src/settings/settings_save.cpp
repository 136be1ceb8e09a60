#include <charconv>
#include <string>
#include <string_view>

#include "engine/mVKCodeToChar.h"
#include "settings/mINIFile.h"
#include "settings/resume_next.h"
#include "shell/FrmMain.h"

namespace quorvane::mINIFile {

namespace {

void Write(shell::FrmMain& frm, const std::string& key, const std::string& value) {
  WriteIniValue(frm.sys.profile, frm.IniPath, SettingsSection, key, value);
}

// Shortest decimal form, never an exponent, so that loading reads it back.
std::string ShortestDecimal(double value) {
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return r.ec == std::errc{} ? std::string(text, r.ptr) : std::string();
}

}  // namespace

void SaveSettings(shell::FrmMain& frm) {
  const engine::SideKeys& slots = frm.engine().sideKeys();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string n = std::to_string(i);
    ResumeNext([&] { Write(frm, "CustomMKA" + n, std::to_string(slots[i].message)); });
    ResumeNext([&] { Write(frm, "CustomMKB" + n, std::to_string(slots[i].button)); });
  }

  ResumeNext([&] { Write(frm, "svWaitTime", ShortestDecimal(frm.svWaitTime.Value())); });

  ResumeNext([&] { Write(frm, "IsWaitTime", std::to_string(frm.chkWaitTime.value())); });
  ResumeNext([&] { Write(frm, "WheelReset", std::to_string(frm.chkWheelReset.value())); });
  ResumeNext([&] { Write(frm, "AllWindHook", std::to_string(frm.chkAllWindHook.value())); });

  // The code converted back from the name shown, not RowKeyCode: a key shown
  // "Err" is stored as -1.
  for (int i = 0; i < engine::RowCount; ++i) {
    ResumeNext([&] {
      Write(frm, "TxtHotKey" + std::to_string(i),
            std::to_string(mVKCodeToChar::KeyNameToCode(frm.TxtHotKey[i]->text())));
    });
  }

  for (int i = 0; i < engine::RowCount; ++i)
    ResumeNext([&] { Write(frm, "cb" + std::to_string(i), std::to_string(frm.cbMana[i]->listIndex())); });

  ResumeNext([&] { Write(frm, "StartBool", frm.started() ? "1" : "0"); });

  ResumeNext([&] {
    std::string targets;
    for (const std::string& target : frm.lstWindows.items()) targets += target + '|';
    Write(frm, "Windows", targets);
  });

  // --- RealScanCodes
  ResumeNext([&] { Write(frm, "RealScanCodes", frm.realScanCodes() ? "1" : "0"); });
}

}  // namespace quorvane::mINIFile
