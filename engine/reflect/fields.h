// What can be done to an object through its described fields: fill, write out and copy.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/reflect/data_node.h"
#include "engine/reflect/type_info.h"

namespace Engine {

struct DataContext {
  // Whether a key that names no field is a format error, or passed over.
  bool rejectUnknownKeys = true;
  // Gives the object that a tagged node refers to, for a field that holds a `wanted`.
  std::function<Ref<Object>(const DataNode& node, const TypeInfo& wanted)> resolve;
};

// A field whose key the mapping lacks keeps its value. A format error names the line and the key.
void LoadFields(Object& object, const DataNode& mapping, const DataContext& context = {});

// A mapping of every field that is not left out of JSON, a base's fields first.
DataNode SaveFields(const Object& object);

// `to` is of the same class as `from`. `remap` may change each handle on its way.
void CopyFields(const Object& from, Object& to, const HandleVisitor& remap);

void DropFieldHandles(Object& object);

// The same for a record, which cannot tell its own type.
void LoadFields(const TypeInfo& type, void* record, const DataNode& mapping,
                const DataContext& context);
DataNode SaveFields(const TypeInfo& type, const void* record);
void VisitFieldHandles(const TypeInfo& type, void* record, const HandleVisitor& visit);

// Of the class or one of its bases; null when there is none.
const FieldInfo* FindField(const TypeInfo& type, std::string_view name);

// The types of field that an animation can drive. A part that a value lacks is passed over.
void SetPart(bool& value, int part, float number);
void SetPart(int& value, int part, float number);
void SetPart(float& value, int part, float number);
void SetPart(Vector2& value, int part, float number);
void SetPart(Vector3& value, int part, float number);
void SetPart(Color& value, int part, float number);

// Runs `read`, and puts the name of the document before the message of a format error from it.
void ReadingFrom(std::string_view source, const std::function<void()>& read);

}  // namespace Engine
