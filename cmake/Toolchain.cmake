# Compiler, linker and cache settings, the same for every target.

set(KESTROVA_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize")
option(KESTROVA_FUZZ "Link the fuzz targets with libFuzzer (needs clang)" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# Programs get -fPIC too, not -fPIE, so that they can share the libraries' precompiled headers.
set(CMAKE_CXX_COMPILE_OPTIONS_PIE -fPIC)

add_compile_options(-Wall -Wextra -Werror -g1 -pipe -ffile-prefix-map=../=)
add_compile_definitions(QT_NO_KEYWORDS QT_NO_DEBUG)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Designated initialisers leave fields at their defaults on purpose; the other two misfire inside libstdc++ 12.
    add_compile_options(-Wno-missing-field-initializers -Wno-restrict -Wno-maybe-uninitialized -fmax-errors=12)
else()
    add_compile_options(-Wno-missing-field-initializers)
endif()

if(KESTROVA_SANITIZE)
    add_compile_options(-fsanitize=${KESTROVA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${KESTROVA_SANITIZE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's flow analysis sees the sanitizers' own checks as reads past the end, in inlined library code.
        add_compile_options(-Wno-stringop-overread -Wno-stringop-overflow -Wno-array-bounds)
    endif()
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(-Wl,--as-needed)

# With these settings the cache also serves precompiled headers, and other checkouts of the tree.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
