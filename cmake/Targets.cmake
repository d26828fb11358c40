include(GoogleTest)

# Two precompiled headers serve every target: one for the product, one that adds GoogleTest.
set(common_headers <algorithm> <array> <cmath> <deque> <functional> <map> <memory> <optional> <span> <unordered_map>
    <variant> <vector> <QByteArray> <QDateTime> <QImage> <QJsonArray> <QJsonObject> <QPainterPath> <QString>
    <QStringList> <QTransform> <QUrl> <QVariant>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
foreach(target precompiled precompiled_tests)
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(${target} PRIVATE Qt6::Gui)
    target_precompile_headers(${target} PRIVATE ${common_headers})
endforeach()
target_link_libraries(precompiled_tests PRIVATE GTest::gmock)
target_precompile_headers(precompiled_tests PRIVATE <gmock/gmock.h> <gtest/gtest.h>)

# Adds every folder of the current one that has a CMakeLists.txt.
function(melvix_add_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(_melvix_target target precompiled)
    target_link_libraries(${target} PRIVATE Qt6::Gui)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
endfunction()

# melvix_library(NAME [PUBLIC lib...] [PRIVATE lib...]): melvix::NAME, of the sources below this folder but main.cpp.
function(melvix_library name)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(melvix_${name} STATIC ${sources})
    add_library(melvix::${name} ALIAS melvix_${name})
    target_link_libraries(melvix_${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    _melvix_target(melvix_${name} precompiled)
endfunction()

# melvix_program(NAME SOURCES file... LINKS lib...): build/bin/NAME.
function(melvix_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    _melvix_target(${name} precompiled)
endfunction()

# melvix_tests(LINKS lib... [NEEDS target...]): one test program of the sources below this folder. Each test runs in a
# process of its own and is labelled with its folder under tests/.
function(melvix_tests)
    cmake_parse_arguments(ARG "" "" "LINKS;NEEDS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX MATCH "^[^/]+" label ${folder})
    string(REPLACE "/" "_" target test_${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/main.cpp)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    target_link_libraries(${target} PRIVATE melvix::test_support ${ARG_LINKS})
    _melvix_target(${target} precompiled_tests)
    if(ARG_NEEDS)
        add_dependencies(${target} ${ARG_NEEDS})
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX ${label}.
        PROPERTIES LABELS ${label})
endfunction()

# melvix_fuzzer(NAME LABEL folder LINKS lib...): build-fuzz/bin/fuzz-NAME of fuzz/NAME.cpp. In the other builds the
# same source becomes a test that replays the inputs kept in tests/data/fuzz/NAME.
function(melvix_fuzzer name)
    cmake_parse_arguments(ARG "" "LABEL" "LINKS" ${ARGN})
    melvix_program(fuzz-${name} SOURCES ${name}.cpp LINKS ${ARG_LINKS})
    if(MELVIX_FUZZ)
        target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
        return()
    endif()
    target_sources(fuzz-${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay.cpp)
    set_target_properties(fuzz-${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    add_test(NAME ${ARG_LABEL}.FuzzInputs.${name} COMMAND fuzz-${name} ${PROJECT_SOURCE_DIR}/tests/data/fuzz/${name})
    set_tests_properties(${ARG_LABEL}.FuzzInputs.${name} PROPERTIES LABELS ${ARG_LABEL})
endfunction()
