#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::forms {
class ListBox;
}

namespace quorvane::targets {

// The games the mapping works in: process names in the user's order,
// duplicates allowed (loading takes whatever the file holds), compared
// without regard to letter case as Windows compares file names.
class TargetList {
 public:
  // What changed: one name added at the end, one removed, or all replaced.
  struct Change {
    enum Kind { Added, Removed, Replaced } kind;
    int index;  // Added/Removed: the name's position; Replaced: -1
  };
  using Listener = std::function<void(const TargetList&, const Change&)>;

  TargetList() = default;
  explicit TargetList(std::vector<std::string> names) : names_(std::move(names)) {}
  // Listeners hold on to the list they subscribed to.
  TargetList(const TargetList&) = delete;
  TargetList& operator=(const TargetList&) = delete;

  const std::vector<std::string>& names() const { return names_; }
  int count() const { return static_cast<int>(names_.size()); }
  // Position of the first name equal to `name` ignoring letter case; -1 when none is.
  int find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) >= 0; }

  void add(std::string name);
  // False (and nothing changes) for a position outside the list.
  bool removeAt(int index);
  void assign(std::vector<std::string> names);

  // Called after every change. A listener lives as long as its subscription.
  int subscribe(Listener listener);
  void unsubscribe(int id);

  // --- the "Windows" value of the settings file
  static constexpr char Separator = '|';
  // Every name followed by the separator ("a|b|"); "" for no names.
  static std::string Join(const std::vector<std::string>& names);
  // The non-empty pieces between separators, in order.
  static std::vector<std::string> Split(std::string_view value);
  std::string value() const { return Join(names_); }
  // Bytes the value would have with `name` added.
  std::size_t valueSizeWith(std::string_view name) const;

 private:
  void notify(const Change& change) const;

  std::vector<std::string> names_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

// Keeps a list box showing a target list, item for item, for as long as it
// exists. The list box keeps its own selection; a removed item takes it.
class TargetListBox {
 public:
  TargetListBox(TargetList& list, forms::ListBox& box);
  ~TargetListBox();
  TargetListBox(const TargetListBox&) = delete;
  TargetListBox& operator=(const TargetListBox&) = delete;

 private:
  TargetList& list_;
  forms::ListBox& box_;
  int subscription_ = 0;
};

}  // namespace quorvane::targets
