#include "engine/reflect/data_node.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

// Aliases let a short text stand for a huge or endless tree, so the tree is bounded as it is built.
class YamlReader {
 public:
  explicit YamlReader(std::size_t textSize) : _nodesLeft(textSize + SpareNodes) {}

  DataNode Read(const YAML::Node& yaml, int depth) {
    if (depth > MaxDepth || _nodesLeft-- == 0) {
      throw YAML::Exception(yaml.Mark(), "the document is nested or repeated too much");
    }
    DataNode node;
    if (yaml.IsScalar()) {
      node = DataNode::Text(yaml.Scalar());
    } else if (yaml.IsSequence()) {
      node = DataNode::Sequence();
      for (const YAML::Node& item : yaml) node.items.push_back(Read(item, depth + 1));
    } else if (yaml.IsMap()) {
      node = DataNode::Mapping();
      MappingIndex keys(node);
      for (const auto& entry : yaml) {
        DataNode value = Read(entry.second, depth + 1);
        // An empty value is marked at the next token, which may be lines further on.
        if (value.IsNull()) value.line = entry.first.Mark().line + 1;
        keys.Set(node, entry.first.Scalar(), std::move(value));
      }
    }
    if (yaml.Tag().starts_with('!')) node.tag = yaml.Tag().substr(1);
    node.line = yaml.Mark().line + 1;
    return node;
  }

 private:
  static constexpr int MaxDepth = 200;
  static constexpr std::size_t SpareNodes = 100'000;

  std::size_t _nodesLeft;
};

// Follows the events of a document for the top-level key under which each node stands. An anchor
// named again marks a new node, and an alias names the latest.
class AliasFinder final : public YAML::EventHandler {
 public:
  std::vector<DataNode::YamlAlias> aliases;

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnAnchor(const YAML::Mark&, const std::string& name) override { _name = name; }

  void OnNull(const YAML::Mark&, YAML::anchor_t anchor) override {
    Begin(anchor, "");
    End("");
  }
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t anchor,
                const std::string& value) override {
    Begin(anchor, value);
    End(value);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Begin(YAML::NullAnchor, "");
    const Anchor& named = _anchors.at(anchor);
    aliases.push_back({named.name, mark.line + 1, _key, named.key});
    End(named.text);
  }
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    Begin(anchor, "");
    ++_depth;
  }
  void OnSequenceEnd() override {
    --_depth;
    End("");
  }
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    Begin(anchor, "");
    _isMapping = _isMapping || _depth == 0;
    ++_depth;
  }
  void OnMapEnd() override {
    --_depth;
    End("");
  }

 private:
  struct Anchor {
    std::string name;
    std::string key;
    // A scalar's, which a key that aliases it reads.
    std::string text;
  };

  // A node at the top level of the mapping stands under the key that was read last, unless it is
  // itself a key. Those below it stand where it does.
  void Begin(YAML::anchor_t anchor, const std::string& text) {
    if (_depth == 1 && _isMapping) _key = _isKey ? "" : _lastKey;
    if (anchor != YAML::NullAnchor) _anchors[anchor] = {std::exchange(_name, ""), _key, text};
  }
  void End(const std::string& text) {
    if (_depth != 1 || !_isMapping) return;
    if (_isKey) _lastKey = text;
    _isKey = !_isKey;
  }

  std::map<YAML::anchor_t, Anchor> _anchors;
  std::string _name;
  int _depth = 0;
  bool _isMapping = false;
  bool _isKey = true;
  std::string _lastKey;
  std::string _key;
};

using Json = nlohmann::ordered_json;

Json ToJsonValue(const DataNode& node) {
  if (node.kind == DataNode::Kind::Text) return node.text;
  if (node.kind == DataNode::Kind::Literal) {
    // JSON has no form for an infinity or a NaN.
    return Json::accept(node.text) ? Json::parse(node.text) : Json();
  }
  if (node.IsNull()) return nullptr;
  Json json = node.IsMapping() ? Json::object() : Json::array();
  for (const DataNode& item : node.items) {
    (node.IsMapping() ? json[item.key] : json.emplace_back()) = ToJsonValue(item);
  }
  return json;
}

}  // namespace

DataNode DataNode::ParseYaml(std::string_view yaml, std::string_view source) {
  try {
    return YamlReader(yaml.size()).Read(YAML::Load(std::string(yaml)), 0);
  } catch (const YAML::Exception& error) {
    Raise(ErrorKind::Format, "{}: line {}: {}", source, error.mark.line + 1, error.msg);
  }
}

std::vector<DataNode::YamlAlias> DataNode::FindYamlAliases(std::string_view yaml,
                                                           std::string_view source) {
  try {
    std::istringstream stream{std::string(yaml)};
    YAML::Parser parser(stream);
    AliasFinder finder;
    parser.HandleNextDocument(finder);
    return std::move(finder.aliases);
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

std::string DataNode::ToJson() const {
  return ToJsonValue(*this).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void DataNode::Reject(std::string_view reason) const {
  Raise(ErrorKind::Format, "{}{}{}", line > 0 ? fmt::format("line {}: ", line) : "",
        key.empty() ? "" : key + ": ", reason);
}

}  // namespace Engine
