#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace quorvane::forms {

// Shared by list boxes and drop-down lists: unsorted items and one selection
// (-1 for none).
class ItemList : public Control {
 public:
  using Control::Control;

  const std::vector<std::string>& items() const { return items_; }
  int listCount() const { return static_cast<int>(items_.size()); }
  const std::string& item(int i) const { return items_.at(static_cast<std::size_t>(i)); }

  void addItem(const std::string& text) {
    items_.push_back(text);
    if (peer()) peer()->itemInserted(*this, listCount() - 1);
  }
  // Returns false (and changes nothing) for an index outside the list.
  bool removeItem(int i) {
    if (i < 0 || i >= listCount()) return false;
    items_.erase(items_.begin() + i);
    if (listIndex_ == i) listIndex_ = -1;
    else if (listIndex_ > i) --listIndex_;
    if (peer()) peer()->itemRemoved(*this, i);
    return true;
  }
  void clear() {
    items_.clear();
    listIndex_ = -1;
    if (peer()) peer()->itemsChanged(*this);
  }

  // Other texts for the items, as a change of language brings: the selection
  // stays where it was while it still points to an item, and no Click is raised.
  void setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    if (listIndex_ >= listCount()) listIndex_ = -1;
    if (peer()) peer()->itemsChanged(*this);
  }

  int listIndex() const { return listIndex_; }
  // The toolkit refuses an index outside -1..count-1: false, nothing changed.
  bool setListIndex(int i) {
    if (i < -1 || i >= listCount()) return false;
    if (i == listIndex_) return true;
    listIndex_ = i;
    if (peer()) peer()->valueChanged(*this);
    if (onClick) onClick();
    return true;
  }

  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void(int keyCode, int shift)> onKeyUp;

  void userSelect(int i) { setListIndex(i); }
  void userDblClick() {
    if (onDblClick) onDblClick();
  }
  void userKeyUp(int keyCode, int shift) {
    if (onKeyUp) onKeyUp(keyCode, shift);
  }

 private:
  std::vector<std::string> items_;
  int listIndex_ = -1;
};

class ListBox : public ItemList {
 public:
  explicit ListBox(std::string name, int index = -1) : ItemList(ControlKind::ListBox, std::move(name), index) {}

  // The user asked for a menu on item `index` (-1: on no item), by the right
  // button or the keyboard's menu key.
  std::function<void(int index)> onContextMenu;
  // The right button selects the item it is on first, as the system's lists do.
  void userContextMenu(int index) {
    if (index >= listCount()) index = -1;
    if (index >= 0) userSelect(index);
    if (onContextMenu) onContextMenu(index);
  }
  // The width in pixels the list may scroll to (LB_SETHORIZONTALEXTENT).
  int horizontalExtent() const { return horizontalExtent_; }
  void setHorizontalExtent(int px) {
    horizontalExtent_ = px;
    if (peer()) peer()->valueChanged(*this);
  }

 private:
  int horizontalExtent_ = 0;
};

class ComboBox : public ItemList {
 public:
  explicit ComboBox(std::string name, int index = -1) : ItemList(ControlKind::ComboBox, std::move(name), index) {}
};

}  // namespace quorvane::forms
