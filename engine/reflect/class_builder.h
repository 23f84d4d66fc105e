// Fills the description of one class, a line a member. Names must be string literals.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/reflect/codec.h"
#include "engine/reflect/type_info.h"
#include "engine/script/thunk.h"

namespace Engine {

// `T` is void for a namespace, which has only static members.
template <class T>
class ClassBuilder {
  using Kind = ScriptMember::Kind;

 public:
  explicit ClassBuilder(TypeInfo& type) : _type(type) {}

  // ---- For scripts. A class with any of these is a global of the scripts. ----

  // For a class that scripts only hold, compare or name as a type.
  ClassBuilder& ScriptVisible() {
    _type.isScriptVisible = true;
    return *this;
  }

  // `Class.New(...)`.
  template <class... Args>
  ClassBuilder& Constructor() {
    return Method<&Construct<Args...>>("New");
  }

  // A member function is called `object:Name(...)`; a static or free one `Class.Name(...)`, or
  // like a member when its first parameter is the object. Methods of one name are overloads.
  template <auto Function>
  ClassBuilder& Method(std::string_view name) {
    return Add<Function>(name, Kind::Method);
  }

  // The same from a lambda without captures: for an overload, or to supply default arguments.
  template <class Lambda>
  ClassBuilder& Method(std::string_view name, Lambda) {
    return Method<+Lambda{}>(name);
  }

  // `object.name`: a data member, or a getter with or without a setter.
  template <auto Get, auto Set = nullptr>
  ClassBuilder& Property(std::string_view name) {
    ReadOnly<Get>(name);
    if constexpr (!std::is_null_pointer_v<decltype(Set)>) {
      WriteOnly<Set>(name);
    } else if constexpr (std::is_member_object_pointer_v<decltype(Get)>) {
      WriteOnly<Get>(name);
    }
    return *this;
  }

  template <auto Get>
  ClassBuilder& ReadOnly(std::string_view name) {
    if constexpr (std::is_member_object_pointer_v<decltype(Get)>) {
      return Add<&ReadMember<T, Get>>(name, Kind::Getter);
    } else {
      return Add<Get>(name, Kind::Getter);
    }
  }

  template <auto Set>
  ClassBuilder& WriteOnly(std::string_view name) {
    if constexpr (std::is_member_object_pointer_v<decltype(Set)>) {
      return Add<&WriteMember<T, Set>>(name, Kind::Setter);
    } else {
      return Add<Set>(name, Kind::Setter);
    }
  }

  // `Class.name`: a static variable, which is only read, or a getter with or without a setter.
  template <auto Get, auto Set = nullptr>
  ClassBuilder& StaticProperty(std::string_view name) {
    if constexpr (std::is_function_v<std::remove_pointer_t<decltype(Get)>>) {
      Add<Get>(name, Kind::StaticGetter);
    } else {
      Add<&ReadVariable<Get>>(name, Kind::StaticGetter);
    }
    if constexpr (!std::is_null_pointer_v<decltype(Set)>) Add<Set>(name, Kind::StaticSetter);
    return *this;
  }

  // ---- For documents and copies. ----

  // A key of view templates, settings and assets: a data member, or a getter and a setter.
  template <auto Get, auto Set = Get>
  ClassBuilder& Field(std::string_view name) {
    using Access = FieldAccess<Get, Set>;
    _type.fields.push_back({name, &Access::Load, &Access::Save, &Access::Copy,
                            Access::IsMember ? &Access::Visit : nullptr,
                            Access::IsNumeric ? &Access::SetNumber : nullptr});
    return *this;
  }

  // Both a `Field` and a `Property`.
  template <auto Get, auto Set = Get>
  ClassBuilder& PublicField(std::string_view name) {
    return Field<Get, Set>(name).template Property<Get, Set>(name);
  }

  // A `Field` that scripts read and do not change.
  template <auto Get>
  ClassBuilder& ReadOnlyField(std::string_view name) {
    return Field<Get>(name).template ReadOnly<Get>(name);
  }

  // Applies to the field described last.
  ClassBuilder& LeftOutOfJson() {
    _type.fields.back().inJson = false;
    return *this;
  }

  // A handle to this class is written in place, as a mapping, and copied along with its holder.
  ClassBuilder& Embedded() {
    _type.isEmbedded = true;
    return *this;
  }

  // ---- For the injection container and the start-up. ----

  template <class... Interfaces>
  ClassBuilder& Implements() {
    static_assert((std::is_base_of_v<Interfaces, T> && ...));
    (_type.interfaces.push_back(&TypeOf<Interfaces>()), ...);
    return *this;
  }

  // `Member` is a `Ref` that the container fills.
  template <auto Member>
  ClassBuilder& Inject(std::string id = {}) {
    using Contract = typename MemberType<T, Member>::Target;
    _type.injectedFields.push_back(
        {&TypeOf<Contract>(), std::move(id), [](Object& receiver, const Ref<Object>& value) {
           static_cast<T&>(receiver).*Member = value.As<Contract>();
         }});
    return *this;
  }

  // The container makes the class through the constructor that takes a `Ref` to each contract.
  template <class... Contracts>
  ClassBuilder& InjectConstructor(std::array<std::string, sizeof...(Contracts)> ids = {}) {
    std::size_t index = 0;
    (_type.injectedArguments.push_back({&TypeOf<Contracts>(), ids[index++]}), ...);
    _type.createInjected = [](std::span<const Ref<Object>> arguments) -> Ref<Object> {
      return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return Make<T>(arguments[I].template As<Contracts>()...);
      }(std::index_sequence_for<Contracts...>());
    };
    return *this;
  }

  // Places a declaration on the class.
  template <class Declaration>
  ClassBuilder& With(Declaration declaration) {
    _type.declarations.Add(std::move(declaration));
    return *this;
  }

  // Lists a static function for native code, with the declarations placed on it.
  template <auto Pointer, class... Placed>
  ClassBuilder& Function(std::string_view name, Placed... declarations) {
    _type.functions.push_back({name, Pointer});
    (_type.functions.back().declarations.Add(std::move(declarations)), ...);
    return *this;
  }

 private:
  template <class Owner, auto Member>
  using MemberType = std::remove_cvref_t<decltype(std::declval<Owner&>().*Member)>;

  template <class Owner, auto Member>
  static const auto& ReadMember(Owner& owner) {
    return owner.*Member;
  }

  template <class Owner, auto Member>
  static void WriteMember(Owner& owner, MemberType<Owner, Member> value) {
    owner.*Member = std::move(value);
  }

  template <auto Variable>
  static const auto& ReadVariable() {
    return *Variable;
  }

  template <class... Args>
  static Ref<T> Construct(Args... args) {
    return Make<T>(std::forward<Args>(args)...);
  }

  template <auto Get, auto Set>
  struct FieldAccess {
    static constexpr bool IsMember = std::is_member_object_pointer_v<decltype(Get)>;
    using Value = std::remove_cvref_t<std::invoke_result_t<decltype(Get), T&>>;
    static constexpr bool IsNumeric = requires(Value value) { SetPart(value, 0, 0); };

    static T& Owner(const void* owner) {
      using Stored = std::conditional_t<std::is_base_of_v<Object, T>, Object, T>;
      return static_cast<T&>(*static_cast<Stored*>(const_cast<void*>(owner)));
    }
    static void Assign(void* owner, Value value) {
      if constexpr (std::is_member_object_pointer_v<decltype(Set)>) {
        Owner(owner).*Set = std::move(value);
      } else {
        std::invoke(Set, Owner(owner), std::move(value));
      }
    }

    static void Load(void* owner, const DataNode& node, const DataContext& context) {
      Value value = std::invoke(Get, Owner(owner));
      Codec<Value>::Load(node, value, context);
      Assign(owner, std::move(value));
    }
    static DataNode Save(const void* owner) {
      return Codec<Value>::Save(std::invoke(Get, Owner(owner)));
    }
    static void Copy(const void* from, void* to, const HandleVisitor& remap) {
      Value value = std::invoke(Get, Owner(from));
      VisitHandles(value, remap);
      Assign(to, std::move(value));
    }
    static void SetNumber([[maybe_unused]] void* owner, [[maybe_unused]] int part,
                          [[maybe_unused]] float number) {
      if constexpr (IsNumeric) {
        Value value = std::invoke(Get, Owner(owner));
        SetPart(value, part, number);
        Assign(owner, value);
      }
    }
    static void Visit([[maybe_unused]] void* owner, [[maybe_unused]] const HandleVisitor& visit) {
      if constexpr (IsMember) VisitHandles(Owner(owner).*Get, visit);
    }
  };

  template <auto Function>
  ClassBuilder& Add(std::string_view name, Kind kind) {
    using Call = Thunk<Function, T>;
    _type.scriptMembers.push_back({name, kind, &Call::Run, &Call::Matches, Call::ParameterCount});
    return ScriptVisible();
  }

  TypeInfo& _type;
};

template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(TypeInfo& type) : _type(type) {}

  template <class... Placed>
  EnumBuilder& Value(std::string_view name, E value, Placed... declarations) {
    _type.enumMembers.push_back({name, static_cast<std::int64_t>(value)});
    (_type.enumMembers.back().declarations.Add(std::move(declarations)), ...);
    return *this;
  }

  // Lets scripts and documents pass numbers that name no member.
  EnumBuilder& Open() {
    _type.isOpen = true;
    return *this;
  }

  // Keeps the table of names from the scripts, which can still pass the numbers.
  EnumBuilder& Hidden() {
    _type.isScriptVisible = false;
    return *this;
  }

 private:
  TypeInfo& _type;
};

}  // namespace Engine
