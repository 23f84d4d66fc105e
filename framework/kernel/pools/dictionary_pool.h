// The pool of the maps that hold database rows. Any thread may use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/script/byte_array.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::DictionaryPool {

using Value = std::variant<std::monostate, std::int64_t, double, std::string, ByteArray>;
using Dictionary = std::unordered_map<std::string, Value>;

// An empty map.
std::unique_ptr<Dictionary> Retrive();

void Recycle(std::unique_ptr<Dictionary> item);
// Leaves the list empty.
void Recycle(std::vector<std::unique_ptr<Dictionary>>& list);

}  // namespace DODuzuvozav::DictionaryPool
