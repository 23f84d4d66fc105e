/*
 * Fills, saves, copies and visits the fields of an object through its type description.
 * ForEachField walks the chain of bases and hands each FieldInfo to a lambda, which calls the
 * function pointer that does the typed work. The overloads for Object pass the object's address as
 * the record, so a class's field functions receive a pointer to its Object base. SetPart and
 * ReadingFrom stand apart from that walk.
 */
#include "engine/reflect/fields.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

template <class Visit>
void ForEachField(const TypeInfo& type, const Visit& visit) {
  // Recursion comes before the loop, so the root's fields are visited first; load order and the
  // key order of saved mappings both follow from this.
  if (type.base) ForEachField(*type.base, visit);
  for (const FieldInfo& field : type.fields) visit(field);
}

void RejectUnknownKeys(const TypeInfo& type, const DataNode& mapping) {
  std::vector<std::string_view> names;
  ForEachField(type, [&](const FieldInfo& field) { names.push_back(field.name); });
  for (const DataNode& value : mapping.items) {
    if (std::ranges::count(names, value.key) > 0) continue;
    std::string known;
    // With fields x and y, an unknown key z is answered with "x, y"; a type without fields gives
    // "none".
    for (const std::string_view name : names) known.append(known.empty() ? "" : ", ").append(name);
    value.Reject(
        fmt::format("{} has no such field; it has {}", type.name, known.empty() ? "none" : known));
  }
}

}  // namespace

// Fields are set in the order of their description, so the order of the keys never matters.
void LoadFields(const TypeInfo& type, void* record, const DataNode& mapping,
                const DataContext& context) {
  if (mapping.IsNull()) return;
  if (!mapping.IsMapping()) mapping.Reject(fmt::format("expected the fields of a {}", type.name));
  // Checked before the first field is loaded, so an unknown key is reported while the record still
  // has its old values.
  if (context.rejectUnknownKeys) RejectUnknownKeys(type, mapping);
  ForEachField(type, [&](const FieldInfo& field) {
    if (const DataNode* value = mapping.Find(field.name)) field.load(record, *value, context);
  });
}

DataNode SaveFields(const TypeInfo& type, const void* record) {
  DataNode mapping = DataNode::Mapping();
  ForEachField(type, [&](const FieldInfo& field) {
    if (field.inJson) mapping.Set(std::string(field.name), field.save(record));
  });
  return mapping;
}

void VisitFieldHandles(const TypeInfo& type, void* record, const HandleVisitor& visit) {
  ForEachField(type, [&](const FieldInfo& field) {
    // A field without this function is skipped, so DropFieldHandles does not clear it either.
    if (field.visitHandles) field.visitHandles(record, visit);
  });
}

void LoadFields(Object& object, const DataNode& mapping, const DataContext& context) {
  LoadFields(object.GetType(), &object, mapping, context);
}

DataNode SaveFields(const Object& object) { return SaveFields(object.GetType(), &object); }

void CopyFields(const Object& from, Object& to, const HandleVisitor& remap) {
  // An empty handle, or one to an object that is not embedded, goes to `remap`. An embedded object
  // is cloned instead, and its own fields get the same treatment through the recursion. Its type
  // must have a `create` function, or Create raises an error.
  const HandleVisitor copyOrRemap = [&remap](Handle& handle) {
    if (!handle || !handle.Identity()->GetType().isEmbedded) return remap(handle);
    const Ref<Object> copy = handle.Identity()->GetType().Create();
    CopyFields(*handle.Identity(), *copy, remap);
    handle = copy;
  };
  ForEachField(from.GetType(),
               [&](const FieldInfo& field) { field.copy(&from, &to, copyOrRemap); });
}

void DropFieldHandles(Object& object) {
  VisitFieldHandles(object.GetType(), &object, [](Handle& handle) { handle = {}; });
}

const FieldInfo* FindField(const TypeInfo& type, std::string_view name) {
  // A class's own fields are searched before its base's, so a derived field hides a base field of
  // the same name.
  const auto found = std::ranges::find(type.fields, name, &FieldInfo::name);
  if (found != type.fields.end()) return &*found;
  return type.base ? FindField(*type.base, name) : nullptr;
}

void SetPart(bool& value, int, float number) { value = number >= 0.5f; }

void SetPart(int& value, int, float number) {
  // The bound keeps the rounded result within a 32-bit int. NaN fails the comparison too, and in
  // both cases the old value stays. Halves round away from zero: 2.5 gives 3.
  if (std::abs(number) < 1e9f) value = static_cast<int>(std::lround(number));
}

void SetPart(float& value, int, float number) { value = number; }

void SetPart(Vector2& value, int part, float number) {
  if (part >= 0 && part < 2) value[part] = number;
}

void SetPart(Vector3& value, int part, float number) {
  if (part >= 0 && part < 3) value[part] = number;
}

void SetPart(Color& value, int part, float number) {
  float* const parts[] = {&value.r, &value.g, &value.b, &value.a};
  if (part >= 0 && part < 4) *parts[part] = number;
}

void ReadingFrom(std::string_view source, const std::function<void()>& read) {
  try {
    read();
  } catch (const Error& error) {
    // Other kinds of error pass through unchanged. Nested calls stack their prefixes, the
    // outermost source first.
    if (error.Kind() != ErrorKind::Format) throw;
    Raise(ErrorKind::Format, "{}: {}", source, error.what());
  }
}

}  // namespace Engine
