#pragma once

namespace quorvane::mINIFile {

// Loading and saving carry on past a failing step: what one step changed
// stays, the next step runs. Everything the steps call reports failure by its
// result; this only keeps an unexpected exception from ending the whole pass.
template <typename Step>
void ResumeNext(Step&& step) noexcept {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace quorvane::mINIFile
