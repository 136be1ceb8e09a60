#pragma once
#include <cstdint>

// Injection of the key strokes and clicks a fired row stands for.
namespace quorvane::mKeysEvent {

enum KeyStrokeKind : std::int32_t { PressAndRelease = 0, PressOnly = 1, ReleaseOnly = 2 };

// Returns false when the key code cannot be narrowed to a byte (nothing sent).
bool SendKeyStroke(std::int32_t kind, std::int32_t code, std::int32_t scan);
void ClickLeft();
void ClickRight();

}  // namespace quorvane::mKeysEvent
