// Any bytes load or are refused, and whatever types they give can be listed and used.
#include "tests/support/pb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  constexpr std::string_view Script = R"lua(return function(bytes)
    if not pb.load(bytes) then return end
    pb.option(#bytes % 2 == 0 and "use_default_values" or "use_default_metatable")
    for name in pb.types() do
      pcall(pb.encode, name, pb.decode(name))
      for field, number in pb.fields(name) do
        pcall(pb.encode, name, {[field] = {1, x = {}}})
        for wireType = 0, 5 do
          pcall(pb.decode, name, buffer.pack("vs", number * 8 + wireType, "\8\1\18\0\21\0\0\0\0"))
        end
      end
    end
  end)lua";
  Testing::FuzzPb(Script, {data, size});
  return 0;
}
