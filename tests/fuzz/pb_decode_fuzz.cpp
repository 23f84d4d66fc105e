// Any bytes decode or are an error, and what they decode to can be encoded and read again.
#include "tests/support/pb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  constexpr std::string_view Script = R"lua(return function(bytes)
    assert(pb.load(schemas))
    pb.option("int64_as_string")
    for _, name in ipairs({"two.All", "three.All"}) do
      local ok, message = pcall(pb.decode, name, bytes)
      if ok then pb.decode(name, pb.encode(name, message)) end
    end
    local view = slice(bytes, 9)
    pcall(view.enter, view)
    pcall(view.unpack, view, bytes:sub(1, 8), bytes:byte(9, 16))
  end)lua";
  Testing::FuzzPb(Script, {data, size});
  return 0;
}
