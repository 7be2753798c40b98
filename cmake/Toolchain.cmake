# Compiler launcher, linker and warnings shared by every target.
find_program(LUMEVORA_CCACHE ccache)
if(LUMEVORA_CCACHE)
    # The shared precompiled header is only reused from the cache when ccache may ignore its
    # time stamps and predefined macros. Paths are hashed relative to the source tree, so that
    # two checkouts of the project share the cache.
    set(LUMEVORA_CCACHE_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        ${LUMEVORA_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${LUMEVORA_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${LUMEVORA_CCACHE_LAUNCHER})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-fpch-preprocess)
    endif()
endif()

find_program(LUMEVORA_MOLD mold)
if(LUMEVORA_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra)
add_compile_definitions(QT_NO_DEPRECATED_WARNINGS)
# The SDL flags define _REENTRANT for the audio layer and everything above it; defining it
# everywhere keeps the one shared precompiled header valid for every target.
add_compile_definitions(_REENTRANT)

if(LUMEVORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(LUMEVORA_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# Every library is instrumented for libFuzzer's coverage; only the fuzz targets link its driver.
if(LUMEVORA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
