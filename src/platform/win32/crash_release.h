#pragma once
#include <cstdint>

namespace quorvane::platform::win32 {

// Keys the program has put down and not yet up, kept where a crash handler
// can reach them: a process that dies must not leave the game with a key
// held. Written by every injected key event (any thread, without a lock).
void NoteInjectedKey(std::uint8_t vk, std::uint16_t scan, std::uint32_t flags, bool scanInput);

// Sends the key-up of every key still down (the last way out of a process
// that is going down).
void ReleaseInjectedKeys() noexcept;

// Installs the unhandled-exception filter and the terminate handler that
// release the keys before the process ends. Once, from WinMain.
void ReleaseKeysWhenTheProcessDies();

}  // namespace quorvane::platform::win32
