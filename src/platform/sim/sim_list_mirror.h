#pragma once
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/list_controls.h"

namespace quorvane::sim {

// A list peer that keeps its own copy of the items the way a backend's list
// window does, and counts the item operations that took: a whole mirror
// costs an emptying plus one per item, an inserted or removed item one.
// Attach it to a list or drop-down list before the items arrive.
class SimListMirror final : public forms::ControlPeer {
 public:
  void itemsChanged(const forms::Control& c) override {
    const auto& list = static_cast<const forms::ItemList&>(c);
    items = list.items();
    ++wholeMirrors;
    itemOperations += 1 + list.listCount();
  }
  void itemInserted(const forms::Control& c, int index) override {
    const auto& list = static_cast<const forms::ItemList&>(c);
    items.insert(items.begin() + index, list.item(index));
    ++itemOperations;
  }
  void itemRemoved(const forms::Control&, int index) override {
    items.erase(items.begin() + index);
    ++itemOperations;
  }

  std::vector<std::string> items;
  long long itemOperations = 0;
  int wholeMirrors = 0;
};

}  // namespace quorvane::sim
