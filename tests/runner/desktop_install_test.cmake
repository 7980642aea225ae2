# The installed tree as a desktop sees it: `cmake --install` into temporary prefixes, then the
# freedesktop validators on its desktop file and AppStream metadata, and the installed program
# answering --version (it finds its libraries where the install put them).
#   cmake -DBUILD=<build tree> -DWORK=<scratch folder> -DDESKTOP_ID=<id> -DVERSION=<version>
#         -DSCREENSHOTS=<assets/desktop/screenshots> -DSCREENSHOTS_URL=<their published address>
#         -P desktop_install_test.cmake
cmake_minimum_required(VERSION 3.25)

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        string(JOIN " " command ${ARGN})
        fail("${command} failed (${status}):\n${out}")
    endif()
    set(run_output "${out}" PARENT_SCOPE)
endfunction()

foreach(tool desktop-file-validate appstreamcli)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        fail("${tool} is not installed (./scripts/setup installs it)")
    endif()
endforeach()

function(validate_desktop_file path expected_exec)
    if(NOT EXISTS "${path}")
        fail("no desktop file at ${path}")
    endif()
    run(${found_desktop-file-validate} "${path}")
    if(NOT run_output STREQUAL "")
        fail("desktop-file-validate ${path}:\n${run_output}")
    endif()
    file(STRINGS "${path}" exec REGEX "^Exec=")
    if(NOT exec STREQUAL "Exec=${expected_exec} %U")
        fail("${path}: ${exec}, expected Exec=${expected_exec} %U")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")

# The whole program, into a prefix of its own.
set(prefix "${WORK}/prefix")
run(${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}")
set(share "${prefix}/share")
validate_desktop_file("${share}/applications/${DESKTOP_ID}.desktop" "${prefix}/bin/orvia_one")
file(READ "${share}/applications/${DESKTOP_ID}.desktop" entry)
if(NOT entry MATCHES "\nMimeType=x-scheme-handler/orviaone;\n")
    fail("the desktop file does not claim the link scheme:\n${entry}")
endif()
run(${found_appstreamcli} validate --no-net "${share}/metainfo/${DESKTOP_ID}.metainfo.xml")
file(READ "${share}/metainfo/${DESKTOP_ID}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
    fail("the AppStream release is not ${VERSION}")
endif()
if(NOT metainfo MATCHES "<url type=\"homepage\">https://")
    fail("the AppStream metadata names no home page")
endif()
# Every screenshot it names is one the site can publish from the source tree.
string(REGEX MATCHALL "<image>[^<]*</image>" images "${metainfo}")
if(NOT images)
    fail("the AppStream metadata names no screenshot")
endif()
foreach(image IN LISTS images)
    string(REGEX REPLACE "^<image>${SCREENSHOTS_URL}/([^<]+)</image>$" "\\1" name "${image}")
    if(name STREQUAL image OR NOT EXISTS "${SCREENSHOTS}/${name}")
        fail("${image} is not a file of ${SCREENSHOTS}")
    endif()
endforeach()
foreach(file
        share/icons/hicolor/scalable/apps/${DESKTOP_ID}.svg
        share/icons/hicolor/16x16/apps/${DESKTOP_ID}.png
        share/icons/hicolor/24x24/apps/${DESKTOP_ID}.png
        share/icons/hicolor/32x32/apps/${DESKTOP_ID}.png
        share/icons/hicolor/48x48/apps/${DESKTOP_ID}.png
        share/icons/hicolor/64x64/apps/${DESKTOP_ID}.png
        share/icons/hicolor/128x128/apps/${DESKTOP_ID}.png
        share/icons/hicolor/256x256/apps/${DESKTOP_ID}.png
        lib/orvia-one/orvia_runner.so
        lib/orvia-one/libapp.so
        lib/orvia-one/orvia_smb.so
        lib/orvia-one/orvia_audio.so
        lib/orvia-one/Orvia/WebView/qmldir
        share/orvia-one/assets/splash/intro/intro_1.png
        share/orvia-one/assets/fonts/LICENSE.txt)
    if(NOT EXISTS "${prefix}/${file}")
        fail("not installed: ${file}")
    endif()
endforeach()
# Every folder an installed library's RUNPATH names is there ($ORIGIN is the library's own).
find_program(found_readelf readelf)
if(found_readelf)
    file(GLOB_RECURSE installed_libraries "${prefix}/lib/orvia-one/*.so")
    foreach(library IN LISTS installed_libraries)
        run(${found_readelf} -d "${library}")
        if(NOT run_output MATCHES "Library runpath: \\[([^\n]*)\\]")
            continue()
        endif()
        string(REPLACE ":" ";" folders "${CMAKE_MATCH_1}")
        get_filename_component(origin "${library}" DIRECTORY)
        foreach(folder IN LISTS folders)
            string(REPLACE "$ORIGIN" "${origin}" folder "${folder}")
            if(NOT IS_DIRECTORY "${folder}")
                fail("${library} names a RUNPATH folder that is not there: ${folder}")
            endif()
        endforeach()
    endforeach()
endif()
# The desktop's texts in the app's other language.
file(READ "${share}/applications/${DESKTOP_ID}.desktop" entry)
if(NOT entry MATCHES "\nComment\\[ko\\]=[^\n]+")
    fail("the desktop file has no Korean comment:\n${entry}")
endif()
if(NOT metainfo MATCHES "<summary xml:lang=\"ko\">")
    fail("the AppStream summary has no Korean text")
endif()
run("${prefix}/bin/orvia_one" --version)
if(NOT run_output STREQUAL "Orvia One ${VERSION}\n")
    fail("the installed program says: ${run_output}")
endif()

# A package's staging for /usr names the program as PATH finds it.
run(${CMAKE_COMMAND} -E env "DESTDIR=${WORK}/stage"
    ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr --component desktop)
validate_desktop_file("${WORK}/stage/usr/share/applications/${DESKTOP_ID}.desktop" "orvia_one")

# A prefix with a blank is quoted as the format says.
set(blank "${WORK}/with blank")
run(${CMAKE_COMMAND} --install "${BUILD}" --prefix "${blank}" --component desktop)
validate_desktop_file("${blank}/share/applications/${DESKTOP_ID}.desktop" "\"${blank}/bin/orvia_one\"")

file(REMOVE_RECURSE "${WORK}")
