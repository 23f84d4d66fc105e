// The engine's code module.
#pragma once

namespace Engine {

class Module;

void DeclareEngine(Module& module);

// Its parts, each defined in the `*_api.cpp` file beside the classes that it describes.
void DeclareAnimation(Module& module);
void DeclareAssets(Module& module);
void DeclareAudio(Module& module);
void DeclareDevice(Module& module);
void DeclareEffects(Module& module);
void DeclareInjection(Module& module);
void DeclareIPAddress(Module& module);
void DeclareScene(Module& module);
void DeclareScript(Module& module);
void DeclareStandIns(Module& module);
void DeclareTweenEngine(Module& module);

void DeclareCanvas(Module& module);
void DeclareControls(Module& module);
void DeclareGraphics(Module& module);
void DeclareInput(Module& module);
void DeclareLayout(Module& module);
void DeclareLogPanel(Module& module);
void DeclareRender(Module& module);
void DeclareScrolling(Module& module);
void DeclareText(Module& module);
void DeclareUIEvents(Module& module);

}  // namespace Engine
