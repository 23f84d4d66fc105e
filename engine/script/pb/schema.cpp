/*
 * Keeps the loaded types by name and replaces a type's field table whole whenever its fields
 * change. Add links fields to their target types, merges old fields with new ones and builds a
 * FieldTable, which resolves clashes and indexes the result. Replaced tables pass through
 * SetTable, and cleared types through Clear, into a list that is freed when the last pin goes.
 */
#include "engine/script/pb/schema.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace Engine::Pb {
namespace {

std::string_view WithoutDot(std::string_view name) { return name.substr(name.starts_with('.')); }

// A later field takes the place of an earlier one of its name or, in a message, of its number.
std::vector<Field> WithoutClashes(std::vector<Field> fields, Kind kind) {
  // Walking backwards lets the last field win. One that loses by name still claims its number: of
  // a=1, b=1, b=2, only b=2 stays.
  std::unordered_set<const void*> names;
  std::unordered_set<std::int32_t> numbers;
  std::vector<Field> kept;
  for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
    if (kind != Kind::Enum && !numbers.insert(field->number).second) continue;
    if (names.insert(field->name.identity).second) kept.push_back(std::move(*field));
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

}  // namespace

FieldTable::FieldTable(Kind kind, bool isProto3, std::vector<Field> fields)
    : kind(kind), isProto3(isProto3), _fields(WithoutClashes(std::move(fields), kind)) {
  // The sort must be stable, so that the last declared of several enum values with one number
  // stays last, where both lookups by number find it.
  std::ranges::stable_sort(_fields, {}, &Field::number);
  _byNumber.resize(2 * _fields.size() + 16);
  // A power of two, because WithName masks with the size less one; the spare room guarantees the
  // null slot that ends a probe. Four fields get 16 slots.
  _byName.resize(std::bit_ceil(2 * _fields.size() + 1));
  for (const Field& field : _fields) {
    // A negative enum number turns into a huge index here and is left to Search.
    if (static_cast<std::size_t>(field.number) < _byNumber.size()) _byNumber[field.number] = &field;
    std::size_t at = Hash(field.name.identity);
    while (_byName[at % _byName.size()]) ++at;
    _byName[at % _byName.size()] = &field;
  }
}

const Field* FieldTable::Search(std::int64_t number) const {
  const auto after = std::ranges::upper_bound(_fields, number, {}, &Field::number);
  return after != _fields.begin() && after[-1].number == number ? &after[-1] : nullptr;
}

const Type* Schema::Find(std::string_view name) const {
  const auto found = _types.find(WithoutDot(name));
  return found != _types.end() && found->second.table ? &found->second : nullptr;
}

const Type* Schema::FirstAfter(std::string_view name) const {
  // The name itself need not exist, so a walk can go on after its current type is removed.
  auto next = _types.upper_bound(WithoutDot(name));
  while (next != _types.end() && !next->second.table) ++next;
  return next != _types.end() ? &next->second : nullptr;
}

void Schema::Add(Declaration declaration) {
  for (Field& field : declaration.fields) {
    // This may create an entry without a table, which a later Add fills in place; map entries do
    // not move, so the pointer holds.
    if (field.targetName.identity) field.target = &Named(field.targetName);
  }

  Type& type = Named(declaration.name);
  std::vector<Field> fields;
  if (const FieldTable* old = type.table.get()) {
    for (const Field& field : old->Fields()) {
      // An extension keeps all the old fields, while a fresh declaration keeps only earlier
      // extensions. Old fields go first so that new ones win a clash.
      if (declaration.isExtension || field.isExtension) fields.push_back(field);
    }
    if (declaration.isExtension) {
      declaration.kind = old->kind;
      declaration.isProto3 = old->isProto3;
    }
  }
  std::ranges::move(declaration.fields, std::back_inserter(fields));
  SetTable(type,
           std::make_unique<FieldTable>(declaration.kind, declaration.isProto3, std::move(fields)));
}

void Schema::Clear() {
  const Pin pin(*this);
  _dropped.push_back(std::make_shared<Types>(std::exchange(_types, {})));
}

// The entry stays, as fields of other types may point to it.
void Schema::Remove(const Type& type) { SetTable(Named(type.name), nullptr); }

void Schema::Remove(const Type& type, const Field& field) {
  std::vector<Field> fields;
  for (const Field& other : type.table->Fields()) {
    // Compared by address, so the field must come from this type's present table.
    if (&other != &field) fields.push_back(other);
  }
  SetTable(Named(type.name),
           std::make_unique<FieldTable>(type.table->kind, type.table->isProto3, std::move(fields)));
}

Type& Schema::Named(const Name& name) {
  const auto [entry, isNew] = _types.try_emplace(std::string(WithoutDot(name.text)));
  if (isNew) entry->second.name = name;
  return entry->second;
}

void Schema::SetTable(Type& type, std::unique_ptr<const FieldTable> table) {
  // Without an outer pin, the old table is freed on return, once the new one is in place.
  const Pin pin(*this);
  if (type.table) _dropped.push_back(std::move(type.table));
  type.table = std::move(table);
}

}  // namespace Engine::Pb
