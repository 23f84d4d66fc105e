// Messages, straight between Lua tables and the wire.
#pragma once

#include <string_view>

#include "engine/script/pb/state.h"

namespace Engine::Pb {

// Writes the table that is the call's second argument.
void EncodeTable(const Context& context, const Type& type, Writer& writer);
// Writes the call's arguments from the second to `last`, as the fields in number order.
void EncodeArguments(const Context& context, const Type& type, int last, Writer& writer);

// Pushes the message: a new table, or the one at `into` when that is not 0.
void DecodeTable(const Context& context, const Type& type, std::string_view bytes, int into);
// Pushes the fields in number order, and gives their count.
int DecodeResults(const Context& context, const Type& type, std::string_view bytes);

// Pushes the type's table of defaults, which is made when it is first needed.
void PushDefaults(const Context& context, const Type& type);

// The most stack places that one level of a message takes.
inline constexpr int StackPerLevel = 12;

}  // namespace Engine::Pb
