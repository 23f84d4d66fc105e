// The time of something that has a length and may loop, and the marks that this time passes.
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

class Playhead {
 public:
  Playhead() = default;
  // The marks at `time` itself are still ahead.
  Playhead(double length, bool loop, double time = 0)
      : _length(Valid(length)), _loop(loop), _time(Valid(time)), _passed(_time - 2 * Tolerance) {}

  // It goes on counting past the end.
  double Time() const { return _time; }
  double NormalizedTime() const { return _length > 0 ? _time / _length : 1; }
  double TimeInRound() const {
    return Loops() ? std::fmod(_time, _length) : std::min(_time, _length);
  }
  // How often the end has been reached.
  double Rounds() const {
    if (Loops()) return std::floor((_time + Tolerance) / _length);
    return _passed + Tolerance >= _length ? 1 : 0;
  }
  bool HasEnded() const { return !_loop && Rounds() > 0; }

  // The stretch of time that one step has covered.
  class Stride {
   public:
    // Calls `visit` for each of `marks`, which are in the order of their `time`, until it gives
    // false. Of a step over very many rounds only the last are visited.
    template <class Marks, class Visit>
    void ForEach(const Marks& marks, Visit visit) const {
      const double last = _period > 0 ? std::floor(_to / _period) : 0;
      const double first = _period > 0 ? std::max(std::floor(_from / _period) - 1, 0.0) : 0;
      for (int back = static_cast<int>(std::min(last - first, MaxRounds)); back >= 0; --back) {
        for (const auto& mark : marks) {
          const double time = (last - back) * _period + mark.time;
          if (time > _from && time <= _to && !visit(mark)) return;
        }
      }
    }

   private:
    friend class Playhead;

    static constexpr double MaxRounds = 100;

    Stride(double from, double to, double period) : _from(from), _to(to), _period(period) {}

    double _from;
    double _to;
    double _period;
  };

  // It never goes back.
  Stride Advance(double seconds) {
    const double from = _passed;
    _passed = _time = Valid(_time + Valid(seconds));
    return {from + Tolerance, _time + Tolerance, Loops() ? _length : 0};
  }

 private:
  // Ten frames of 0.1 s add up to slightly less than a second.
  static constexpr double Tolerance = 1e-6;

  static double Valid(double seconds) { return seconds > 0 ? std::min(seconds, 1e9) : 0; }
  bool Loops() const { return _loop && _length > 0; }

  double _length = 0;
  bool _loop = false;
  double _time = 0;
  double _passed = -2 * Tolerance;
};

}  // namespace Engine
