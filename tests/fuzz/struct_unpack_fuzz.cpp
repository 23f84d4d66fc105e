// Any format and any data unpack or are an error. The first line of the input is the format.
#include "tests/support/pb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  constexpr std::string_view Script = R"lua(return function(input)
    local format, bytes = input:match("^([^\n]*)\n?(.*)$")
    pcall(struct.size, format)
    pcall(struct.unpack, format, bytes, bytes:byte(-1))
    pcall(function() struct.pack(format, struct.unpack(format, bytes)) end)
  end)lua";
  Testing::FuzzPb(Script, {data, size});
  return 0;
}
