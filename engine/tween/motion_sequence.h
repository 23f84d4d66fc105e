// A motion made of other motions and of callbacks, each at its time.
//
// Its ease bends its own time and is linear unless set. Each callback inside it runs once a loop,
// but not on a yoyo's way back. Its `Incremental` loops are `Restart` ones.
#pragma once

#include <vector>

#include "engine/tween/motion.h"

namespace Engine {

class MotionSequence final : public Motion {
 public:
  static Ref<MotionSequence> New();

  // Use `New`.
  MotionSequence();

  // It takes parts until it starts or joins another sequence, and only motions of which the same
  // is true; the rest is refused with a warning. A part brings its delay and all its loops.
  void Append(Motion& part) { Insert(_duration, part); }
  void Insert(double time, Motion& part);
  void AppendCallback(Callback callback) { InsertCallback(_duration, std::move(callback)); }
  void InsertCallback(double time, Callback callback);
  void AppendInterval(double seconds);

 private:
  // Holds a motion or else a callback.
  struct Entry {
    double start;
    double end;
    Ref<Motion> part;
    Callback callback;
    // The playhead has reached its end in this loop.
    bool passed = false;
  };

  bool TakesParts() const;
  void Add(Entry entry);
  void Sweep(double time, const Pass& pass);
  void SweepAhead(double time, const Pass& pass);
  void SweepBack(double time, const Pass& pass);

  void Show(double progress, const Pass& pass) override;
  void TurnTo(std::int64_t loop, const Pass& pass) override;
  double NextEventAfter(double time) const override;
  void OnKilled() override;
  void Release() override;

  // In the order of their starts.
  std::vector<Entry> _entries;
  double _playhead = BeforeStart;
  int _height = 1;
};

}  // namespace Engine
