// The engine's code module.
#pragma once

namespace Engine {

class Module;

void DeclareEngine(Module& module);

// Its parts, each defined in the `*_api.cpp` file beside the classes that it describes.
void DeclareAssets(Module& module);
void DeclareDevice(Module& module);
void DeclareInjection(Module& module);
void DeclareIPAddress(Module& module);
void DeclareScene(Module& module);
void DeclareScript(Module& module);

}  // namespace Engine
