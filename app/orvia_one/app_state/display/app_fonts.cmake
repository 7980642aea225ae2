# The app font, assets/fonts (Pretendard, under the SIL Open Font License, whose text goes
# with it), copied into the engine's asset folder beside the app library, bin/data/assets/fonts,
# where the app registers it at start. Kept out of the resources: at 6 MB it would be compiled
# into every program that links the UI kit. Included once the target app exists.
include_guard(GLOBAL)
file(GLOB orvia_font_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/fonts/*.otf)
list(APPEND orvia_font_sources ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE.txt)
set(ORVIA_FONT_FOLDER ${PROJECT_BINARY_DIR}/bin/data/assets/fonts CACHE INTERNAL "")
set(orvia_font_copies)
foreach(font IN LISTS orvia_font_sources)
    get_filename_component(name ${font} NAME)
    list(APPEND orvia_font_copies ${ORVIA_FONT_FOLDER}/${name})
endforeach()
add_custom_command(
    OUTPUT ${orvia_font_copies}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVIA_FONT_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${orvia_font_sources} ${ORVIA_FONT_FOLDER}
    DEPENDS ${orvia_font_sources}
    COMMENT "Copying the app font"
    VERBATIM)
add_custom_target(app_fonts DEPENDS ${orvia_font_copies})
add_dependencies(app app_fonts)
