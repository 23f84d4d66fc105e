/*
 * Keeps the tree of transforms and converts between local values and world placement. A transform
 * points to its parent, while the parent's child list, or Scene::Roots() for a root, holds the
 * transform, so a move has to change both sides. The world matrix is cached: a change marks it
 * stale for the whole subtree and tells the components, and LocalToWorld rebuilds it at the next
 * read. World angles and scale are worked out up the parents each time.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/euler_angles.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// The tree is walked by recursion, which a script must not be able to overflow.
constexpr int MaxDepth = 1000;

glm::mat4 RotationOf(Vector3 degrees) {
  // The exact identity matters: EulerAngles and SetEulerAngles compare with it to spot parents
  // without rotation.
  if (degrees == Vector3(0)) return glm::mat4(1);
  const Vector3 radians = glm::radians(degrees);
  return glm::eulerAngleYXZ(radians.y, radians.x, radians.z);
}

Vector3 WithinOneTurn(Vector3 degrees) {
  // For example, -90 becomes 270 and 370 becomes 10.
  const Vector3 turned = glm::mod(degrees, 360.f);
  // A tiny negative angle rounds up to a whole turn.
  return glm::mix(turned, Vector3(0), glm::greaterThanEqual(turned, Vector3(360)));
}

Vector3 AnglesOf(const glm::mat4& rotation) {
  Vector3 radians{};
  glm::extractEulerAngleYXZ(rotation, radians.y, radians.x, radians.z);
  return WithinOneTurn(glm::degrees(radians));
}

glm::mat4 WorldRotation(const Transform* transform) {
  if (!transform) return glm::mat4(1);
  return WorldRotation(transform->Parent()) * RotationOf(transform->LocalEulerAngles());
}

// Searched from the back, where both a new object and the children of a dying one are.
auto PlaceIn(std::vector<Ref<Transform>>& list, const Transform* transform) {
  const auto found = std::find_if(list.rbegin(), list.rend(), [&](const Ref<Transform>& each) {
    return each.Identity() == transform;
  });
  return found == list.rend() ? list.end() : std::prev(found.base());
}

int HeightOf(const Transform& transform) {
  int below = 0;
  for (const auto& child : transform.Children()) below = std::max(below, HeightOf(*child));
  return below + 1;
}

int DepthOf(const Transform* transform) { return transform ? DepthOf(transform->Parent()) + 1 : 0; }

}  // namespace

void Transform::SetParent(Ref<Transform> parent, bool keepWorldPlacement) {
  if (parent.Get() == _parent || GetSceneObject().IsBeingDestroyed()) return;
  if (parent) {
    if (parent->IsChildOf(*this)) {
      Raise(ErrorKind::Argument, "'{}' cannot become a child of itself", Name());
    }
    parent->RequireRoomFor(HeightOf(*this));
  }
  // Read before leaving, as the world values are worked out through the present parent.
  const Vector3 position = keepWorldPlacement ? Position() : Vector3();
  const Vector3 angles = keepWorldPlacement ? EulerAngles() : Vector3();
  const Vector3 scale = keepWorldPlacement ? WorldScale() : Vector3();

  // Held as a handle and tested again below, because the callbacks in between may destroy the
  // former parent.
  const Ref<Transform> former = _parent;
  Leave();
  _parent = parent.Get();
  Siblings().emplace_back(this);
  Invalidate();
  AnnounceNewParent();

  if (keepWorldPlacement) {
    const Vector3 outer = _parent ? _parent->WorldScale() : Vector3(1);
    // With a world scale of 6 under a parent of 2, the local scale becomes 3. Where the parent's
    // scale is 0, no local value could restore the world scale, so the present one is kept.
    SetLocalScale(glm::mix(scale / outer, _localScale, glm::equal(outer, Vector3(0))));
    SetEulerAngles(angles);
    SetPosition(position);
  }
  if (former) former->GetSceneObject().Send(&Component::OnChildrenChanged);
  if (parent) parent->GetSceneObject().Send(&Component::OnChildrenChanged);
  // Comes last, so that a behaviour woken here finds the final place and placement.
  GetSceneObject().RefreshActive();
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Raise(ErrorKind::OutOfRange, "'{}' has no child {}; it has {}", Name(), index, ChildCount());
  }
  return *_children[index];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

int Transform::SiblingIndex() const {
  return static_cast<int>(PlaceIn(Siblings(), this) - Siblings().begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  const auto from = PlaceIn(siblings, this);
  if (from == siblings.end()) return;
  const bool inRange = index >= 0 && index < std::ssize(siblings);
  const auto to = inRange ? siblings.begin() + index : siblings.end() - 1;
  if (from == to) return;
  // Moves one element and keeps the order of the rest: in A, B, C, D, sending A to 2 gives B, C,
  // A, D, and sending D to 1 gives A, D, B, C.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  if (_parent) _parent->GetSceneObject().Send(&Component::OnChildrenChanged);
}

void Transform::SetLocalPosition(Vector3 position) {
  if (position == _localPosition) return;
  _localPosition = position;
  if (!_worldIsStale) Invalidate();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  const Vector3 angles = WithinOneTurn(degrees);
  if (angles != std::exchange(_localEulerAngles, angles)) Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (scale != std::exchange(_localScale, scale)) Invalidate();
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Vector3 Transform::EulerAngles() const {
  const glm::mat4 outer = WorldRotation(_parent);
  // Without an outer rotation the stored angles are returned as they are, because a trip through a
  // matrix could give other angles for the same rotation.
  if (outer == glm::mat4(1)) return _localEulerAngles;
  return AnglesOf(outer * RotationOf(_localEulerAngles));
}

void Transform::SetEulerAngles(Vector3 degrees) {
  const glm::mat4 outer = WorldRotation(_parent);
  if (outer == glm::mat4(1)) return SetLocalEulerAngles(degrees);
  // The transpose of a rotation is its inverse, so this takes off the parents' turn: 120 degrees
  // about y in the world, under a parent turned by 90, is 30 locally.
  SetLocalEulerAngles(AnglesOf(glm::transpose(outer) * RotationOf(degrees)));
}

void Transform::Rotate(Vector3 degrees, bool inWorldSpace) {
  // A turn multiplied on the left acts about the world's axes, one on the right about the object's
  // own.
  if (inWorldSpace) return SetEulerAngles(AnglesOf(RotationOf(degrees) * WorldRotation(this)));
  SetLocalEulerAngles(AnglesOf(RotationOf(_localEulerAngles) * RotationOf(degrees)));
}

Vector3 Transform::WorldScale() const {
  return _parent ? _parent->WorldScale() * _localScale : _localScale;
}

const glm::mat4& Transform::LocalToWorld() const {
  if (std::exchange(_worldIsStale, false)) {
    glm::mat4 local = RotationOf(_localEulerAngles);
    // Scaling the columns applies the scale before the rotation; the position then goes in the
    // last column.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= _localScale[axis];
    local[3] = Vector4(_localPosition, 1);
    _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
  }
  return _localToWorld;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Vector3(LocalToWorld() * Vector4(local, 1));
}

// Undoes position, rotation and scale in that order, from the root down to this transform. With
// position 10 and scale 2 on x and no rotation, 14 gives 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  const Vector3 turned(glm::transpose(RotationOf(_localEulerAngles)) *
                       Vector4(inParent - _localPosition, 0));
  return glm::mix(turned / _localScale, Vector3(0), glm::equal(_localScale, Vector3(0)));
}

std::vector<Ref<Transform>>& Transform::Siblings() const {
  // A transform that has left its parent has a null parent too, without being among the roots, so
  // PlaceIn may find nothing in this list.
  return _parent ? _parent->_children : Scene::Roots();
}

void Transform::RequireRoomFor(int height) const {
  if (GetSceneObject().IsBeingDestroyed()) {
    Raise(ErrorKind::Destroyed, "'{}' is being destroyed and takes no children", Name());
  }
  // A root has depth 1. Hanging a tree of height 2 below depth 998 gives 1000 and is allowed;
  // below 999 it is refused.
  if (DepthOf(this) + height > MaxDepth) {
    Raise(ErrorKind::InvalidOperation, "a tree cannot be more than {} levels deep", MaxDepth);
  }
}

void Transform::TakePlaceOf(Transform& replaced) {
  *PlaceIn(replaced.Siblings(), &replaced) = this;
  // The old transform keeps neither parent nor children, so its destruction cannot reach them.
  _parent = std::exchange(replaced._parent, nullptr);
  _children = std::exchange(replaced._children, {});
  for (const Ref<Transform>& child : _children) child->_parent = this;
  _localEulerAngles = replaced._localEulerAngles;
  _localScale = replaced._localScale;
  // This transform starts out stale, so its own Invalidate would stop at once and not reach the
  // children.
  for (const Ref<Transform>& child : _children) child->Invalidate();
  SetLocalPosition(replaced._localPosition);
  AnnounceNewParent();
  if (_parent) _parent->GetSceneObject().Send(&Component::OnChildrenChanged);
}

void Transform::Leave() {
  auto& siblings = Siblings();
  if (const auto place = PlaceIn(siblings, this); place != siblings.end()) siblings.erase(place);
  _parent = nullptr;
}

void Transform::Unlink() {
  Transform* former = _parent;
  Leave();
  if (former) former->GetSceneObject().Send(&Component::OnChildrenChanged);
}

// Whatever lies below a stale transform is stale too, so a second change costs nothing.
void Transform::Invalidate() {
  if (std::exchange(_worldIsStale, true)) return;
  // By index, because a callback may change the list of children.
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->Invalidate();
  GetSceneObject().Send(&Component::OnTransformChanged);
}

void Transform::AnnounceNewParent() {
  GetSceneObject().Send(&Component::OnParentChanged);
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->AnnounceNewParent();
}

}  // namespace Engine
