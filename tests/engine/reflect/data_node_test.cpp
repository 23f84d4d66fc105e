#include <fmt/format.h>

#include "engine/core/ordered_map.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/data_node.h"
#include "tests/support/engine_fixture.h"

namespace Testing {
namespace {

TEST(DataNodeTest, AMappingIsReadInTimeInStepWithItsKeys) {
  // Each key stands where it was first written, with the value that was written last.
  const DataNode repeated = DataNode::ParseYaml("b: 1\na: 2\nb: 3\n", "");
  EXPECT_EQ(repeated.items.size(), 2);
  EXPECT_EQ(repeated.ToJson(), R"({"b":"3","a":"2"})");
  const double growth = TenfoldGrowth(
      [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += fmt::format("key{}: {}\n", i, i);
        EXPECT_EQ(DataNode::ParseYaml(text, "keys").items.size(), count);
      },
      10'000);
  EXPECT_LT(growth, 30);
}

TEST(DataNodeTest, AMapIsSavedAndWrittenAsJsonInTimeInStepWithItsKeys) {
  // A mapping made without `Set` may repeat a key; JSON keeps its first place and its last value.
  DataNode repeated = DataNode::Mapping();
  for (const auto& [key, value] : {std::pair{"b", "1"}, {"a", "2"}, {"b", "3"}}) {
    repeated.items.push_back(DataNode::Text(value));
    repeated.items.back().key = key;
  }
  EXPECT_EQ(repeated.ToJson(), R"({"b":"3","a":"2"})");

  using Map = OrderedMap<std::string, std::string>;
  const auto mapOf = [](int count) {
    Map map;
    for (int i = 0; i < count; ++i) map[fmt::format("key{}", i)] = "value";
    return map;
  };
  const double saving = TenfoldGrowth(
      [&](int count) {
        const Map map = mapOf(count);
        EXPECT_EQ(Codec<Map>::Save(map).items.size(), count);
      },
      10'000);
  EXPECT_LT(saving, 30);
  const double writing = TenfoldGrowth(
      [&](int count) {
        const DataNode node = Codec<Map>::Save(mapOf(count));
        EXPECT_EQ(std::ranges::count(node.ToJson(), ':'), count);
      },
      10'000);
  EXPECT_LT(writing, 30);
}

TEST(DataNodeTest, AMergeKeyMergesItsMappingsAndIsNoKey) {
  const std::string anchors = "x: &x {a: 1, b: 2}\ny: &y {b: 3, c: 4}\n";
  const std::pair<std::string, std::string> cases[] = {
      {"m: {<<: *x, b: 5}", R"({"a":"1","b":"5"})"},
      {"m: {b: 5, <<: *x, d: 6}", R"({"b":"5","a":"1","d":"6"})"},
      {"m: {<<: [*x, *y]}", R"({"a":"1","b":"2","c":"4"})"},
      {"m: {<<: [*y, *x]}", R"({"b":"3","c":"4","a":"1"})"},
      {"m: {'<<': {e: 7}, <<: *y}", R"({"<<":{"e":"7"},"b":"3","c":"4"})"},
      {"m: {\"<<\": [e], !!str <<: f}", R"({"<<":"f"})"},
      {"k: &k <<\nm: {*k : *x, b: 5}", R"({"a":"1","b":"5"})"},
      {"z: &z {<<: *x, c: 8}\nm: {<<: *z}", R"({"a":"1","b":"2","c":"8"})"},
      {"m: {<<: []}", "{}"},
  };
  for (const auto& [text, merged] : cases) {
    const DataNode read = DataNode::ParseYaml(anchors + text, "doc.yaml");
    EXPECT_EQ(read.Find("m")->ToJson(), merged) << text;
  }
  const std::pair<std::string, std::string> errors[] = {
      {"m: {<<: 1}", "line 3: << merges a mapping or a list of mappings"},
      {"m: {<<: [*x, [1]]}", "line 3: << merges"},
      {"m:\n  a: 1\n  <<:\n", "line 5: << merges"},
  };
  for (const auto& [text, error] : errors) {
    EXPECT_THAT(ErrorFrom([&] { DataNode::ParseYaml(anchors + text, "doc.yaml"); }),
                HasSubstr("doc.yaml: " + error));
  }
}

// "big: &big xxx…" of 64 KiB, then a list of `count` aliases of it from line 3 on.
std::string AliasesOfBig(int count, std::string_view alias = "*big") {
  std::string text = "big: &big " + std::string(64 << 10, 'x') + "\nlist:\n";
  for (int i = 0; i < count; ++i) text += fmt::format("  - {}\n", alias);
  return text;
}

TEST(DataNodeTest, WhatAliasesCopyIsBoundedAcrossTheDocument) {
  // The anchor's node is kept once, and 127 copies of it make 8 MiB.
  const DataNode most = DataNode::ParseYaml(AliasesOfBig(127), "most");
  EXPECT_EQ(most.Find("list")->items.size(), 127);
  EXPECT_EQ(most.Find("list")->items.back().text.size(), 64 << 10);

  std::string doubling = "a0: &a0 " + std::string(1 << 10, 'x') + "\n";
  for (int i = 1; i < 20; ++i) {
    doubling += fmt::format("a{}: &a{} [*a{}, *a{}]\n", i, i, i - 1, i - 1);
  }
  std::string keys = "big: &big " + std::string(64 << 10, 'x') + "\nkeys:\n";
  for (int i = 0; i < 200; ++i) keys += fmt::format("  *big : {}\n", i);
  std::string deep = "a0: &a0 []\n";
  for (int i = 1; i < 300; ++i) deep += fmt::format("a{}: &a{} [*a{}]\n", i, i, i - 1);
  std::string wide = "a: &a [";
  for (int i = 0; i < 1000; ++i) wide += "[], ";
  wide += "]\nb: [";
  for (int i = 0; i < 1000; ++i) wide += "*a, ";
  wide += "]\n";
  const std::pair<std::string, std::string> cases[] = {
      {AliasesOfBig(20'000), "line 130: the anchors and aliases copy more than 8 MiB"},
      // A node that holds aliases is copied whole, and an anchor keeps a copy of what it marks.
      {doubling, "line 13: the anchors and aliases copy more than 8 MiB"},
      {keys, "line 130: the anchors and aliases copy"},
      // What an alias copies counts towards the depth and the nodes of the tree.
      {deep, "line 201: the document is nested or repeated too much"},
      {wide, "line 2: the document is nested or repeated too much"},
      {"a: &a [*a]", "line 1: the document is nested or repeated too much"},
  };
  for (const auto& [text, error] : cases) {
    EXPECT_THAT(ErrorFrom([&] { DataNode::ParseYaml(text, "doc.yaml"); }),
                HasSubstr("doc.yaml: " + error))
        << text.substr(0, 40);
  }
}

TEST(DataNodeTest, TheListOfAliasesPaysForTheRecordThatItNamesForEach) {
  // An explicit key may be as long as the document, and each anchor and alias under it, or of a
  // node under it, is listed with a copy of it: a thousand of them would make a gigabyte.
  const std::string record = "? " + std::string(1 << 20, 'k') + "\n";
  std::string anchors = record + ": [";
  std::string aliases = "[";
  for (int i = 0; i < 1000; ++i) {
    anchors += fmt::format("&a{} x, ", i);
    aliases += "*a, ";
  }
  anchors += "]\n";
  aliases += "]\n";
  const std::tuple<std::string, std::size_t, int> cases[] = {
      {anchors, 1, 2},
      {"a: &a x\n" + record + ": " + aliases, 2, 3},
      {record + ": &a x\nb: " + aliases, 2, 3},
  };
  const long peak = PeakKibibytes();
  for (const auto& [text, records, line] : cases) {
    // The reader keeps no record's name, and reads it all.
    EXPECT_EQ(DataNode::ParseYaml(text, "doc.yaml").items.size(), records);
    std::vector<DataNode::YamlAlias> aliases;
    EXPECT_THAT(ErrorFrom([&] { DataNode::ParseYaml(text, "doc.yaml", &aliases); }),
                HasSubstr(fmt::format("doc.yaml: line {}: the anchors and aliases copy", line)));
  }
  EXPECT_LT(PeakKibibytes() - peak, 256 << 10);
}

}  // namespace
}  // namespace Testing
