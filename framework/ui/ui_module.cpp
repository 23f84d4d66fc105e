#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

void DeclareUI(Module& module) {
  DeclareUIUtility(module);
  DeclareScreenAdaptivers(module);
  DeclareViewSlots(module);
  DeclareObjectHolders(module);
  DeclareTextEffects(module);
  DeclareSmallGraphics(module);
  DeclareScriptLinks(module);
  DeclarePointerLinks(module);
  DeclareLocalization(module);
  DeclareKeyboard(module);
  DeclareScrollers(module);
  DeclareRichText(module);
  DeclareTweens(module);
  DeclareTweeners(module);
  DeclareAnimationBindings(module);
  DeclareWidgets(module);
  DeclareAudioPlayer(module);
}

}  // namespace DODuzuvozav
