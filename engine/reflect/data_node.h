// A parsed document: a tree of scalars, sequences and mappings, read from YAML or written as JSON.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class DataNode {
 public:
  enum class Kind { Null, Text, Literal, Sequence, Mapping };

  // What the anchors and aliases of one document may copy at most, in the bytes of texts, keys and
  // tags, all copies together: an alias is a copy of its anchor's node, and that node is kept once
  // for its aliases.
  static constexpr std::size_t MaxYamlCopyBytes = 8 << 20;

  // The key whose value's keys a mapping takes as its own: `<<: *base` or `<<: [*a, *b]`. Written
  // plain, it is never a key of the tree; quoted, it is a text like any other.
  static constexpr std::string_view MergeKey = "<<";

  // An alias of the first document of a YAML stream, which the tree holds as a copy of the node
  // that its anchor marks.
  struct YamlAlias {
    std::string name;
    // From 1.
    int line = 0;
    // The top-level keys under which the alias and that node stand; empty for a top-level key
    // itself, or in a document that is no mapping. Inside a merge at the top level, the merge key.
    std::string key;
    std::string anchorKey;
  };
  // Reads the first document of a YAML stream; every scalar in it is a `Text`, and merge keys are
  // merged. A format error names `source` and the line, also that of the alias or anchor that
  // passes a bound. `aliases`, where it is given, receives the aliases in document order, and the
  // copies of the top-level keys in that list have a bound of `MaxYamlCopyBytes` too.
  static DataNode ParseYaml(std::string_view yaml, std::string_view source,
                            std::vector<YamlAlias>* aliases = nullptr);

  static DataNode Text(std::string text) { return DataNode(Kind::Text, std::move(text)); }
  // A number or a truth value, which JSON writes without quotes.
  static DataNode Literal(std::string text) { return DataNode(Kind::Literal, std::move(text)); }
  static DataNode Sequence() { return DataNode(Kind::Sequence, {}); }
  static DataNode Mapping() { return DataNode(Kind::Mapping, {}); }

  DataNode() = default;

  bool IsNull() const { return kind == Kind::Null; }
  bool IsScalar() const { return kind == Kind::Text || kind == Kind::Literal; }
  bool IsSequence() const { return kind == Kind::Sequence; }
  bool IsMapping() const { return kind == Kind::Mapping; }

  // The value under `name`; null when there is none or this is no mapping.
  const DataNode* Find(std::string_view name) const;
  DataNode* Find(std::string_view name);
  // Replaces the value in its place, or appends it.
  void Set(std::string name, DataNode value);
  void Remove(std::string_view name);

  // Compact JSON.
  std::string ToJson() const;

  // Raises a format error that names this node's line and key.
  [[noreturn]] void Reject(std::string_view reason) const;

  Kind kind = Kind::Null;
  std::string text;
  // The items of a sequence, or the values of a mapping in document order.
  std::vector<DataNode> items;
  // The key that this node stands under in its mapping.
  std::string key;
  // A local tag without its mark: "asset" for `!asset`.
  std::string tag;
  // From 1; 0 when the node was not read from a text.
  int line = 0;

 private:
  DataNode(Kind kind, std::string text) : kind(kind), text(std::move(text)) {}
};

// The places of a mapping's keys, for a mapping that takes many: each is found and set in constant
// time, as long as the mapping's items change only through this.
class MappingIndex {
 public:
  explicit MappingIndex(const DataNode& mapping);

  DataNode* Find(DataNode& mapping, std::string_view name) const;
  // Replaces the value in its place, or appends it.
  void Set(DataNode& mapping, std::string name, DataNode value);
  // Appends the item unless its key is present.
  void Add(DataNode& mapping, DataNode item);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };

  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _places;
};

}  // namespace Engine
