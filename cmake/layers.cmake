# add_layer(<target> <folder> [USES <targets>...] [WRAPS <targets>...] [WITHOUT <path in folder>])
#
# One static library from every .cpp file below <folder>. USES names what its headers expose and
# WRAPS what stays inside its .cpp files. Each .lua or .view file below the folder can be included
# as a string literal, under its own path followed by ".inc".
function(add_layer target folder)
  cmake_parse_arguments(ARG "" "WITHOUT" "USES;WRAPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(ARG_WITHOUT)
    list(FILTER sources EXCLUDE REGEX "/${folder}/${ARG_WITHOUT}")
  endif()

  add_library(${target} STATIC ${sources})
  target_include_directories(${target}
    PUBLIC "${PROJECT_SOURCE_DIR}" PRIVATE "${PROJECT_BINARY_DIR}/embedded")
  target_link_libraries(${target} PUBLIC ${ARG_USES} PRIVATE ${ARG_WRAPS})

  file(GLOB_RECURSE texts CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
    "${folder}/*.lua" "${folder}/*.view")
  foreach(path IN LISTS texts)
    file(READ "${PROJECT_SOURCE_DIR}/${path}" text)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/embedded/${path}.inc"
      CONTENT "R\"embedded(@text@)embedded\"\n" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${path}")
  endforeach()
endfunction()
