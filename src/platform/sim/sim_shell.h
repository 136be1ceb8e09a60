#pragma once
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace quorvane::sim {

struct ShownMessageBox {
  std::string text;
  std::string title;
  unsigned style = 0;
};

// Message boxes answered from a script, the desktop's named events as a
// bag of holds (every program started on one SimSystem sees the same; an
// event exists while anyone holds it), launches and pop-up menus recorded.
class SimShell : public platform::Shell {
 public:
  int messageBox(const std::string& text, const std::string& title, unsigned style) override {
    messageBoxes.push_back({text, title, style});
    if (onMessageBox) onMessageBox();
    if (answers.empty()) return (style & 0x0F) == platform::MB_YESNO_ ? platform::IDYES_ : platform::IDOK_;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  platform::NamedEventCreation createNamedEvent(const std::string& name) override {
    ++eventCreations;
    if (onCreateEvent) onCreateEvent(name);
    if (refuseEvents) return platform::NamedEventCreation::Failed;
    // Inserting and testing is one step, as the kernel's create is; a create
    // that finds the event holds it too.
    const bool existed = events.count(name) > 0;
    events.insert(name);
    return existed ? platform::NamedEventCreation::AlreadyExists : platform::NamedEventCreation::Created;
  }
  void releaseNamedEvent(const std::string& name) override {
    ++eventReleases;
    if (onReleaseEvent) onReleaseEvent(name);
    if (auto it = events.find(name); it != events.end()) events.erase(it);
  }
  bool waitForNamedEventGone(const std::string& name, int timeoutMs) override {
    eventWaits.push_back(timeoutMs);
    // The holder may let go while this one waits.
    if (events.count(name) > 0 && whileWaitingForEvent) whileWaitingForEvent(name);
    return events.count(name) == 0;
  }
  bool askRunningCopyToShow() override {
    ++showRequests;
    if (!showListener) return false;
    // Delivered at once, as the running copy's message loop would.
    showListener();
    return true;
  }
  void listenForShowRequests(std::function<void()> onShow) override { showListener = std::move(onShow); }
  bool initCommonControls() override {
    ++commonControlsInits;
    return true;
  }
  void hideFromTaskList() override { hiddenFromTaskList = true; }
  void shellExecute(std::uintptr_t owner, const std::string& file, const std::string& parameters) override {
    launches.push_back({owner, file, parameters});
  }
  void popupMenu(forms::MenuItem& menu) override {
    poppedUp.push_back(&menu);
    if (chooseFromMenu) chooseFromMenu(menu);
  }
  platform::LocalTime localTime() override { return now; }
  std::uint16_t userInterfaceLanguage() override { return interfaceLanguage; }
  void endProcess() override { ended = true; }

  // --- the test's side
  std::vector<ShownMessageBox> messageBoxes;
  std::deque<int> answers;             // next answers; default OK / Yes
  std::function<void()> onMessageBox;  // runs while the modal box is "open"
  std::multiset<std::string> events;   // one entry per hold of a named event, by any process
  int eventCreations = 0;
  int eventReleases = 0;
  std::function<void(const std::string& name)> onReleaseEvent;  // runs as a release begins
  std::vector<int> eventWaits;                                  // the timeout of each wait for an event to go
  // Runs during a wait while the event exists: its holder may release it.
  std::function<void(const std::string& name)> whileWaitingForEvent;
  int showRequests = 0;
  std::function<void()> showListener;  // the running copy's, once it listens
  bool refuseEvents = false;           // every create fails
  // Runs as a create begins: another process may make the same event first.
  std::function<void(const std::string& name)> onCreateEvent;
  int commonControlsInits = 0;
  bool hiddenFromTaskList = false;
  struct Launch {
    std::uintptr_t owner;
    std::string file;
    std::string parameters;
  };
  std::vector<Launch> launches;
  std::vector<forms::MenuItem*> poppedUp;
  std::function<void(forms::MenuItem&)> chooseFromMenu;  // picks an item while the menu is up
  platform::LocalTime now{2026, 12, 13, 9, 5, 0};
  std::uint16_t interfaceLanguage = 0x0804;  // Chinese (PRC), as the program was first made for
  bool ended = false;
};

}  // namespace quorvane::sim
