# Makes what the scripted teacher of class 1 shows and says: the deck, a picture, a clip, and the voice with the
# camera picture.
find_program(ESPEAK espeak-ng REQUIRED)
set(from ${CMAKE_CURRENT_LIST_DIR})
set(work ${CMAKE_CURRENT_BINARY_DIR}/live)
set(to ${content_folder}/web/live)
file(MAKE_DIRECTORY ${work} ${to} ${content_folder}/streams)
foreach(name page1 page2 page3 teacher sun hills)
    melvix_draw(${from}/${name}.svg ${work}/${name}.png)
endforeach()
melvix_draw(${from}/mountain.svg ${to}/mountain.png)

set(pages ${work}/page1.png ${work}/page2.png ${work}/page3.png)
add_custom_command(OUTPUT ${to}/class1.slyd DEPENDS ${pages} melvix-author
    COMMAND melvix-author --deck ${to}/class1.slyd ${pages})

add_custom_command(OUTPUT ${to}/sunrise.flv DEPENDS ${work}/sun.png ${work}/hills.png VERBATIM
    COMMAND ${FFMPEG} -v error -y -f lavfi -i color=0xDCEFFF:320x240:r=15:d=8 -i ${work}/sun.png -i ${work}/hills.png
        -filter_complex "[0][1]overlay=60+t*22:170-t*20[sky];[sky][2]overlay" -c:v flv -q:v 3 -g 15 ${to}/sunrise.flv)

set(script_file ${CMAKE_CURRENT_SOURCE_DIR}/content/live/class1.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script_file})
file(READ ${script_file} script)
string(JSON length GET "${script}" length)
string(REGEX MATCHALL "{\"at\": [0-9.]+, \"say\": \"[^\"]*\"}" lines "${script}")
set(count 0)
foreach(line ${lines})
    math(EXPR count "${count} + 1")
    string(JSON at GET "${line}" at)
    string(JSON words GET "${line}" say)
    add_custom_command(OUTPUT ${work}/line${count}.wav DEPENDS ${script_file} VERBATIM
        COMMAND ${ESPEAK} -v cmn-latn-pinyin -w ${work}/line${count}.wav ${words})
    list(APPEND waves ${work}/line${count}.wav)
    list(APPEND inputs -i ${work}/line${count}.wav)
    string(APPEND delays "[${count}]adelay=${at}s[line${count}];")
    string(APPEND spoken "[line${count}]")
endforeach()
file(WRITE ${work}/voice.graph "${delays}${spoken}amix=${count}:normalize=0,apad[voice];"
    "[0]loop=-1:1,crop=320:240:8+4*sin(t):8+3*sin(t*1.7),format=yuv420p[camera]")
set(voice ${content_folder}/streams/teacher_1.flv)
add_custom_command(OUTPUT ${voice} DEPENDS ${waves} ${work}/teacher.png VERBATIM
    COMMAND ${FFMPEG} -v error -y -framerate 5 -i ${work}/teacher.png ${inputs} -filter_complex_script ${work}/voice.graph
        -map [camera] -map [voice] -t ${length} -c:v flv -q:v 4 -g 10 -c:a libmp3lame -compression_level 9 -b:a 32k ${voice})

add_custom_target(devserver_live DEPENDS ${to}/mountain.png ${to}/class1.slyd ${to}/sunrise.flv ${voice})
add_dependencies(devserver_content devserver_live)
