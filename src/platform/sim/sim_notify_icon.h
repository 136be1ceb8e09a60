#pragma once
#include <vector>

#include "platform/notify_icon.h"

namespace quorvane::sim {

// Records every request the program makes of the shell.
class SimNotifyIcon : public platform::NotifyIcon {
 public:
  struct Request {
    std::uint32_t message;
    platform::NotifyIconRequest request;
  };
  bool send(std::uint32_t message, const platform::NotifyIconRequest& request) override {
    requests.push_back({message, request});
    return accept;
  }
  std::uintptr_t programIcon() const override { return icon; }
  std::vector<Request> requests;
  bool accept = true;
  std::uintptr_t icon = 0;  // the program's own icon handle, if the test gives it one
};

}  // namespace quorvane::sim
