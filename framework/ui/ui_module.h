// The code module of the presentation toolkit.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

inline constexpr std::string_view UIModuleName = "com.veltrano.framework.ui";

void DeclareUI(Module& module);

// Its parts, each defined in the `*_api.cpp` file beside the classes that it describes.
void DeclareAnimationBindings(Module& module);
void DeclareAudioPlayer(Module& module);
void DeclareKeyboard(Module& module);
void DeclareLocalization(Module& module);
void DeclareObjectHolders(Module& module);
void DeclarePointerLinks(Module& module);
void DeclareRichText(Module& module);
void DeclareScreenAdaptivers(Module& module);
void DeclareScriptLinks(Module& module);
void DeclareScrollers(Module& module);
void DeclareSmallGraphics(Module& module);
void DeclareTextEffects(Module& module);
void DeclareTweeners(Module& module);
void DeclareTweens(Module& module);
void DeclareUIUtility(Module& module);
void DeclareViewSlots(Module& module);
void DeclareWidgets(Module& module);

}  // namespace DODuzuvozav
