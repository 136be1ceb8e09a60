#pragma once
#include <vector>

#include "platform/notify_icon.h"

namespace quorvane::sim {

class SimNotifyIcon : public platform::NotifyIcon {
 public:
  struct Request {
    std::uint32_t message;
    platform::NotifyIconRecord record;
  };
  bool send(std::uint32_t message, const platform::NotifyIconRecord& record) override {
    requests.push_back({message, record});
    return accept;
  }
  std::vector<Request> requests;
  bool accept = true;
};

}  // namespace quorvane::sim
