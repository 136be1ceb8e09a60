#pragma once
#include <cstdint>
#include <string>

#include "engine/mapping_types.h"

namespace quorvane::mapping {

// What the window shows of the mapping, as the mapping thread last saw it.
// The thread posts a fresh copy to the window whenever it changes, so the
// window never has to ask (and wait) for it.
struct MappingStatus {
  bool started = false;
  bool hookInstalled = false;
  // The system refused the hook, or refused to install it again after it
  // had dropped it: the mapping is on but cannot act.
  bool hookFailed = false;
  // The rows act in the window in front.
  bool gateOpen = false;
  // The executable of the window in front, when its process could be read
  // and the rows act there, or it is an elevated target.
  std::string game;
  // The window in front is a target that runs above this program, which its
  // input cannot reach.
  bool elevatedInFront = false;
  engine::LearningState learning;
  engine::SideKeys sideKeys{};
  // Counts each elevated target process met, once per process; the last one's name.
  std::uint32_t elevatedNotices = 0;
  std::string elevatedGame;
  // Counts each press of the start/stop hotkey that the mapping thread took
  // itself, while a row held a modifier down.
  std::uint32_t toggleKeyPresses = 0;

  bool operator==(const MappingStatus&) const = default;
};

}  // namespace quorvane::mapping
