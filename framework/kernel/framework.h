// The framework's namespace. It stands directly on the engine, whose names it uses unqualified.
#pragma once

namespace Engine {
class Module;
}

namespace DODuzuvozav {
using namespace Engine;
}
