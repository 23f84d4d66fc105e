/*
 * Builds the motions that turn a transform or carry it along a curve, each as a `ValueMotion` made
 * of one function that reads the start and one that shows a progress. These functions hold a plain
 * reference to the transform, so `SetTarget` must follow to have the motion killed when the
 * transform is destroyed. A path is built when the start is captured, not when the motion is made,
 * so it leaves from where the transform is by then.
 */
#include "engine/tween/transform_motions.h"

#include <algorithm>

#include <glm/gtx/spline.hpp>

namespace Engine {
namespace {

class Path {
 public:
  Path() = default;
  Path(Vector3 start, std::vector<Vector3> waypoints) : _points(std::move(waypoints)) {
    // The start is added unless it is there already, so even without waypoints there is one point
    // and one length, 0.
    if (_points.empty() || _points.front() != start) _points.insert(_points.begin(), start);
    Vector3 previous = start;
    for (std::size_t sample = 0; sample <= (_points.size() - 1) * Resolution; ++sample) {
      const Vector3 point = PointAt(static_cast<double>(sample) / Resolution);
      _lengths.push_back((sample ? _lengths.back() : 0) + glm::distance(previous, point));
      previous = point;
    }
  }

  // `fraction` is of the whole length.
  Vector3 Along(double fraction) const {
    if (!(fraction > 0)) return _points.front();
    const double length = fraction * _lengths.back();
    // A path of no length ends here too. Below, `length` therefore lies under the last sample, and
    // `after` cannot be the end.
    if (!(length < _lengths.back())) return _points.back();
    const auto after = std::ranges::upper_bound(_lengths, length);
    // With lengths 0, 1 and 4, a length of 2.5 lies halfway from sample 1 to 2, which is place
    // 0.15.
    const double within = (length - after[-1]) / (*after - after[-1]);
    return PointAt((static_cast<double>(after - _lengths.begin() - 1) + within) / Resolution);
  }

 private:
  // How many straight pieces measure the curve between two points.
  static constexpr std::size_t Resolution = 10;

  // A whole `place` is the index of a point.
  Vector3 PointAt(double place) const {
    const auto from = static_cast<std::size_t>(place);
    if (from + 1 >= _points.size()) return _points.back();
    const Vector3 a = _points[from];
    const Vector3 b = _points[from + 1];
    // A missing neighbour is mirrored across the end: for a = 0 and b = 3, the point before is -3.
    const Vector3 before = from > 0 ? _points[from - 1] : 2.f * a - b;
    const Vector3 after = from + 2 < _points.size() ? _points[from + 2] : 2.f * b - a;
    return glm::catmullRom(before, a, b, after, static_cast<float>(place - double(from)));
  }

  std::vector<Vector3> _points;
  // From the start to each sample.
  std::vector<double> _lengths;
};

}  // namespace

Ref<ValueMotion> RotateLocally(Transform& transform, Vector3 degrees, RotateMode mode,
                               double duration) {
  const auto show = [&transform, degrees, mode](Vector3 start, double progress) {
    const auto share = static_cast<float>(progress);
    if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
      // Each call turns afresh from the start, so the steps don't pile up.
      transform.SetLocalEulerAngles(start);
      transform.Rotate(degrees * share, mode == RotateMode::WorldAxisAdd);
      return;
    }
    Vector3 way = degrees - start;
    // Brings each angle above -180 and up to 180: 270 becomes -90, and -340 becomes 20.
    if (mode == RotateMode::Fast) way = 180.f - glm::mod(180.f - way, 360.f);
    // From 350 to 10 the short way arrives at 370, so the end is set as it was given.
    transform.SetLocalEulerAngles(progress == 1 ? degrees : start + way * share);
  };
  const auto motion = ValueMotion::New(
      duration, [&transform] { return transform.LocalEulerAngles(); }, show);
  Motions::SetTarget(*motion, transform);
  return motion;
}

Ref<ValueMotion> FollowPath(Transform& transform, std::vector<Vector3> waypoints, double duration) {
  const auto motion = ValueMotion::New(
      duration,
      [&transform, points = std::move(waypoints)] { return Path(transform.Position(), points); },
      [&transform](const Path& path, double progress) {
        transform.SetPosition(path.Along(progress));
      });
  Motions::SetTarget(*motion, transform);
  return motion;
}

}  // namespace Engine
