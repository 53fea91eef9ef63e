# Options every target of ours shares, in one interface target.
add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
target_compile_definitions(project_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_DISABLE_DEPRECATED_BEFORE=0x060400)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR})

# A checked build: every library, program and test of the tree runs under
# AddressSanitizer and UndefinedBehaviorSanitizer, and undefined behaviour
# stops the program instead of being reported and passed over.
option(EXAMPAD_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The fuzz targets of the readers of outside input (clang with libFuzzer).
# Everything is compiled with coverage for the fuzzer and the same two
# sanitizers; build the target `fuzz_targets` to get only the fuzzers and
# what they link.
option(EXAMPAD_FUZZ "Build the fuzz targets (needs clang and libFuzzer)" OFF)

if(EXAMPAD_SANITIZE OR EXAMPAD_FUZZ)
  set(SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  if(EXAMPAD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "EXAMPAD_FUZZ needs clang (for instance -DCMAKE_CXX_COMPILER=clang++-14)")
    endif()
    list(APPEND SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
