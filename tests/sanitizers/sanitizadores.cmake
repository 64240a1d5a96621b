# The sanitized build, included by the top-level CMakeLists.txt before any target: every program and
# library with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, stopping at the first
# finding so that a finding fails its test.

if(ASISTELO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ASISTELO_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++-14")
endif()

# -O1 keeps the sanitized tests fast enough; the frame pointers give the leak reports whole stacks.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
add_link_options(-fsanitize=address,undefined)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Clang 14 cannot emit its function-type check (which only looks at calls through function
  # pointers) inside coroutines: "Cannot represent a difference across sections". That one check is off.
  add_compile_options(-fno-sanitize=function)
endif()

find_program(ASISTELO_SIMBOLIZADOR NAMES llvm-symbolizer-14 llvm-symbolizer REQUIRED)
add_library(asistelo_opciones_san OBJECT ${CMAKE_CURRENT_LIST_DIR}/opciones.cpp)
target_compile_definitions(asistelo_opciones_san PRIVATE
  ASISTELO_SIMBOLIZADOR="${ASISTELO_SIMBOLIZADOR}"
  ASISTELO_SUPRESIONES_LSAN="${CMAKE_CURRENT_LIST_DIR}/lsan.supp"
  ASISTELO_SUPRESIONES_UBSAN="${CMAKE_CURRENT_LIST_DIR}/ubsan.supp")
# Every target defined after this point links the default options in.
link_libraries(asistelo_opciones_san)

# Leak detection is on for every program except those that run Qt Quick (labels ui and e2e): at exit
# Qt Quick still holds scene-graph textures and decoded images of its pixmap cache, made on its
# render and image-reader threads. Debian's Qt is built without frame pointers, so the sanitizer's
# stacks stop at the first Qt frame: a suppression narrow enough to spare our own leaks cannot be
# written. Our classes' leaks are still caught by the unit tests, which run them without Qt Quick.
set(ASISTELO_ENTORNO_SAN_ui "ASAN_OPTIONS=detect_leaks=0")
set(ASISTELO_ENTORNO_SAN_e2e "ASAN_OPTIONS=detect_leaks=0")

# Sanitized programs run two to three times slower (the sign-in state test takes a minute alone on
# two cores): the tests get more time here rather than being skipped.
set(ASISTELO_PLAZO_PRUEBA 300)
