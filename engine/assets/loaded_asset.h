// An object made from a bundle, with what it takes to tell whether anyone still uses it.
#pragma once

#include <cstddef>

#include "engine/core/object.h"

namespace Engine {

class LoadedAsset {
 public:
  // Takes the only outside handle to `object`.
  explicit LoadedAsset(Ref<Object> object);

  // False once the object, or an image's texture, has been destroyed.
  bool IsWhole() const;
  bool IsUsed() const { return IsWhole() && CountHandles() > _ownHandles; }
  const Ref<Object>& Get() const { return _object; }

  void Destroy() const;

 private:
  std::size_t CountHandles() const;

  Ref<Object> _object;
  // The parts of an asset hold handles to each other, so an unused one is not at a count of one.
  std::size_t _ownHandles;
};

}  // namespace Engine
