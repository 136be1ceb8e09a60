// Any bytes as the settings file of a starting main window: loading must go
// through, leave only states the controls allow, and what is then saved must
// settle: loading it and saving again writes the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/sim_system.h"
#include "settings/mINIFile.h"
#include "shell/FrmMain.h"

namespace {

using quorvane::shell::FrmMain;

void Require(bool condition) {
  if (!condition) std::abort();
}

// One start of the program on this desktop: load, check, save. The file as it is afterwards.
std::string StartAndExit(quorvane::sim::SimSystem& sim) {
  std::string after;
  {
    FrmMain frm(sim.system);
    frm.IniPath = quorvane::mINIFile::IniPathFor(sim.profile);
    quorvane::mINIFile::LoadSettings(frm);
    for (const auto& list : frm.cbMana) Require(list->listIndex() >= -1 && list->listIndex() < list->listCount());
    for (const auto& target : frm.lstWindows.items())
      Require(!target.empty() && target.find('|') == std::string::npos);
    for (const auto& field : frm.TxtHotKey) Require(field->text().size() <= 8);
    quorvane::mINIFile::SaveSettings(frm);
    after = sim.profile.file(frm.IniPath).value_or("");
  }
  return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvane::sim::SimSystem sim;
  const std::string path = quorvane::mINIFile::IniPathFor(sim.profile);
  sim.profile.setFile(path, std::string(reinterpret_cast<const char*>(data), size));
  StartAndExit(sim);
  // The first pass may still tidy what the profile functions trim (blanks
  // before the first target); from then on a start changes nothing.
  const std::string second = StartAndExit(sim);
  const std::string third = StartAndExit(sim);
  Require(second == third);
  return 0;
}
