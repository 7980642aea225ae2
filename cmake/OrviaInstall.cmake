# Where `cmake --install` puts the program and what it loads, and how it is known to the
# desktop. Included twice from the top CMakeLists.txt: first for the folders (the runner
# compiles them in), then, once every target exists, for the install rules
# (orvia_install_program).
#
#   <bin>/orvia_one                               the program
#   <lib>/orvia-one/orvia_runner.so               the runner, which the program loads
#   <lib>/orvia-one/libapp.so                     the app library
#   <lib>/orvia-one/orvia_smb.so, orvia_audio.so  the modules the runner and the app load
#   <lib>/orvia-one/Orvia/WebView/                the web views' QML plugin
#   <lib>/orvia-one/liborvia_*.so                 the app's layers, in a shared build only
#   <share>/orvia-one/assets/                     the app's asset folder (fonts, launch logo)
#   <share>/applications/<id>.desktop             the launcher entry, the links' handler
#   <share>/icons/hicolor/*/apps/<id>.{svg,png}   its icon
#   <share>/metainfo/<id>.metainfo.xml            its AppStream metadata
#
# In the build tree the program finds its app in bin/data; installed, it finds it by these
# folders relative to its own (runner/start_up.cpp), so an installed tree can be moved whole.
include_guard(GLOBAL)
include(GNUInstallDirs)

set(ORVIA_DESKTOP_ID com.tessel.OrviaOne) # orvia::DesktopAppId (app/core/desktop_identity.h)
# The class of the program's windows as Qt's xcb sets it: WM_CLASS's class is the application
# name, which the program sets to its file name (runner/main.cpp).
set(ORVIA_WINDOW_CLASS orvia_one)
# Where the app is published: the metainfo's home page, and the folder of that site that serves
# the screenshots of assets/desktop/screenshots/ (the offscreen grabs of the main window's
# accessibility test, main_window_<page>.png). A packager sets both to the real site.
set(ORVIA_HOMEPAGE_URL "https://www.orviaone.example/" CACHE STRING
    "The app's home page, as the AppStream metadata names it")
set(ORVIA_SCREENSHOTS_URL "${ORVIA_HOMEPAGE_URL}screenshots" CACHE STRING
    "The address that serves assets/desktop/screenshots/, as the AppStream metadata names it")
set(ORVIA_INSTALL_APP_DIR ${CMAKE_INSTALL_LIBDIR}/orvia-one)
set(ORVIA_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/orvia-one/assets)
# The app's folders relative to the program's: what the runner looks for beside itself.
file(RELATIVE_PATH ORVIA_INSTALLED_APP_FOLDER
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/orvia-one)
file(RELATIVE_PATH ORVIA_INSTALLED_ASSETS_FOLDER
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/orvia-one/assets)

# The shared libraries of this project that `target` links, directly or through others.
function(orvia_linked_project_libraries target out)
    set(found)
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo current)
        get_target_property(links ${current} LINK_LIBRARIES)
        if(NOT links)
            continue()
        endif()
        foreach(link IN LISTS links)
            if(NOT TARGET ${link} OR link IN_LIST found)
                continue()
            endif()
            get_target_property(imported ${link} IMPORTED)
            get_target_property(type ${link} TYPE)
            if(imported)
                continue()
            endif()
            if(type STREQUAL "SHARED_LIBRARY")
                list(APPEND found ${link})
            endif()
            if(type MATCHES "^(SHARED|STATIC)_LIBRARY$")
                list(APPEND todo ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(orvia_install_program)
    install(TARGETS orvia_one RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    # The libraries of the app's folder find each other there.
    set(private_libraries orvia_runner app orvia_smb orvia_audio)
    foreach(target orvia_runner app)
        orvia_linked_project_libraries(${target} linked)
        list(APPEND private_libraries ${linked})
    endforeach()
    list(REMOVE_DUPLICATES private_libraries)
    set_target_properties(${private_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${private_libraries} LIBRARY DESTINATION ${ORVIA_INSTALL_APP_DIR})

    # The web views' plugin and its module files, as the build lays them out in bin/data.
    # It links nothing of the app's folder; without this it would keep the RUNPATH Qt gives QML
    # plugins, which names a folder this layout does not have.
    set_target_properties(orvia_web_view PROPERTIES INSTALL_RPATH "$ORIGIN/../..")
    install(TARGETS orvia_web_view LIBRARY DESTINATION ${ORVIA_INSTALL_APP_DIR}/Orvia/WebView)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/bin/data/Orvia/WebView/
        DESTINATION ${ORVIA_INSTALL_APP_DIR}/Orvia/WebView
        PATTERN "*.so" EXCLUDE)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/bin/data/assets/ DESTINATION ${ORVIA_INSTALL_ASSETS_DIR})

    set(desktop ${PROJECT_SOURCE_DIR}/assets/desktop)
    install(DIRECTORY ${desktop}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        COMPONENT desktop)
    # The summary in the app's languages, from its translation tables.
    include(${PROJECT_SOURCE_DIR}/cmake/orvia_desktop_translations.cmake)
    orvia_metainfo_translations(${PROJECT_SOURCE_DIR}/assets/lang metainfo_summary summary "  "
        ORVIA_METAINFO_SUMMARY_TRANSLATIONS)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/assets/lang/ko_KR.json)
    configure_file(${desktop}/${ORVIA_DESKTOP_ID}.metainfo.xml.in
        ${PROJECT_BINARY_DIR}/desktop/${ORVIA_DESKTOP_ID}.metainfo.xml @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/desktop/${ORVIA_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
    # The desktop file names the program by the folder it is installed in, which
    # `cmake --install --prefix` may choose: it is written when the tree is installed.
    install(CODE "
        set(ORVIA_DESKTOP_TEMPLATE \"${desktop}/${ORVIA_DESKTOP_ID}.desktop.in\")
        set(ORVIA_DESKTOP_OUTPUT \"${PROJECT_BINARY_DIR}/desktop/${ORVIA_DESKTOP_ID}.desktop\")
        set(ORVIA_DESKTOP_ID \"${ORVIA_DESKTOP_ID}\")
        set(ORVIA_WINDOW_CLASS \"${ORVIA_WINDOW_CLASS}\")
        set(ORVIA_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
        set(ORVIA_INSTALL_APPLICATIONS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
        set(ORVIA_LANG_DIR \"${PROJECT_SOURCE_DIR}/assets/lang\")
        include(\"${PROJECT_SOURCE_DIR}/cmake/orvia_install_desktop_file.cmake\")"
        COMPONENT desktop)
endfunction()
