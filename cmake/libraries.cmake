# The third-party libraries, compiled from Debian's source packages in both builds. Only the
# reading and verifying halves are used.

execute_process(COMMAND ${TOOLS}/fetch-sources OUTPUT_VARIABLE SOURCES
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CONFIG ${GENERATED}/libraries)

function(vorn_library name folder)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDE" ${ARGN})
  list(TRANSFORM ARG_FILES PREPEND ${SOURCES}/${folder}/)
  list(TRANSFORM ARG_FILES APPEND .c)
  list(TRANSFORM ARG_INCLUDE PREPEND ${SOURCES}/)
  file(GLOB files ${ARG_FILES})
  add_library(${name} STATIC ${files})
  target_include_directories(${name} SYSTEM PUBLIC ${CONFIG} ${ARG_INCLUDE})
  target_compile_options(${name} PRIVATE -w -O2 -fno-sanitize=undefined)
endfunction()

# Copies a configuration header without the options whose names match `pattern`.
function(vorn_configure_without source destination pattern)
  file(READ ${SOURCES}/${source} text)
  string(REGEX REPLACE "\n#define (${pattern})[ \t]*\n" "\n\n" text "${text}")
  string(REGEX REPLACE "\n#define (${pattern})[ \t]*\n" "\n\n" text "${text}")  # Adjacent lines.
  file(CONFIGURE OUTPUT ${CONFIG}/${destination} CONTENT "${text}" @ONLY)
endfunction()

vorn_library(zlib zlib INCLUDE zlib FILES adler32 crc32 inffast inflate inftrees zutil)
target_compile_definitions(zlib PUBLIC ZLIB_CONST PRIVATE NO_GZIP)

set(png_unused "WRITE[A-Z0-9a-z_]*|SIMPLIFIED[A-Z_]*|STDIO|CONSOLE_IO|CONVERT_tIME|TIME_RFC1123"
               "SAVE_INT_32|PROGRESSIVE_READ|[A-Z_]*(sCAL|pCAL|iCCP|iTXt|zTXt)|FLOATING_[A-Z]*")
list(JOIN png_unused "|" png_unused)
vorn_configure_without(libpng1.6/scripts/pnglibconf.h.prebuilt pnglibconf.h
                       "PNG_(${png_unused})_SUPPORTED")
vorn_library(png libpng1.6 INCLUDE libpng1.6
             FILES png pngerror pngget pngmem pngread pngrio pngrtran pngrutil pngset pngtrans)
target_compile_definitions(png PRIVATE "PNG_ABORT=__builtin_trap")
target_link_libraries(png PUBLIC zlib)

set(freetype_unused "FT_CONFIG_OPTION_(USE_LZW|USE_ZLIB|MAC_FONTS|GUESSING_EMBEDDED_RFORK|SVG)"
                    "FT_CONFIG_OPTION_(POSTSCRIPT_NAMES|ENVIRONMENT_PROPERTIES|INCREMENTAL)"
                    "FT_CONFIG_OPTION_SUBPIXEL_RENDERING"
                    "TT_CONFIG_OPTION_(EMBEDDED_BITMAPS|COLOR_LAYERS|POSTSCRIPT_NAMES|BDF)"
                    "TT_CONFIG_OPTION_GX_VAR_SUPPORT")
list(JOIN freetype_unused "|" freetype_unused)
vorn_configure_without(freetype/include/freetype/config/ftoption.h freetype_options.h
                       "${freetype_unused}")
file(CONFIGURE OUTPUT ${CONFIG}/freetype_modules.h CONTENT [[
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
]])
vorn_library(freetype freetype/src INCLUDE freetype/include
             FILES base/ftbase base/ftbitmap base/ftdebug base/ftglyph base/ftinit base/ftstroke
                   base/ftsynth base/ftsystem sfnt/sfnt smooth/smooth truetype/truetype)
target_compile_definitions(freetype
    PUBLIC "FT_CONFIG_OPTIONS_H=<freetype_options.h>" FT_CONFIG_OPTION_DISABLE_STREAM_SUPPORT
    PRIVATE "FT_CONFIG_MODULES_H=<freetype_modules.h>" FT2_BUILD_LIBRARY)

vorn_library(lzma xz-utils/src/liblzma INCLUDE xz-utils/src/liblzma/api
             FILES common/alone_decoder common/common common/filter_common common/filter_decoder
                   lz/lz_decoder lzma/lzma_decoder)
foreach(folder common liblzma/check liblzma/common liblzma/delta liblzma/lz liblzma/lzma
               liblzma/rangecoder liblzma/simple)
  target_include_directories(lzma PRIVATE ${SOURCES}/xz-utils/src/${folder})
endforeach()
target_compile_definitions(lzma PUBLIC LZMA_API_STATIC
    PRIVATE HAVE_DECODER_LZMA1 HAVE_STDBOOL_H HAVE_STDINT_H HAVE_INTTYPES_H HAVE_STRING_H
            TUKLIB_FAST_UNALIGNED_ACCESS)

vorn_library(bearssl bearssl/src INCLUDE bearssl/inc
             FILES codec/ccopy codec/*32be hash/sha2small mac/hmac int/i31_* int/i32_div32
                   rsa/rsa_i31_pkcs1_vrfy rsa/rsa_i31_pub rsa/rsa_pkcs1_sig_unpad)
target_include_directories(bearssl PRIVATE ${SOURCES}/bearssl/src)

# uthash is only headers, and the firmware build must not see the rest of /usr/include.
configure_file(/usr/include/uthash.h ${CONFIG}/uthash.h COPYONLY)

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE freetype png zlib lzma bearssl)
