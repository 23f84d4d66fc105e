/*
 * Fills the engine's module in one fixed sequence, the root class `Object` first and then each
 * part through its own function.
 */
#include "engine/engine_module.h"

#include "engine/reflect/module.h"

namespace Engine {

// A class is described before those that derive from it.
void DeclareEngine(Module& module) {
  module.Class<Object>("Object");
  DeclareInjection(module);
  DeclareDevice(module);
  DeclareStandIns(module);
  DeclareIPAddress(module);
  DeclareAssets(module);
  DeclareScene(module);
  DeclareScript(module);
  DeclareRender(module);
  // `MouseWheel` in this part names `Behaviour` as its base, so the call has to stay behind the
  // one that describes `Behaviour`.
  DeclareInput(module);
  DeclareCanvas(module);
  DeclareLayout(module);
  DeclareGraphics(module);
  DeclareText(module);
  DeclareUIEvents(module);
  DeclareControls(module);
  DeclareScrolling(module);
  DeclareLogPanel(module);
  DeclareAudio(module);
  DeclareAnimation(module);
  DeclareEffects(module);
  DeclareTweenEngine(module);
}

}  // namespace Engine
