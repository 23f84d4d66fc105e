#include "engine/reflect/data_node.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

// What a node holds: the bytes of its texts, keys and tags, its nodes, and the levels below it.
struct Size {
  std::size_t bytes = 0;
  std::size_t nodes = 0;
  int height = 0;
};

Size SizeOf(const DataNode& node) {
  Size size{node.text.size() + node.key.size() + node.tag.size(), 1, 0};
  for (const DataNode& item : node.items) {
    const Size below = SizeOf(item);
    size.bytes += below.bytes;
    size.nodes += below.nodes;
    size.height = std::max(size.height, below.height + 1);
  }
  return size;
}

[[noreturn]] void Refuse(const YAML::Mark& mark, const std::string& reason) {
  throw YAML::Exception(mark, reason);
}

// Builds the tree from the parser's events. An alias stands for a copy of the node that its anchor
// marks, so a short text could stand for a huge or endless tree: the copies are bounded as they are
// made, by their nodes, their depth and their bytes, across the whole document.
class YamlReader final : public YAML::EventHandler {
 public:
  YamlReader(std::size_t textSize, std::vector<DataNode::YamlAlias>* aliases)
      : _nodesLeft(textSize + SpareNodes), _aliases(aliases) {}

  DataNode TakeDocument() { return std::move(_document); }

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnAnchor(const YAML::Mark&, const std::string& name) override { _anchorName = name; }

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Open(mark, anchor, "", DataNode());
    Close();
  }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    Open(mark, anchor, tag, DataNode::Text(value));
    // A quoted one is a text like any other.
    _open.back().isMergeKey = tag == "?" && value == DataNode::MergeKey;
    Close();
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    const auto named = _anchors.find(anchor);
    // Its node is not whole yet: the alias stands inside it.
    if (named == _anchors.end()) Refuse(mark, TooMuch);
    const Anchor& marked = named->second;
    if (_aliases) {
      _aliases->push_back(
          {marked.name, mark.line + 1, RecordOfNext(mark), Paid(mark, marked.record)});
    }
    Copy(mark, marked.size);
    Add(DataNode(marked.node), marked.isMergeKey);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    Open(mark, anchor, tag, DataNode::Sequence());
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    Open(mark, anchor, tag, DataNode::Mapping());
  }
  void OnMapEnd() override { Close(); }

 private:
  static constexpr int MaxDepth = 200;
  static constexpr std::size_t SpareNodes = 100'000;
  static constexpr char TooMuch[] = "the document is nested or repeated too much";

  struct Anchor {
    std::string name;
    std::string record;
    DataNode node;
    Size size;
    bool isMergeKey;
  };

  // A node whose end has not been read yet, and for a mapping the key that waits for its value.
  struct Frame {
    DataNode node;
    YAML::Mark mark;
    YAML::anchor_t anchor = YAML::NullAnchor;
    std::string anchorName;
    std::string record;
    bool isMergeKey = false;
    std::optional<DataNode> key;
    bool keyMerges = false;
    MappingIndex keys{node};
  };

  void Open(const YAML::Mark& mark, YAML::anchor_t anchor, const std::string& tag, DataNode node) {
    if (_open.size() > MaxDepth || _nodesLeft-- == 0) Refuse(mark, TooMuch);
    if (tag.starts_with('!')) node.tag = tag.substr(1);
    node.line = mark.line + 1;
    const bool isAnchored = anchor != YAML::NullAnchor;
    _open.push_back({.node = std::move(node),
                     .mark = mark,
                     .anchor = anchor,
                     .anchorName = isAnchored ? std::exchange(_anchorName, "") : "",
                     .record = isAnchored ? RecordOfNext(mark) : ""});
  }

  void Close() {
    Frame frame = std::move(_open.back());
    _open.pop_back();
    if (frame.anchor != YAML::NullAnchor) {
      const Size size = SizeOf(frame.node);
      Copy(frame.mark, size);
      _anchors[frame.anchor] = {std::move(frame.anchorName), std::move(frame.record), frame.node,
                                size, frame.isMergeKey};
    }
    Add(std::move(frame.node), frame.isMergeKey);
  }

  // Takes a whole node into the one that holds it.
  void Add(DataNode node, bool isMergeKey = false) {
    if (_open.empty()) {
      _document = std::move(node);
      return;
    }
    Frame& frame = _open.back();
    if (frame.node.IsSequence()) {
      frame.node.items.push_back(std::move(node));
    } else if (!frame.key) {
      frame.key = std::move(node);
      frame.keyMerges = isMergeKey;
    } else {
      DataNode key = *std::exchange(frame.key, std::nullopt);
      // An empty value is marked at the next token, which may be lines further on.
      if (node.IsNull()) node.line = key.line;
      if (std::exchange(frame.keyMerges, false)) {
        Merge(frame, key, std::move(node));
      } else {
        frame.keys.Set(frame.node, std::move(key.text), std::move(node));
      }
    }
  }

  // The keys of a mapping, or of a list of mappings with the earlier first, join this one where the
  // merge key stands, save those that it has already. A key written after it replaces a merged one
  // in its place. What is merged was paid for where it was copied.
  static void Merge(Frame& frame, const DataNode& key, DataNode value) {
    const bool isList =
        value.IsSequence() && std::ranges::all_of(value.items, &DataNode::IsMapping);
    if (!value.IsMapping() && !isList) {
      YAML::Mark mark;
      mark.line = key.line - 1;
      Refuse(mark, fmt::format("{} merges a mapping or a list of mappings", DataNode::MergeKey));
    }
    std::vector<DataNode> mappings;
    if (isList) {
      mappings = std::move(value.items);
    } else {
      mappings.push_back(std::move(value));
    }
    for (DataNode& mapping : mappings) {
      for (DataNode& item : mapping.items) frame.keys.Add(frame.node, std::move(item));
    }
  }

  // Pays for a copy of a node of `size` where `mark` stands, or refuses it.
  void Copy(const YAML::Mark& mark, const Size& size) {
    if (_open.size() + size.height > MaxDepth || size.nodes > _nodesLeft) Refuse(mark, TooMuch);
    Take(mark, size.bytes, _bytesLeft);
    _nodesLeft -= size.nodes;
  }

  // Takes `bytes` from what is left, or refuses them.
  static void Take(const YAML::Mark& mark, std::size_t bytes, std::size_t& left) {
    if (bytes > left) {
      Refuse(mark, fmt::format("the anchors and aliases copy more than {} MiB",
                               DataNode::MaxYamlCopyBytes >> 20));
    }
    left -= bytes;
  }

  // The top-level key under which the next node stands, kept for each anchor and alias only when
  // they are listed: empty for a top-level key itself, or in a document that is no mapping.
  std::string RecordOfNext(const YAML::Mark& mark) {
    if (!_aliases || _open.empty() || !_open.front().node.IsMapping() || !_open.front().key) {
      return "";
    }
    return Paid(mark, _open.front().key->text);
  }

  // A copy of `text`, which an explicit key may make as long as the document. The list has a
  // bound of its own, so that the tree is read alike with it and without it.
  std::string Paid(const YAML::Mark& mark, const std::string& text) {
    Take(mark, text.size(), _listedBytesLeft);
    return text;
  }

  std::size_t _nodesLeft;
  std::size_t _bytesLeft = DataNode::MaxYamlCopyBytes;
  std::size_t _listedBytesLeft = DataNode::MaxYamlCopyBytes;
  std::vector<DataNode::YamlAlias>* _aliases;
  std::string _anchorName;
  std::unordered_map<YAML::anchor_t, Anchor> _anchors;
  std::vector<Frame> _open;
  DataNode _document;
};

using Json = nlohmann::ordered_json;

Json ToJsonValue(const DataNode& node) {
  if (node.kind == DataNode::Kind::Text) return node.text;
  if (node.kind == DataNode::Kind::Literal) {
    // JSON has no form for an infinity or a NaN.
    return Json::accept(node.text) ? Json::parse(node.text) : Json();
  }
  if (node.IsNull()) return nullptr;
  if (node.IsSequence()) {
    Json json = Json::array();
    for (const DataNode& item : node.items) json.push_back(ToJsonValue(item));
    return json;
  }
  // An object looks its keys up one by one, so their places are kept aside: a key written twice
  // keeps its first place and takes its last value.
  Json json = Json::object();
  auto& entries = static_cast<Json::object_t::Container&>(json.get_ref<Json::object_t&>());
  std::unordered_map<std::string_view, std::size_t> places;
  for (const DataNode& item : node.items) {
    const auto [place, isNew] = places.try_emplace(item.key, entries.size());
    if (isNew) {
      entries.emplace_back(item.key, ToJsonValue(item));
    } else {
      entries[place->second].second = ToJsonValue(item);
    }
  }
  return json;
}

}  // namespace

DataNode DataNode::ParseYaml(std::string_view yaml, std::string_view source,
                             std::vector<YamlAlias>* aliases) {
  try {
    std::istringstream stream{std::string(yaml)};
    YAML::Parser parser(stream);
    YamlReader reader(yaml.size(), aliases);
    parser.HandleNextDocument(reader);
    return reader.TakeDocument();
  } catch (const YAML::Exception& error) {
    Raise(ErrorKind::Format, "{}: line {}: {}", source, error.mark.line + 1, error.msg);
  }
}

const DataNode* DataNode::Find(std::string_view name) const {
  if (!IsMapping()) return nullptr;
  const auto found = std::ranges::find(items, name, &DataNode::key);
  return found == items.end() ? nullptr : &*found;
}

DataNode* DataNode::Find(std::string_view name) {
  return const_cast<DataNode*>(std::as_const(*this).Find(name));
}

void DataNode::Set(std::string name, DataNode value) {
  DataNode* present = Find(name);
  value.key = std::move(name);
  (present ? *present : items.emplace_back()) = std::move(value);
}

void DataNode::Remove(std::string_view name) {
  if (IsMapping()) std::erase_if(items, [name](const DataNode& item) { return item.key == name; });
}

MappingIndex::MappingIndex(const DataNode& mapping) {
  if (!mapping.IsMapping()) return;
  for (std::size_t place = 0; place < mapping.items.size(); ++place) {
    _places.try_emplace(mapping.items[place].key, place);
  }
}

DataNode* MappingIndex::Find(DataNode& mapping, std::string_view name) const {
  const auto found = _places.find(name);
  return found == _places.end() ? nullptr : &mapping.items[found->second];
}

void MappingIndex::Set(DataNode& mapping, std::string name, DataNode value) {
  const auto [found, isNew] = _places.try_emplace(name, mapping.items.size());
  value.key = std::move(name);
  (isNew ? mapping.items.emplace_back() : mapping.items[found->second]) = std::move(value);
}

void MappingIndex::Add(DataNode& mapping, DataNode item) {
  if (_places.try_emplace(item.key, mapping.items.size()).second) {
    mapping.items.push_back(std::move(item));
  }
}

std::string DataNode::ToJson() const {
  return ToJsonValue(*this).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void DataNode::Reject(std::string_view reason) const {
  Raise(ErrorKind::Format, "{}{}{}", line > 0 ? fmt::format("line {}: ", line) : "",
        key.empty() ? "" : key + ": ", reason);
}

}  // namespace Engine
