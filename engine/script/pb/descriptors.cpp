#include <climits>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/stubs/strutil.h>

#include "engine/core/error.h"
#include "engine/script/pb/schema.h"

namespace Engine::Pb {
namespace {

namespace proto = google::protobuf;

using FieldDescriptors = proto::RepeatedPtrField<proto::FieldDescriptorProto>;

// Nothing is checked that the wire format can do without: imports may be missing, and names and
// numbers may clash.
class DeclarationReader {
 public:
  explicit DeclarationReader(const NameMaker& makeName) : _makeName(makeName) {}

  void ReadFile(const proto::FileDescriptorProto& file) {
    _isProto3 = file.syntax() == "proto3";
    const std::string scope = file.package().empty() ? "" : "." + file.package();
    for (const auto& type : file.enum_type()) ReadEnum(type, scope);
    for (const auto& type : file.message_type()) ReadMessage(type, scope);
    ReadExtensions(file.extension());
  }

  std::vector<Declaration> declarations;

 private:
  Name TypeName(const std::string& name) const {
    if (name.empty()) Raise(ErrorKind::Format, "a type's name is missing");
    return _makeName(name.starts_with('.') ? name : "." + name);
  }

  void ReadEnum(const proto::EnumDescriptorProto& type, const std::string& scope) {
    Declaration declaration{_makeName(scope + "." + type.name()), Kind::Enum, _isProto3};
    for (const auto& value : type.value()) {
      declaration.fields.push_back({_makeName(value.name()), value.number()});
    }
    declarations.push_back(std::move(declaration));
  }

  void ReadMessage(const proto::DescriptorProto& type, const std::string& scope) {
    const std::string name = scope + "." + type.name();
    const Kind kind = type.options().map_entry() ? Kind::Map : Kind::Message;
    Declaration declaration{_makeName(name), kind, _isProto3};
    for (const auto& described : type.field()) {
      Field& field = declaration.fields.emplace_back(ReadField(described));
      const int oneof = described.has_oneof_index() ? described.oneof_index() : -1;
      if (oneof >= 0 && oneof < type.oneof_decl_size()) {
        field.oneofIndex = oneof;
        field.oneofName = _makeName(type.oneof_decl(oneof).name());
      }
    }
    declarations.push_back(std::move(declaration));

    for (const auto& nested : type.enum_type()) ReadEnum(nested, name);
    for (const auto& nested : type.nested_type()) ReadMessage(nested, name);
    ReadExtensions(type.extension());
  }

  void ReadExtensions(const FieldDescriptors& extensions) {
    for (const auto& described : extensions) {
      Declaration declaration{.name = TypeName(described.extendee()), .isExtension = true};
      declaration.fields.emplace_back(ReadField(described)).isExtension = true;
      declarations.push_back(std::move(declaration));
    }
  }

  Field ReadField(const proto::FieldDescriptorProto& described) const {
    Field field{_makeName(described.name()), described.number()};
    if (described.has_type()) field.type = static_cast<FieldType>(described.type());
    if (field.HoldsMessage() || field.type == FieldType::Enum) {
      field.targetName = TypeName(described.type_name());
    }

    const proto::FieldOptions& options = described.options();
    field.isRepeated = described.label() == proto::FieldDescriptorProto::LABEL_REPEATED;
    field.isPacked = field.isRepeated && IsPackable(field.type) &&
                     (options.has_packed() ? options.packed() : _isProto3);

    if (described.has_default_value()) {
      const std::string& text = described.default_value();
      const bool isEscaped = field.type == FieldType::Bytes && text.find('\\') != text.npos;
      field.defaultText = isEscaped ? proto::UnescapeCEscapeString(text) : text;
    }
    return field;
  }

  const NameMaker& _makeName;
  bool _isProto3 = false;
};

// The parser does not say where it failed, so this walks the bytes until one of them raises an
// error, and keeps `position` at the value that it is about to read.
void WalkToFault(Reader reader, const proto::Descriptor& type, std::size_t& position) {
  const Nesting nesting;
  while (!reader.AtEnd()) {
    const Tag tag = reader.ReadTag();
    position = reader.Position();
    const auto* field = type.FindFieldByNumber(static_cast<int>(tag.Number()));
    if (field && field->message_type() && tag.Type() == WireType::Bytes) {
      WalkToFault(reader.ReadDelimited(), *field->message_type(), position);
    } else {
      reader.Skip(tag);
    }
    position = reader.Position();
  }
}

}  // namespace

Descriptors ReadDescriptors(std::string_view bytes, const NameMaker& makeName) {
  const proto::LogSilencer silencer;
  std::size_t position = 0;
  try {
    proto::FileDescriptorSet set;
    if (bytes.size() <= INT_MAX &&
        set.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
      position = bytes.size();
      DeclarationReader reader(makeName);
      for (const auto& file : set.file()) reader.ReadFile(file);
      return {std::move(reader.declarations), position};
    }
    WalkToFault(Reader(bytes), *set.GetDescriptor(), position);
  } catch (const Error&) {
    // Scripts are told only how far the reading came.
  }
  return {std::nullopt, position};
}

}  // namespace Engine::Pb
