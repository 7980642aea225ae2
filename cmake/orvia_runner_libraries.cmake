# Writes the header that lists, for the program's read-ahead (runner/launcher/main.cpp), the
# libraries that the runner module and the app library link, in the order the dynamic loader
# loads them, as ldd prints them; the project's own libraries (those under the build tree, in
# a shared build) and the loader itself are left out. Run as a script:
#   cmake -DOBJECTS=<runner module>;<app library> -DBUILD=<build tree> -DOUTPUT=<header> -P ...
# The header is written only when its text changes, so a relink does not rebuild the program.
cmake_minimum_required(VERSION 3.25)
set(listed)
foreach(object IN LISTS OBJECTS)
    execute_process(COMMAND ldd ${object} OUTPUT_VARIABLE lines RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "ldd ${object} failed: ${lines}")
    endif()
    string(REGEX MATCHALL "=> (/[^ \n]+) \\(" paths "${lines}")
    foreach(path IN LISTS paths)
        string(REGEX REPLACE "^=> (.+) \\($" "\\1" path "${path}")
        cmake_path(IS_PREFIX BUILD "${path}" NORMALIZE inside)
        if(NOT inside AND NOT path IN_LIST listed)
            list(APPEND listed ${path})
        endif()
    endforeach()
endforeach()
set(text "#pragma once\n\n// Made by cmake/orvia_runner_libraries.cmake.\n\n")
string(APPEND text "constexpr const char *RunnerLibraries[] = {\n")
foreach(path IN LISTS listed)
    string(APPEND text "    \"${path}\",\n")
endforeach()
string(APPEND text "};\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
