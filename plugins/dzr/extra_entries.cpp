#include "plugins/dzr/extra_entries.h"

#include "engine/core/text.h"
#include "engine/reflect/type_info.h"

namespace DODuzuvozav::Plugin::DZR {
namespace {

constexpr std::string_view PartnerPrefix = "Partner_";
constexpr std::string_view CallbackPrefix = "Callback_";

using OptionalText = std::optional<std::string>;

// None for nil.
struct Printer {
  OptionalText operator()(std::monostate) const { return std::nullopt; }
  OptionalText operator()(bool flag) const { return flag ? "true" : "false"; }
  OptionalText operator()(double number) const { return DecimalText(number); }
  OptionalText operator()(std::int64_t number) const { return std::to_string(number); }
  OptionalText operator()(const std::string& text) const { return text; }
  OptionalText operator()(const ByteArray& array) const { return array.bytes; }
  OptionalText operator()(const LuaFunctionRef&) const { return "function"; }
  OptionalText operator()(const Ref<Object>& object) const {
    return object ? OptionalText(object->GetType().name) : std::nullopt;
  }
  // Vectors, colours and rectangles are tables too.
  OptionalText operator()(const auto&) const { return "table"; }
};

[[noreturn]] void Reject(const ExtraEntry& entry, std::string_view expected) {
  Raise(ErrorKind::Argument, "the entry '{}' must be {}", entry.key, expected);
}

// None when the entry has no such item, or is no table.
OptionalText ItemText(const ExtraEntry& entry, int position) {
  const auto* table = std::get_if<LuaTableRef>(&entry.value);
  return table ? std::visit(Printer(), table->Get(position)) : std::nullopt;
}

}  // namespace

std::string DecimalText(double number) {
  // The smallest double has 324 places.
  char text[400];
  return {text, std::to_chars(text, std::end(text), number, std::chars_format::fixed).ptr};
}

std::vector<ExtraEntry> ExtraEntry::AllOf(const LuaTableRef& table) {
  std::vector<ExtraEntry> entries;
  if (!table) return entries;
  for (auto& [key, value] : table.Entries()) {
    if (auto* text = std::get_if<std::string>(&key)) {
      entries.push_back({std::move(*text), std::move(value)});
    }
  }
  return entries;
}

std::string ExtraEntry::Text() const {
  const OptionalText text = std::visit(Printer(), value);
  if (!text) Reject(*this, "a text");
  return *text;
}

std::int32_t ExtraEntry::Integer() const {
  const auto number = ParseNumber<std::int32_t>(Trim(Text()));
  if (!number) Reject(*this, "a 32-bit integer");
  return *number;
}

TrackedRevenue ExtraEntry::Revenue() const {
  const auto amount = ParseNumber<double>(Trim(ItemText(*this, 1).value_or("")));
  if (!amount) Reject(*this, "a table with an amount at 1");
  return {*amount, ItemText(*this, 2)};
}

TrackedSharing::Option ExtraEntry::SharingOption() const {
  const OptionalText name = ItemText(*this, 0);
  const OptionalText setting = ItemText(*this, 1);
  if (!name || !setting) Reject(*this, "a table with a name at 0 and a value at 1");
  return {key, *name, *setting};
}

void ExtraEntry::AddTo(TrackedParameters& parameters) const {
  if (key.starts_with(CallbackPrefix)) {
    parameters.callback.emplace_back(key.substr(CallbackPrefix.size()), Text());
  } else {
    const std::size_t prefix = key.starts_with(PartnerPrefix) ? PartnerPrefix.size() : 0;
    parameters.partner.emplace_back(key.substr(prefix), Text());
  }
}

}  // namespace DODuzuvozav::Plugin::DZR
