# What the engine links against in the browser build. Debian packages no WebAssembly libraries:
# Bullet is compiled here from its source tree (scripts/web unpacks Debian's source package into the
# build tree), and the header-only libraries are taken from the host's /usr/include one folder at a
# time, so that the host's C library headers never shadow Emscripten's.
set(PACKLINE_BULLET_SOURCE "" CACHE PATH "Bullet's source tree (the folder holding src/btBulletDynamicsAll.cpp)")
if(NOT EXISTS "${PACKLINE_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "PACKLINE_BULLET_SOURCE must name Bullet's source tree (scripts/web sets it up)")
endif()
# Bullet's own unity files: one translation unit per library.
add_library(packline_bullet STATIC
  ${PACKLINE_BULLET_SOURCE}/src/btLinearMathAll.cpp
  ${PACKLINE_BULLET_SOURCE}/src/btBulletCollisionAll.cpp
  ${PACKLINE_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp)
target_include_directories(packline_bullet SYSTEM PUBLIC ${PACKLINE_BULLET_SOURCE}/src)
target_compile_options(packline_bullet PRIVATE -w)

set(HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${HOST_HEADERS})
foreach(folder nlohmann glm tweeny)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing (scripts/setup installs it)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(packline_engine_deps INTERFACE)
target_include_directories(packline_engine_deps SYSTEM INTERFACE
  ${CMAKE_CURRENT_LIST_DIR}/include ${HOST_HEADERS})
target_link_libraries(packline_engine_deps INTERFACE packline_bullet)

# The coroutine names come from std::experimental there (include/coroutine); clang 14 warns of that.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Exceptions are caught (the JSON loaders rely on it); Emscripten turns catching off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
