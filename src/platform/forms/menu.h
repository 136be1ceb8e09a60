#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvane::forms {

// A menu item; an item with children is a submenu, caption "-" a separator.
class MenuItem {
 public:
  MenuItem(std::string name, std::string caption, int index = -1)
      : name_(std::move(name)), caption_(std::move(caption)), index_(index) {}

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c) { caption_ = std::move(c); }
  int index() const { return index_; }
  bool visible = true;
  bool enabled = true;
  bool checked = false;  // a check mark beside the caption
  // One of a group of which one is chosen: checked, it shows a bullet, not a tick.
  bool radio = false;

  MenuItem& add(std::string name, std::string caption, int index = -1) {
    children_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), index));
    return *children_.back();
  }
  const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }

  std::function<void()> onClick;
  void click() {
    if (onClick) onClick();
  }

 private:
  std::string name_;
  std::string caption_;
  int index_;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

}  // namespace quorvane::forms
