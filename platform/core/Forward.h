// The platform's classes by name, for headers that only point or refer to them: the core's
// and those of the services the platform hands out.
#pragma once

namespace plat {

class Backend;
class Catalogue;
class DC;
class HelpService;
class HelpViewer;
class Platform;
class SoundService;
class Surface;
class Window;
class WindowManager;

namespace text {
class GlyphCache;
}

}  // namespace plat
