find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(FFMPEG ffmpeg REQUIRED)

# melvix_draw(SVG OUTPUT): draws an SVG file, as PNG or JPEG by the output's extension.
function(melvix_draw svg output)
    cmake_path(GET output PARENT_PATH folder)
    set(draw ${RSVG_CONVERT} ${svg} --output ${output})
    if(output MATCHES "\\.jpg$")
        set(draw ${RSVG_CONVERT} ${svg} | ${FFMPEG} -v error -y -f png_pipe -i - -pix_fmt yuvj444p -q:v 2 ${output})
    endif()
    add_custom_command(OUTPUT ${output} DEPENDS ${svg}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder} COMMAND ${draw})
endfunction()

# melvix_assets(TARGET FROM TO): makes folder TO of folder FROM. NAME.svg becomes NAME.png, NAME.jpg.svg becomes
# NAME.jpg, and every other file is copied.
function(melvix_assets target from to)
    file(GLOB_RECURSE files RELATIVE ${from} CONFIGURE_DEPENDS ${from}/*)
    list(REMOVE_ITEM files CMakeLists.txt)
    foreach(file ${files})
        string(REGEX REPLACE "\\.jpg\\.svg$" ".jpg" name ${file})
        string(REGEX REPLACE "\\.svg$" ".png" name ${name})
        if(name STREQUAL file)
            add_custom_command(OUTPUT ${to}/${name} DEPENDS ${from}/${file}
                COMMAND ${CMAKE_COMMAND} -E copy ${from}/${file} ${to}/${name})
        else()
            melvix_draw(${from}/${file} ${to}/${name})
        endif()
        list(APPEND outputs ${to}/${name})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
