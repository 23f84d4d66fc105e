# The compiler, its flags and the build cache.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
  message(FATAL_ERROR
    "Build with clang 16 or later (cmake --preset release). g++ 12 destroys temporaries "
    "inside co_await expressions twice, which turns correct code into a double free.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers -fno-plt)
add_link_options(-fuse-ld=lld-16 -Wl,--as-needed)

if(KQ_SANITIZERS)
  add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer
    -fsanitize=${KQ_SANITIZERS} -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${KQ_SANITIZERS})
endif()
# The fuzz targets are built with AddressSanitizer, and steer by the coverage of all the code.
if(KQ_SANITIZERS MATCHES address)
  add_compile_options(-fsanitize-coverage=inline-8bit-counters,pc-table)
endif()

# Paths are made relative so that several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${CCACHE}")
endif()
