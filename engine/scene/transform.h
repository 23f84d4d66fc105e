// A scene object's place in the tree and in space. The y axis points up.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {

class Transform : public Component {
 public:
  // ---- The tree ----

  Transform* Parent() const { return _parent; }
  // Keeps the world placement or else the local values. Raises an error for a parent that is this
  // transform, is below it or is being destroyed.
  void SetParent(Ref<Transform> parent, bool keepWorldPlacement = true);

  // Copy this before calling anything that could change the tree.
  const std::vector<Ref<Transform>>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  // From 0; raises an error out of range.
  Transform& GetChild(int index) const;
  // Also true for itself.
  bool IsChildOf(const Transform& ancestor) const;

  int SiblingIndex() const;
  // An index out of range means the last place.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }

  // ---- Relative to the parent ----

  Vector3 LocalPosition() const { return _localPosition; }
  virtual void SetLocalPosition(Vector3 position);

  // Degrees from 0 up to 360, applied about z, then x, then y.
  Vector3 LocalEulerAngles() const { return _localEulerAngles; }
  void SetLocalEulerAngles(Vector3 degrees);

  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);

  // ---- In the world ----

  Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
  void SetPosition(Vector3 position);
  Vector3 EulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  // Turns further, about the object's own axes or about the world's.
  void Rotate(Vector3 degrees, bool inWorldSpace = false);
  // Exact unless a rotation lies below an uneven scale.
  Vector3 WorldScale() const;

  const glm::mat4& LocalToWorld() const;
  Vector3 TransformPoint(Vector3 local) const;
  // Gives 0 along an axis whose scale is zero.
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class SceneObject;

  std::vector<Ref<Transform>>& Siblings() const;
  void RequireRoomFor(int height) const;
  void TakePlaceOf(Transform& replaced);
  void Leave();
  void Unlink();
  void Invalidate();
  void AnnounceNewParent();

  Vector3 _localPosition{};
  Vector3 _localEulerAngles{};
  Vector3 _localScale{1};
  mutable bool _worldIsStale = true;
  Transform* _parent = nullptr;
  std::vector<Ref<Transform>> _children;
  mutable glm::mat4 _localToWorld{1};
};

}  // namespace Engine
