# One precompiled Qt header for the whole build: a header of this size is a few hundred
# megabytes, so every other target reuses the one of lv_base instead of making its own.
function(lumevora_use_pch target)
    if(target STREQUAL "lv_base")
        target_precompile_headers(lv_base PRIVATE ${PROJECT_SOURCE_DIR}/src/base/QtPch.h)
    else()
        target_precompile_headers(${target} REUSE_FROM lv_base)
    endif()
endfunction()

# lumevora_layer(NAME [PLAIN] SOURCES ... LINKS ...) makes the library lv_NAME of src/NAME.
# A layer links only the layers above it in docs/architecture.md. PLAIN: no Qt precompiled header.
function(lumevora_layer name)
    cmake_parse_arguments(L "PLAIN" "" "SOURCES;LINKS" ${ARGN})
    if(NOT L_SOURCES)
        add_library(lv_${name} INTERFACE)
        target_include_directories(lv_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(lv_${name} INTERFACE ${L_LINKS})
        return()
    endif()
    add_library(lv_${name} STATIC ${L_SOURCES})
    target_include_directories(lv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(lv_${name} PUBLIC ${L_LINKS})
    if(NOT L_PLAIN)
        lumevora_use_pch(lv_${name})
    endif()
endfunction()

# lumevora_test(NAME [OFFSCREEN | ALONE] SOURCES ... LINKS ...) adds one GoogleTest executable
# that ctest runs. Every test starts in a private home and temporary folder
# (tests/support/TestMain.cpp). OFFSCREEN: widgets only, no GL; the test runs on Qt's offscreen
# platform, where windows of tests running beside it cannot take its keyboard focus. ALONE: the
# test needs the active window (window shortcuts) on the shared display, so none runs beside it.
function(lumevora_test name)
    cmake_parse_arguments(T "OFFSCREEN;ALONE" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LINKS} lv_testsupport)
    lumevora_use_pch(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(T_OFFSCREEN)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    elseif(T_ALONE)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
            PROPERTIES RUN_SERIAL TRUE)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
    endif()
endfunction()
