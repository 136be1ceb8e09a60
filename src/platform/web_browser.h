#pragma once
#include <string>

namespace quorvane::platform {

// The embedded web browser of the title band; positions in twips of the band.
// Where no browser engine exists every call fails quietly (returns false).
class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  virtual bool stop() = 0;
  virtual bool navigate(const std::string& address) = 0;
  virtual bool top(int& twips) = 0;
  virtual bool setTop(int twips) = 0;
  virtual bool move(int left, int top, int width, int height) = 0;
  virtual bool setVisible(bool on) = 0;
};

}  // namespace quorvane::platform
