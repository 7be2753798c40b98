# Installs the built program into a fresh prefix and checks that it brings what a user needs:
# the program, its data folder with examples, shapes and presets for both pens, the desktop
# entry and the icon. Run by ctest as: cmake -DBUILD=dir -DPREFIX=dir -P InstallCheck.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    bin/lumevora
    share/applications/lumevora.desktop
    share/icons/hicolor/64x64/apps/lumevora.png
    share/lumevora/examples/walking-character.lmv
    share/lumevora/examples/painted-scene.lmv
    share/lumevora/examples/painted-scene.wav
    share/lumevora/shapes/arm-on-bones.lmv
    share/lumevora/shapes/arm-on-bones.png
    share/lumevora/textures/ink.png
)
foreach(path IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "the install has no ${path}")
    endif()
endforeach()
foreach(tool 100 101)
    file(GLOB presets "${PREFIX}/share/lumevora/pen/${tool}/*.brush")
    list(LENGTH presets count)
    if(count LESS 5)
        message(FATAL_ERROR "the install has ${count} presets in pen/${tool}")
    endif()
endforeach()
if(EXISTS "${PREFIX}/share/lumevora/.keep")
    message(FATAL_ERROR "the install carries the data folder's marker file")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "install complete")
