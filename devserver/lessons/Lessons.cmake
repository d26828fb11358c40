# Runs melvix-author on each script. It depends on the author's sources and not on the program, which is linked anew
# whenever the platform changes.
file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.lesson)
file(GLOB ingredients CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.svg ${CMAKE_CURRENT_LIST_DIR}/*.json
    ${PROJECT_SOURCE_DIR}/tools/author/*.h ${PROJECT_SOURCE_DIR}/tools/author/*.cpp)
list(APPEND ingredients ${content_folder}/catalogue.json ${content_folder}/vorn/strokes.json ${covers})

foreach(script ${scripts})
    cmake_path(GET script STEM name)
    # espeak-ng never frees its voices.
    add_custom_command(OUTPUT lessons-${name}.stamp DEPENDS ${script} ${ingredients}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:melvix-author> ${script} ${content_folder}
        COMMAND ${CMAKE_COMMAND} -E touch lessons-${name}.stamp)
    list(APPEND stamps lessons-${name}.stamp)
endforeach()
add_custom_target(devserver_lessons DEPENDS ${stamps})
add_dependencies(devserver_lessons devserver_covers)
add_dependencies(devserver_content devserver_lessons)
