#include "targets/target_list.h"

#include "platform/forms/list_controls.h"
#include "text/case_fold.h"

namespace quorvane::targets {

int TargetList::find(std::string_view name) const {
  const std::string wanted = text::FoldCase(name);
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (text::FoldCase(names_[i]) == wanted) return static_cast<int>(i);
  return -1;
}

void TargetList::add(std::string name) {
  names_.push_back(std::move(name));
  notify({Change::Added, count() - 1});
}

bool TargetList::removeAt(int index) {
  if (index < 0 || index >= count()) return false;
  names_.erase(names_.begin() + index);
  notify({Change::Removed, index});
  return true;
}

void TargetList::assign(std::vector<std::string> names) {
  names_ = std::move(names);
  notify({Change::Replaced, -1});
}

int TargetList::subscribe(Listener listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void TargetList::unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void TargetList::notify(const Change& change) const {
  for (const auto& [id, listener] : listeners_) listener(*this, change);
}

std::string TargetList::Join(const std::vector<std::string>& names) {
  std::string value;
  for (const std::string& name : names) {
    value += name;
    value += Separator;
  }
  return value;
}

std::vector<std::string> TargetList::Split(std::string_view value) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find(Separator, start);
    if (end == std::string_view::npos) end = value.size();
    if (end > start) names.emplace_back(value.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::size_t TargetList::valueSizeWith(std::string_view name) const {
  std::size_t size = name.size() + 1;
  for (const std::string& n : names_) size += n.size() + 1;
  return size;
}

TargetListBox::TargetListBox(TargetList& list, forms::ListBox& box) : list_(list), box_(box) {
  box_.clear();
  for (const std::string& name : list_.names()) box_.addItem(name);
  subscription_ = list_.subscribe([this](const TargetList& l, const TargetList::Change& change) {
    switch (change.kind) {
      case TargetList::Change::Added: box_.addItem(l.names()[static_cast<std::size_t>(change.index)]); break;
      case TargetList::Change::Removed: box_.removeItem(change.index); break;
      case TargetList::Change::Replaced:
        box_.clear();
        for (const std::string& name : l.names()) box_.addItem(name);
        break;
    }
  });
}

TargetListBox::~TargetListBox() { list_.unsubscribe(subscription_); }

}  // namespace quorvane::targets
