# The Debian libraries; packages.txt names their packages.

find_package(Boost 1.81 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(Freetype REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(PNG REQUIRED)
find_package(Protobuf REQUIRED)
find_package(Threads REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(luajit REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(lz4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(re2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
pkg_check_modules(sqlcipher REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(utf8proc REQUIRED IMPORTED_TARGET libutf8proc)
pkg_check_modules(vorbisfile REQUIRED IMPORTED_TARGET vorbisfile)

# The pkg-config files of the Lua modules ask for another Lua, so they are linked by name.
add_library(lua INTERFACE)
target_link_libraries(lua INTERFACE
  PkgConfig::luajit lua5.1-lpeg lua5.1-socket lua5.1-mime lua5.1-cjson)

find_file(KQ_DEFAULT_FONT DejaVuSans.ttf
  PATHS /usr/share/fonts /usr/local/share/fonts PATH_SUFFIXES truetype/dejavu dejavu REQUIRED)
set_source_files_properties(engine/ui/text/typeface.cpp PROPERTIES
  COMPILE_DEFINITIONS KQ_DEFAULT_FONT="${KQ_DEFAULT_FONT}")
