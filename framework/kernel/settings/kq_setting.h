// The contracts of settings records.
//
// A record is an `Object` described with `.Implements<IKQSetting>()`. Its class name is its key in
// the configuration document, and its described fields are the keys below.
#pragma once

#include "engine/core/object.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

struct IKQSetting {
 protected:
  virtual ~IKQSetting() = default;
};

struct IKQPostDeserialized {
  // Runs once, when the record's fields have been read.
  virtual void PostDeserialize() = 0;

 protected:
  ~IKQPostDeserialized() = default;
};

// Each one that is bound in the container sees every record that is built.
struct IKQSettingRuntimeModifier {
  virtual void OnSetting(IKQSetting& setting) = 0;

 protected:
  ~IKQSettingRuntimeModifier() = default;
};

}  // namespace DODuzuvozav
