set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

# Tables name only the fields that differ from their defaults.
set(warnings -Wall -Wextra -Werror -Wno-missing-field-initializers)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${warnings};-fno-exceptions;-fno-rtti>")

if(VORN_FIRMWARE)
  add_compile_options(-O2 -ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables
                      -fno-ident -fno-math-errno -mno-stack-arg-probe -mno-ms-bitfields
                      $<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics>)
  # MinGW's headers only declare the C library; platform/runtime defines it.
  add_compile_definitions(_CRTIMP= __USE_MINGW_ANSI_STDIO=1 __CRT__NO_INLINE NDEBUG)
else()
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(-O0 -g1 -fno-omit-frame-pointer ${sanitizers})
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers} -fuse-ld=mold)
  if(VORN_FUZZ)
    add_compile_options(
        -O1 -fsanitize=fuzzer-no-link
        -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/unguided.txt -w)
  endif()
endif()
