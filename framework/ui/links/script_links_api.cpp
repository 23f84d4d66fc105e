/*
 * Registers the script behaviour and the action wrappers with a reflection module. Most entries
 * are small lambdas that accept optional arguments, fill in a default and pass the call on to the
 * C++ method. Those that need no default are bound directly.
 */
#include "engine/reflect/module.h"
#include "framework/ui/links/lua_behaviour.h"
#include "framework/ui/links/lua_delagate_creator.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

void DeclareScriptLinks(Module& module) {
  using T = LuaBehaviour;
  using Target = Ref<SceneObject>;
  using Words = std::optional<std::string_view>;
  module.Class<T, Behaviour>("LuaBehaviour")
      .PublicField<&T::stringData>("stringData")
      .Method<&T::RegOnActiveChanged>("RegOnActiveChanged")
      .Method("AddControlEventListener",
              [](T& self, Words type, Target object, LuaFunctionRef function) {
                // An omitted type is passed on as an empty string, and the same happens on
                // removal, so both calls look under the same key.
                self.AddControlEventListener(type.value_or(""), object, function);
              })
      .Method("RemoveControlEventListener",
              [](T& self, Words type, Target object) {
                self.RemoveControlEventListener(type.value_or(""), object);
              })
      .Method("SetText",
              [](T& self, Target object, Words text) { self.SetText(object, text.value_or("")); })
      .Method("SetInputText", [](T& self, Target object,
                                 Words text) { self.SetInputText(object, text.value_or("")); })
      .Method("SetSprite",
              [](T& self, Target object, Ref<Sprite> sprite, std::optional<bool> nativeSize) {
                // An omitted flag means that the native size is not asked for.
                self.SetSprite(object, sprite, nativeSize.value_or(false));
              })
      .Method("SetSprite",
              [](T& self, Target object, Ref<Texture> texture, std::optional<bool> nativeSize) {
                // Shares its name with the entry above; the two differ only in the asset they
                // take, a sprite or a texture.
                self.SetSprite(object, texture, nativeSize.value_or(false));
              })
      .Method<&T::SetAlpha>("SetAlpha")
      .Method<&T::GetAlpha>("GetAlpha")
      .Method<&T::SetColor>("SetColor")
      .Method("CreateStringList", [](T&, std::vector<std::string> array) { return array; });

  using namespace LuaDelagateCreator;
  // Each name fixes the argument type of the resulting action, which a bare script function does
  // not tell: `Float` gives a `std::function<void(float)>`, and `Void` one without arguments.
  module.Namespace("LuaDelagateCreator")
      .Method<&Void>("Void")
      .Method<&Wrap<bool>>("Bool")
      .Method<&Wrap<float>>("Float")
      .Method<&Wrap<double>>("Double")
      .Method<&Wrap<Vector2>>("Vector2")
      .Method<&Wrap<Vector3>>("Vector3")
      .Method<&Wrap<std::string>>("String")
      .Method<&Wrap<Ref<Object>>>("Object");
}

}  // namespace DODuzuvozav
