# orvia_qml_lint_list(<target> [IMPORTS <folders>])
# Writes <build>/qmllint/<target>.txt for scripts/qmllint: what qmllint needs to check the QML
# module of <target> as the module's generated <target>_qmllint target does, one item a line:
# "I <folder>" an import folder (the folder the module's own output sits under, where every
# module of the app is built, plus IMPORTS), "R <file>" a resource file that maps the module's
# sources to their qrc paths, "F <file>" a QML file to check. Call it after qt_add_qml_module;
# the lists are read when the build is generated, so files added later are included.
function(orvia_qml_lint_list target)
    cmake_parse_arguments(L "" "" "IMPORTS" ${ARGN})
    get_target_property(output_dir ${target} QT_QML_MODULE_OUTPUT_DIRECTORY)
    get_target_property(target_path ${target} QT_QML_MODULE_TARGET_PATH)
    string(REGEX REPLACE "/${target_path}$" "" import_root "${output_dir}")
    set(imports ${import_root} ${L_IMPORTS})
    list(JOIN imports "\nI " import_lines)
    set(files "$<TARGET_PROPERTY:${target},QT_QML_LINT_FILES>")
    set(resources "$<TARGET_PROPERTY:${target},_qt_generated_qrc_files>")
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/qmllint/${target}.txt CONTENT
"I ${import_lines}
$<$<BOOL:${resources}>:R $<JOIN:${resources},\nR >\n>$<$<BOOL:${files}>:F $<JOIN:${files},\nF >\n>")
endfunction()
