// Pointers, keys and typed text. The window posts what happens, and the next frame begins by
// taking it in, in order. Main thread only.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Engine {

// `Escape` is also the back key.
enum class Key { Escape, Return, Backspace, Delete, Left, Right, Home, End };

// The mouse is pointer 0, and like a finger it is there only while it is down.
struct PointerChange {
  enum class Kind { Down, Move, Up };

  Kind kind = Kind::Move;
  int pointerId = 0;
  Vector2 position{};
};

namespace Input {

void PostPointer(PointerChange change);
// Positive away from the user.
void PostWheel(Vector2 position, float delta);
// A key that is posted down again repeats, for the on-screen keyboard only.
void PostKey(Key key, bool isDown);
void PostText(std::string text);

// True in one frame for each press, unless the on-screen keyboard took the key.
bool KeyWentDown(Key key);

// Whether any pointer is down; a press shorter than a frame counts for that frame.
bool IsPointerHeld();
bool PointerWentDown();

// A pointer's changes always come as one `Down`, any moves, and one `Up`.
Event<PointerChange>& PointerChanged();
// With the pointer's position and the turn.
Event<Vector2, float>& WheelTurned();

}  // namespace Input

}  // namespace Engine
