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
        target_precompile_headers(lv_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/base/QtPch.h)
    endif()
endfunction()

# lumevora_test(NAME SOURCES ... LINKS ...) adds one GoogleTest executable that ctest runs.
# Every test starts in a private home and temporary folder (tests/support/TestMain.cpp).
function(lumevora_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LINKS} lv_testsupport)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/base/QtPch.h)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
