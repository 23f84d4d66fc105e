/*
 * Checks how packets are framed and parsed, comparing the builder's output with headers assembled
 * independently by Header. One test goes from payload to frame and back, the other feeds cut or
 * false headers to both the length probe and the full parser.
 */
#include "framework/net/packet_builder.h"
#include "tests/support/kernel_fixture.h"

namespace Testing {
namespace {

std::string Header(std::string_view magic, std::int32_t length, std::string_view reserved = "") {
  std::string header(magic);
  header.append(reinterpret_cast<const char*>(&length), sizeof length);
  header += reserved;
  // Pads with zero bytes up to the fixed header size.
  header.resize(PacketBuilder::PACK_HEAD_LENGTH);
  return header;
}

class PacketBuilderTest : public KernelTest {
 protected:
  const Ref<PacketBuilder> builder = Make<PacketBuilder>();
};

TEST_F(PacketBuilderTest, BuildsTheHeaderAroundThePayload) {
  EXPECT_EQ(builder->Build(""), Header("BM", 0));
  EXPECT_EQ(builder->Build("abc"), Header("BM", 3) + "abc");
  builder->usingCrypt = true;
  const std::string frame = builder->Build("");
  // The header states the enciphered length: an empty payload becomes one 16-byte padding block.
  EXPECT_EQ(frame.substr(0, 16), Header("BM", 16));
  EXPECT_EQ(frame.size(), 32u);
  EXPECT_EQ(builder->Parse(frame), "");
  builder->cryptoKey = std::string(24, 'k');
  EXPECT_EQ(builder->Parse(builder->Build("abc")), "abc");
}

TEST_F(PacketBuilderTest, ReadsOnlyWhatTheHeaderAllows) {
  const std::string body(40, 'x');
  const struct {
    std::string bytes;
    int length;
    std::string_view error;
  } cases[] = {
      {Header("BM", 5, "anything").substr(0, 15), -1, "incomplete packet"},
      {Header("BM", 5, "anything") + body, 21, ""},
      {Header("BN", 5) + body, -1, "invalid protocol"},
      {Header("BM", 41) + body, 57, "incomplete packet"},
      {Header("BM", -1) + body, 15, "invalid payload length"},
      {Header("BM", -16) + body, 0, "invalid payload length"},
      {Header("BM", INT32_MAX) + body, INT32_MIN + 15, "incomplete packet"},
  };
  for (const auto& [bytes, length, error] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(builder->TryParsePacketLength(bytes), length);
    const std::string failure = ErrorFrom([&] { EXPECT_EQ(builder->Parse(bytes), "xxxxx"); });
    if (error.empty()) {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_THAT(failure, ::testing::HasSubstr(error));
    }
  }
}

}  // namespace
}  // namespace Testing
