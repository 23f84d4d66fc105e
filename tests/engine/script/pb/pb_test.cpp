/*
 * Checks the Lua modules for protobuf messages, buffers, slices, number conversions, files and
 * packed structs. The fixture opens the modules, compiles two schemas, loads them into pb and
 * defines the script helpers same and hex, which the tests rely on. One test uses libprotobuf as
 * the reference: it exchanges bytes with pb in both directions and compares messages and
 * encodings. The others compare with bytes, values and error texts written out in the scripts.
 * Options set through pb.option stay in force for the rest of a script, so the order of the steps
 * inside a script matters.
 */
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include "tests/support/pb_support.h"
#include "tests/support/script_fixture.h"

namespace Testing {
namespace {

namespace proto = google::protobuf;

class PbTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The modules must be open before the script below runs, as its first line already calls pb.
    OpenPbModules(*state);
    // Two serialized descriptor sets joined end to end parse as one set with the files of both,
    // because protobuf appends repeated fields when it reads them again.
    schemas = CompileSchema("two") + CompileSchema("three");
    state->Globals().Set("schemas", schemas);
    state->Globals().Set("folder", folder.Path());
    // same compares rendered text. Numbers are written with 17 digits, enough to tell any two
    // doubles apart, and other plain values carry their type, so 1 and "1" differ. Entries are
    // sorted because pairs has no fixed order. pairs sees only a table's own entries, so defaults
    // that come from a metatable do not show. Level 2 makes the error point at the line that
    // called same.
    Lua(R"lua(
      assert(pb.load(schemas))
      local function show(value)
        if type(value) == "number" then return ("%.17g"):format(value) end
        if type(value) ~= "table" then return type(value) .. " " .. tostring(value) end
        local entries = {}
        for k, v in pairs(value) do entries[#entries + 1] = show(k) .. " = " .. show(v) end
        table.sort(entries)
        return "{" .. table.concat(entries, ", ") .. "}"
      end
      function same(actual, expected)
        if show(actual) == show(expected) then return end
        error(("expected %s, got %s"):format(show(expected), show(actual)), 2)
      end
      function hex(...) return pb.tohex(pb.encode(...)) end
    )lua");
  }

  // Kept for C++ as well as for Lua: one test builds a libprotobuf pool from it, and scripts load
  // it again into fresh states.
  std::string schemas;
};

// One message written twice: table is a Lua expression, text is protobuf's text format.
struct Sample {
  std::string table;
  std::string text;
};

// The first two hold the largest and smallest values of the number types. 64-bit integers are
// strings with # there, since a double would round them. Then come packed and unpacked lists, a
// string of 20000 bytes whose length takes three varint bytes, and maps. choice is the name of a
// oneof and tells which member was set, even when that member is 0 or an empty message.
const Sample Samples[] = {
    {R"({double_value = 1.7976931348623157e308, float_value = 3.4028234663852886e38,
         int32_value = 2147483647, int64_value = "#9223372036854775807", uint32_value = 4294967295,
         uint64_value = "#18446744073709551615", sint32_value = 2147483647,
         sint64_value = "#9223372036854775807", fixed32_value = 4294967295,
         fixed64_value = "#18446744073709551615", sfixed32_value = 2147483647,
         sfixed64_value = "#9223372036854775807", bool_value = true, string_value = "é€",
         bytes_value = "\0\255", color = "LIME", last = true})",
     R"(double_value: 1.7976931348623157e308 float_value: 3.4028234663852886e38
        int32_value: 2147483647 int64_value: 9223372036854775807 uint32_value: 4294967295
        uint64_value: 18446744073709551615 sint32_value: 2147483647
        sint64_value: 9223372036854775807 fixed32_value: 4294967295
        fixed64_value: 18446744073709551615 sfixed32_value: 2147483647
        sfixed64_value: 9223372036854775807 bool_value: true string_value: "é€"
        bytes_value: "\0\377" color: LIME last: true)"},
    {R"({double_value = 5e-324, float_value = -math.huge, int32_value = -2147483648,
         int64_value = "#-9223372036854775808", sint32_value = -2147483648,
         sint64_value = "#-9223372036854775808", sfixed32_value = -2147483648,
         sfixed64_value = "#-9223372036854775808", color = "DARK"})",
     R"(double_value: 5e-324 float_value: -inf int32_value: -2147483648
        int64_value: -9223372036854775808 sint32_value: -2147483648
        sint64_value: -9223372036854775808 sfixed32_value: -2147483648
        sfixed64_value: -9223372036854775808 color: DARK)"},
    {R"({packed = {0, -1, 300}, unpacked = {0, 0.5}, colors = {"RED", "DARK"}, names = {"", "b"},
         number = 0, choice = "number"})",
     R"(packed: [0, -1, 300] unpacked: [0, 0.5] colors: [RED, DARK] names: ["", "b"] number: 0)"},
    {R"({child = {child = {}, string_value = ("x"):rep(20000)}, children = {{}, {int32_value = 1}},
         inner = {}, choice = "inner"})",
     "child {child {} string_value: '" + std::string(20000, 'x') +
         "'} children {} children {int32_value: 1} inner {}"},
    {R"({counts = {[""] = 0, a = 1}, by_id = {[-3] = {}, ["#5000000000"] = {counts = {b = 2}}}})",
     R"(counts {key: "" value: 0} counts {key: "a" value: 1} by_id {key: -3 value {}}
        by_id {key: 5000000000 value {counts {key: "b" value: 2}}})"},
};

// Bytes from libprotobuf must decode to the sample's table, and the bytes that pb makes from that
// table must parse to the same message in libprotobuf.
TEST_F(PbTest, MessagesGoBothWaysWithLibprotobuf) {
  proto::FileDescriptorSet files;
  ASSERT_TRUE(files.ParseFromString(schemas));
  proto::DescriptorPool pool;
  // A file can be built only after the files it imports, so the pool depends on the order within
  // the set.
  for (const auto& file : files.file()) pool.BuildFile(file);
  // Declared after the pool and so destroyed before it, as its prototypes use the pool's
  // descriptors.
  proto::DynamicMessageFactory factory;
  // Makes the results comparable: large integers decode to the # strings of the samples, unset
  // fields stay out of the table, and fields are encoded in a fixed order where the table's own
  // order would be arbitrary.
  Lua(R"(for _, o in ipairs{"int64_as_string", "no_default_values", "encode_order"} do
           pb.option(o)
         end)");

  const auto check = [&](const std::string& type, const Sample& sample) {
    SCOPED_TRACE(type + " " + sample.table);
    const proto::Message& prototype = *factory.GetPrototype(pool.FindMessageTypeByName(type));
    const std::unique_ptr<proto::Message> theirs(prototype.New());
    // Both messages come from one prototype, as the comparison needs them to share a descriptor.
    const std::unique_ptr<proto::Message> ours(prototype.New());
    ASSERT_TRUE(proto::TextFormat::ParseFromString(sample.text, theirs.get()));
    // Handed over as a global because the bytes may hold zeros and quotes, which would not survive
    // being pasted into the script.
    state->Globals().Set("bytes", theirs->SerializeAsString());
    // The table is pasted in twice, once as the expected result of decoding and once as the input
    // to encode. Its braces are safe from the formatter because it is an argument and not part of
    // the format.
    const auto encoded = std::get<std::string>(Lua(fmt::format(
        "same(pb.decode('{0}', bytes), {1}) return pb.encode('{0}', {1})", type, sample.table)));

    ASSERT_TRUE(ours->ParseFromString(encoded));
    // Equivalent treats an unset field and one that holds its default as the same; the byte
    // comparison after it does not.
    EXPECT_TRUE(proto::util::MessageDifferencer::Equivalent(*ours, *theirs));
    // A map has no order.
    if (!sample.text.starts_with("counts")) EXPECT_EQ(encoded, theirs->SerializeAsString());
  };
  for (const Sample& sample : Samples) {
    check("two.All", sample);
    check("three.All", sample);
  }
  // Run for two.All alone, as it uses a group, which text format writes under its type name Item.
  // The explicit zero and empty string must be encoded as well, or the bytes would differ.
  check("two.All", {"{int32_value = 0, string_value = '', item = {{id = 1}, {}}}",
                    "int32_value: 0 string_value: '' Item {id: 1} Item {}"});
}

// An integer may be given as a number, a decimal or hexadecimal string or a 64-bit integer, and
// 123.9 loses its fraction; keys that are no field are skipped. Without an option the 64-bit
// limits decode to the doubles 2^63 and 2^64, and encoding those again is held at the largest
// value of each type. GREEN decodes as LIME because both names stand for 1, and an enum number
// without a name stays a number.
TEST_F(PbTest, TakesEveryFormOfAValue) {
  // In "20 7B" the tag 0x20 is field 4 as a varint and 0x7B is 123. The longer bytes give field 19
  // once singly and once as a packed run; zigzag turns 2, 4 and 6 into 1, 2 and 3, and the unknown
  // group 99 and field 100 between them are passed over. Encoding into a buffer appends, so the
  // int32_value already there survives, and decoding into a table adds to its lists. pack and
  // unpack go by position in field order, with nil for an absent field.
  Lua(R"lua(
    for _, value in ipairs{123, "#123", "#0x7B", "123", 123.9, 123LL} do
      equal(hex("two.All", {int64_value = value, unknown = 1, 5}), "20 7B")
    end
    local limits = {int64_value = "#9223372036854775807", uint64_value = "#18446744073709551615"}
    local bytes = pb.encode("two.All", limits)
    local rounded = pb.decode("two.All", bytes)
    same(rounded, {int64_value = 2^63, uint64_value = 2^64})
    pb.option("int64_as_hexstring")
    same(pb.decode("two.All", pb.encode("two.All", rounded)),
         {int64_value = "#0x7FFFFFFFFFFFFFFF", uint64_value = "#0xFFFFFFFFFFFFFFFF"})
    for value, form in pairs{[-2^31] = -2^31, [-2^31 - 1] = "#-0x80000001", [2^32 - 1] = 2^32 - 1,
                             [2^32] = "#0x100000000"} do
      equal(pb.decode("two.All", pb.encode("two.All", {int64_value = value})).int64_value, form)
    end

    same(pb.decode("two.All", pb.encode("two.All", {colors = {"GREEN", 7, "#-1"}})),
         {colors = {"LIME", 7, "DARK"}})
    pb.option("enum_as_value")
    same(pb.decode("two.All", pb.encode("two.All", {color = "DARK"})), {color = -1})

    -- Either form of a repeat is read, in any number of runs, past unknown fields and groups.
    same(pb.decode("two.All", pb.fromhex("9801 02  9B06 0801 9C06  9A01 02 0406  A206 01 00")),
         {packed = {1, 2, 3}})

    local out = buffer("\24\1")
    equal(pb.encode(".two.All", {names = {slice("xay", 2, 2)}}, out), out)
    for _, data in ipairs{out, slice(out), ByteArray.New(out:result())} do
      local into = {names = {"first"}}
      equal(pb.decode("two.All", data, into), into)
      same(into, {int32_value = 1, names = {"first", "a"}})
    end

    bytes = pb.pack("three.Small", 7, nil, "LIME", nil, {1, 2})
    equal(pb.tohex(bytes), "08 07 18 01 2A 02 01 02")
    same({pb.unpack("three.Small", bytes)}, {7, "", 1, nil, {1, 2}, {}})
  )lua");
}

TEST_F(PbTest, Defaults) {
  // "\50\0" is field 6, a map entry of length 0, so its key and value both take their defaults.
  // flag is written as "38 00" though it is false, while an id of 0 is left out until
  // encode_default_values is set. "\32\0" sets field 4 of two.Defaults, the flag, to false, which
  // must win over its declared default of true. "\40\1" puts one item into the list.
  Lua(R"lua(
    local zeros = {id = 0, name = "", color = "RED", list = {}, map = {}}
    local declared = {big = -5e9, real = -math.huge, flag = true, raw = "a\0\255", color = "DARK"}
    same(pb.decode("three.Small"), zeros)
    same(pb.decode("three.Small", "\50\0").map, {[0] = zeros})
    same(pb.decode("two.Defaults"), {})
    equal(hex("three.Small", zeros), "")
    equal(hex("three.Small", {flag = false}), "38 00")
    pb.option("encode_default_values")
    equal(hex("three.Small", {id = 0}), "08 00")

    pb.option("use_default_values")
    declared.list = {}
    same(pb.decode("two.Defaults"), declared)

    pb.option("use_default_metatable")
    local message = pb.decode("two.Defaults", "\32\0")
    same(message, {flag = false, list = {}})
    equal(message.color, "DARK")
    equal(getmetatable(message), pb.defaults("two.Defaults"))
    local own, array, map = {__index = {plain = 9}}, {}, {}
    pb.defaults("two.Defaults", own)
    equal(pb.decode("two.Defaults").plain, 9)
    equal(pb.defaults("two.Defaults", nil), own)
    equal(pb.decode("two.Defaults").big, -5e9)
    pb.defaults("*array", array)
    pb.defaults("*map", map)
    message = pb.decode("three.Small", "\40\1")
    assert(getmetatable(message.list) == array and getmetatable(message.map) == map)

    pb.option("no_default_values")
    same(pb.decode("three.Small"), {})
    pb.option("decode_default_message")
    same(pb.decode("three.Small"), {next = {}})
    pb.option("no_decode_default_message")
    pb.option("decode_default_array")
    same(pb.decode("three.Small"), {list = {}, map = {}})
    fails("invalid option 'fast'", pb.option, "fast")
  )lua");
}

TEST_F(PbTest, SchemasLoadInAnyOrderAndCanBeListedClearedAndSwapped) {
  // Compiled apart from the fixture's schemas, so that it can be loaded into an empty state before
  // the types it refers to.
  state->Globals().Set("more", CompileSchema("more"));
  // pb.state(nil) switches to an empty state and returns the old one, which is put back near the
  // end. There Holder is loaded before the type of its field held, so at first only "10 02", field
  // 2, is encoded. Once the schemas are loaded held works too, and after two.Defaults is cleared
  // its bytes are skipped. The loop runs twice to show that a cleared type can be loaded and
  // linked again. Fields are cleared while being listed, and all seven must still be visited.
  Lua(R"lua(
    same({pb.type("three.Small")}, {".three.Small", "Small", "message"})
    same({pb.field("two.All", 19)}, {"packed", 19, "sint32", nil, "packed"})
    same({pb.field("two.All", "inner")}, {"inner", 26, ".two.All", nil, "optional", "choice", 0})
    same({pb.field("two.Defaults", "color")}, {"color", 6, ".two.Color", "DARK", "optional"})
    same({pb.enum("two.Color", -1), pb.enum("two.Color", "GREEN"), pb.enum("two.Color", 5)},
         {"DARK", 1})
    same({pb.typefmt("sfixed64"), pb.typefmt("F"), pb.typefmt("other")}, {"Y", "double", "!"})
    local kinds = {message = 0, enum = 0, map = 0}
    for _, _, kind in pb.types() do kinds[kind] = kinds[kind] + 1 end
    same(kinds, {message = 5, enum = 2, map = 5})

    local first = pb.state(nil)
    equal(select("#", pb.type("two.All")), 0)
    assert(pbio.dump(folder .. "/more.pb", more))
    same({pb.loadfile(folder .. "/more.pb")}, {true, #more + 1})
    local holder = {held = {plain = 1}, other = 2}
    equal(hex("Holder", holder), "10 02")
    for _ = 1, 2 do
      assert(pb.load(schemas))
      same(pb.decode("Holder", pb.encode("Holder", holder)), holder)
      equal(hex("two.All", {note = "n"}), "A2 06 01 6E")
      pb.clear("two.Defaults")
      same(pb.decode("Holder", "\10\2\8\1\16\2"), {other = 2})
    end
    local numbers = {}
    for name, number in pb.fields("three.Small") do
      numbers[#numbers + 1] = number
      pb.clear("three.Small", name)
    end
    same(numbers, {1, 2, 3, 4, 5, 6, 7})
    equal(hex("three.Small", {id = 1}), "")
    pb.clear()
    equal(pb.types()(), nil)
    pb.state(first)
    equal(hex("three.Small", {id = 1}), "08 01")

    same({pb.load("\10\2\18\3")}, {false, 4})
    assert(not pb.loadfile(folder .. "/missing.pb"))
  )lua");
}

// A hook that is set does nothing until the matching option is enabled, so the first decode still
// gives the plain table. A decode hook's result replaces the message, and an encode hook's result
// replaces the value to encode.
TEST_F(PbTest, Hooks) {
  // A hook that returns nil leaves its value as it was, and the outer message depends on that
  // twice. The encode hook gets a table there and returns nil; unwrap finds no id, because
  // no_default_values keeps an absent id nil rather than 0. The nested 5 and 6 become messages
  // with that id and come back as numbers, and the colour changes case both ways.
  Lua(R"lua(
    pb.option("no_default_values")
    local function unwrap(message) return message.id end
    pb.hook("three.Small", unwrap)
    pb.hook("three.Color", string.lower)
    pb.encode_hook("three.Small", function(id) return type(id) == "number" and {id = id} or nil end)
    pb.encode_hook("three.Color", string.upper)
    equal(pb.hook("three.Small"), unwrap)
    same(pb.decode("three.Small", "\8\1"), {id = 1})

    pb.option("enable_hooks")
    pb.option("enable_enchooks")
    local message = {next = 5, map = {[1] = 6}, color = "lime"}
    same(pb.decode("three.Small", pb.encode("three.Small", message)), message)
    equal(pb.decode("three.Small", pb.encode("three.Small", 9)), 9)
    pb.hook("three.Small", nil)
    same(pb.decode("three.Small", "\8\1"), {id = 1})
  )lua");
}

// The hook pulls away what the running call is using: the types, the whole state or the buffer.
// The collection right after it reclaims whatever is no longer held, so a stale pointer is more
// likely to show. No result is compared; the calls have to return without a crash or an error.
TEST_F(PbTest, AHookMayDoAnything) {
  // The second colour and the last child make the call go on working after the first hook has done
  // its damage. data is declared before the functions so that they delete the buffer of the
  // current run, and every run starts with a new state, schemas, options and buffer. The last hook
  // decodes its own type again, which must end at the depth limit.
  Lua(R"lua(
    local message = {children = {{color = "DARK"}, {color = "DARK"}, {child = {}}}}
    local bytes = pb.encode("two.All", message)
    local data
    for _, sabotage in ipairs{
      function() pb.clear() end,
      function() pb.clear("two.All") pb.clear("two.Color") end,
      function() pb.load(schemas) end,
      function() pb.state(nil) end,
      function() getmetatable(pb.state()).__gc(pb.state()) end,
      function() data:delete() end,
    } do
      for _, run in ipairs{function() pb.decode("two.All", data) end,
                           function() pb.encode("two.All", message, data) end} do
        pb.state(nil)
        pb.load(schemas)
        pb.option("enable_hooks")
        pb.option("enable_enchooks")
        data = buffer(bytes)
        local function hook() sabotage() collectgarbage() end
        pb.hook("two.Color", hook)
        pb.encode_hook("two.Color", hook)
        run()
      end
    end
    pb.hook("two.All", function() pb.decode("two.All") end)
    fails("too many levels", pb.decode, "two.All")
  )lua");
}

// Encoding errors name the field and decoding errors give an offset counted from 1. A failed
// encode must leave the buffer it was given empty, with no half-written message. Tables that
// contain themselves, nested messages and nested groups all stop at a depth limit instead of using
// up the stack.
TEST_F(PbTest, BadInputIsAnErrorThatSaysWhere) {
  // In "\24\255" the tag is at offset 1 and the unfinished varint at 2. In "\138\1\1\24\1" the
  // child is one byte long and holds just a tag, so its value is missing at offset 5 even though
  // the outer message has a byte there. "\114" is a string whose length takes offsets 2 to 6, so
  // its data would start at 7. deep wraps field 17, the child, 600 times: 17 * 8 + 2 is its tag.
  // For a bool 0 has to give false, although Lua itself counts 0 as true.
  Lua(R"lua(
    local loop = {}
    loop.child = loop
    for text, message in pairs{
      ["expected for field 'int32_value', got table"] = {int32_value = {}},
      ["expected for field 'int64_value', got string"] = {int64_value = "#12x"},
      ["expected for field 'uint64_value', got number"] = {uint64_value = 0 / 0},
      ["number expected for field 'unpacked', got boolean"] = {unpacked = {true}},
      ["boolean expected for field 'bool_value', got string"] = {bool_value = "false"},
      ["string expected for field 'key', got number"] = {counts = {1}},
      ["table expected at field 'child', got number"] = {child = 1},
      ["table expected at field 'packed', got string"] = {packed = "x"},
      ["number/string expected at field 'color', got boolean"] = {color = true},
      ["can not encode unknown enum 'BLUE' at field 'color'"] = {color = "BLUE"},
      ["table expected, got string"] = "message",
      ["too many levels"] = loop,
    } do
      local out = buffer()
      fails(text, pb.encode, "two.All", message, out)
      equal(#out, 0)
    end
    fails("type 'Nothing' does not exists", pb.encode, "Nothing", {})
    for flag = 0, 1 do
      equal(pb.decode("two.All", pb.encode("two.All", {bool_value = flag})).bool_value, flag == 1)
    end

    local deep = ""
    for _ = 1, 600 do deep = buffer.pack("vs", 17 * 8 + 2, deep) end
    for bytes, text in pairs{
      ["\24\255"] = "invalid varint value at offset 2",
      ["\24" .. ("\255"):rep(10) .. "\1"] = "invalid varint value at offset 2",
      ["\24\1\255"] = "invalid varint value at offset 3",
      ["\9\1\2\3"] = "invalid fixed64 value at offset 2",
      ["\114\255\255\255\255\15x"] = "unfinished bytes (len 4294967295 at offset 7)",
      ["\138\1\1\24\1"] = "invalid varint value at offset 5",
      ["\26\0"] = "type mismatch for field 'int32_value' at offset 2, varint expected for type int32, got bytes",
      ["\219\1\8\1"] = "invalid varint value at offset 5",
      ["\159\6"] = "invalid <unknown> value at offset 3",
      [("\155\6"):rep(100000)] = "too many levels",
      [deep] = "too many levels",
    } do
      fails(text, pb.decode, "two.All", bytes)
    end
  )lua");
}

// Buffers append and slices read, both by format letters. Round brackets in a format write their
// contents with a length in front: -1 as zigzag and "ab" with its own length make 4 bytes. A
// deleted buffer is empty but can still be asked for its length. Entering a slice narrows it to
// one length-prefixed part, and leaving returns to the outer one just behind that part.
TEST_F(PbTest, BuffersAndSlices) {
  // "#" with 1 puts a length behind the first byte: "bc" and 200 times x are 202 bytes, written as
  // CA 01, which makes 205 in all. A buffer packed into itself gives its contents from before the
  // call, hence "ab" both times. level returns the position, start and end of a level. In "*c+vvv"
  // the star moves to 1, c takes two bytes and the plus steps back one, so 2 and 3 are read and
  // the third v, at the end, adds nothing.
  Lua(R"lua(
    local format = "vdqsbfFtijuxyIJUXY"
    local values = {300, 2^32 - 1, 2^40, "s", true, 0.125, 0.1, "t", -1, -2, 3, 4, -5, -6, -7, 8, 9, -10}
    same({slice.unpack(buffer.pack(format, unpack(values)), format)}, values)
    equal(pb.tohex(buffer.pack("v(j(c))f", 300, -1, "ab", 0.125)), "AC 02 04 01 02 61 62 00 00 00 3E")

    local b = buffer("ab", "c")
    equal(b:pack("c#", ("x"):rep(200), 1), b)
    same({#b, b:tohex(1, 4), b:result(-2)}, {205, "61 CA 01 62", "xx"})
    equal(b:reset(b:result(1, 1), "b"):pack("sc", b, b):result(), "ab\2abab")
    b:delete()
    equal(#b, 0)
    fails("unmatch '(' in format", buffer.pack, "(")
    fails("unexpected ')' in format", buffer.pack, ")")
    fails("invalid formater: '!'", buffer.pack, "!")
    fails("integer format error: 'foo'", buffer.pack, "v", "foo")
    fails("encode bytes fail", b.pack, b, "#", 1)

    local s = slice("\3\1\2\3\9")
    same({s:enter():level(), #s, s:unpack("v@")}, {2, 3, 1, 2})
    same({{s:level(1)}, {s:level(-1)}, {s:level(3)}}, {{5, 1, 5}, {3, 2, 4}, {}})
    same({s:unpack("*c+vvv", 1, 2, -1)}, {"\1\2", 2, 3})
    equal(s:enter(2, -1):tohex(), "02 03")
    fails("level (4) exceed max level 3", s.leave, s, 4)
    same({select(2, s:leave(2)), s:result()}, {1, "\9"})
    fails("bytes wireformat expected at offset 5", s.enter, s)
    equal(s:reset("abcdef", 2, -2):result(2), "cde")
    fails("invalid sub string at offset 2", s.unpack, s, "c", 2^40)
    fails("invalid bytes value at offset 1", slice.unpack, "\5x", "s")
    fails("string/buffer/slice expected, got boolean", slice.new, true)
    same({#slice(), #slice("abc", 9), pb.fromhex("0a FF")}, {0, 0, "\10\255"})
  )lua");
}

// The encode functions return the number that goes on the wire and the decode functions reverse
// it.
TEST_F(PbTest, ConversionsAndFiles) {
  // Zigzag maps -2^31 to 2^32 - 1, and a float becomes its bit pattern, 0x3E000000 for 0.125.
  // decode_int32 looks at the low 32 bits only, so 0x123FFFFFFFE is -2. The bits of -0.1 as a
  // double do not fit a Lua number exactly, which is why int64_as_string is set before that round
  // trip. File functions return nil and a message for a bad path instead of raising an error.
  Lua(R"lua(
    for _, case in ipairs{{"int32", -1, -1}, {"uint32", 2^32 - 1, 2^32 - 1}, {"sint32", -2^31, 2^32 - 1},
                          {"sint64", -2^40, 2^41 - 1}, {"float", 0.125, 0x3E000000}} do
      equal(conv["encode_" .. case[1]](case[2]), case[3])
      equal(conv["decode_" .. case[1]](case[3]), case[2])
    end
    equal(conv.decode_int32(0x123FFFFFFFE), -2)
    pb.option("int64_as_string")
    equal(conv.decode_double(conv.encode_double(-0.1)), -0.1)
    fails("number/string expected, got boolean", conv.encode_sint64, true)

    assert(pbio.dump(folder .. "/file", "a\0", buffer("b")))
    equal(pbio.read(folder .. "/file"), "a\0b")
    for _, f in ipairs{pbio.read, pbio.dump} do
      local result, message = f(folder .. "/no/file")
      assert(result == nil and message:find("no/file: No such file"))
    end
  )lua");
}

// A case is a format, the expected bytes and then the values, which therefore start at index 3.
// unpack also returns the position after the last byte read, so that is added to the values before
// they are compared. Formats with s have no fixed size and skip the size check.
TEST_F(PbTest, Struct) {
  // With "!4" the double is aligned to 4 and not to 8: the byte before it ends at 5, so it starts
  // at 8. Plain "!" aligns it to 8, and "!bd" takes 16 bytes. 2^64 - 2048 is the largest double
  // below 2^64. c0 packs a whole string and, when unpacking, takes its length from the value read
  // before it, so a negative length or NaN there must be refused as too short.
  Lua(R"lua(
    for _, case in ipairs{
      {">bBhH", "FF FF FF FE 01 02", -1, 255, -2, 258},
      {"<i I3 x l", "FE FF FF FF 01 02 03 00 00 00 00 00 00 00 00 80", -2, 0x030201, -2^63},
      {">T i9", "FF FF FF FF FF FF F8 00 FF FF FF FF FF FF FF FF FD", 2^64 - 2048, -3},
      {">f<d", "3E 00 00 00 00 00 00 00 00 00 C0 3F", 0.125, 0.125},
      {"!4 b h b d c2 i2", "01 00 02 00 03 00 00 00 00 00 00 00 00 00 00 00 61 62 04 00", 1, 2, 3, 0, "ab", 4},
      {"s c s", "61 00 62 00", "a", "b", ""},
    } do
      local bytes = struct.pack(case[1], unpack(case, 3))
      equal(pb.tohex(bytes), case[2])
      case[#case + 1] = #bytes + 1
      same({struct.unpack(case[1], bytes)}, {unpack(case, 3)})
      if not case[1]:find("s") then equal(struct.size(case[1]), #bytes) end
    end
    equal(struct.pack("Bc0c2", 3, "abc", "xyz"), "\3abcxy")
    same({struct.unpack("Bc0c", "..\3abcd", 3)}, {"abc", "d", 8})
    equal(struct.pack(">lB", 0x0102030405060708LL, 257), "\1\2\3\4\5\6\7\8\1")
    equal(struct.size("!bd"), 16)
    equal(require("struct"), struct)

    fails("data string too short", struct.unpack, "i", "abc")
    fails("data string too short", struct.unpack, "b", "a", 2^40)
    fails("data string too short", struct.unpack, "bc0", "\255abc")
    fails("data string too short", struct.unpack, "dc0", struct.pack("d", 0 / 0))
    fails("offset must be 1 or greater", struct.unpack, "b", "a", 0)
    fails("unfinished string in data", struct.unpack, "s", "abc")
    fails("format 'c0' needs a previous size", struct.unpack, "c0", "1", 1)
    fails("string too short", struct.pack, "c2000000000", "a")
    fails("integral size 33 is larger than limit of 32", struct.pack, "i33", 1)
    fails("integral size overflow", struct.size, "c99999999999")
    fails("alignment 3 is not a power of 2", struct.size, "!3")
    fails("invalid format option 'z'", struct.size, "z")
    fails("has no fixed size", struct.size, "s")
  )lua");
}

}  // namespace
}  // namespace Testing
