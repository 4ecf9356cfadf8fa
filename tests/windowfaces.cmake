# Fails when a window or the program includes an engine header that is not a library's face:
# of search/plays/ only its three faces (the kernels are reached through the search), nothing of
# a detail/ folder.
#   cmake -DSOURCE_DIR=<repository> -P windowfaces.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE sources ${SOURCE_DIR}/ui/*.cpp ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h)
set(engine_includes 0)
set(faults "")
foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        if(line MATCHES "\"(platform|board|search|text)/")
            math(EXPR engine_includes "${engine_includes} + 1")
        endif()
        if((line MATCHES "\"search/plays/" AND NOT line MATCHES "\"search/plays/(playclasses|playpipeline|playpipelinehooks)\\.h\"")
           OR line MATCHES "detail/")
            file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
            string(APPEND faults "\n  ${name}: ${line}")
        endif()
    endforeach()
endforeach()
# A scan that saw nothing of the engine proves nothing.
if(engine_includes EQUAL 0)
    message(FATAL_ERROR "no include of the engine found under ${SOURCE_DIR}/ui and app")
endif()
if(faults)
    message(FATAL_ERROR "the windows include what is not a library's face:${faults}")
endif()
message(STATUS "${engine_includes} includes of the engine, all of faces")
