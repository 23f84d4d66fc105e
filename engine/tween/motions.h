// All the motions that have not been killed. They advance in the order of their making, in each
// frame's animation phase; one made by a callback of that phase begins in the next.
#pragma once

#include "engine/tween/motion.h"

namespace Engine {

class Motions {
 public:
  // Joins the frame loop. Making a motion does so too.
  static void Initialize();

  // Takes on a motion that has just been made.
  static void Add(Motion& motion);

  // Either may be called once for a motion, which is then killed when that object is destroyed.
  // Only a target is found by `KillOf`.
  static void SetTarget(Motion& motion, Object& target);
  static void TieTo(Motion& motion, Object& subject) { motion._subject = Handle(&subject); }

  static void KillOf(const Object& target, bool complete = false);

 private:
  friend class Motion;

  static void Forget(const Motion& motion);
  static void Step();
};

}  // namespace Engine
