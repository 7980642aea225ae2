# The desktop's texts of the program (its desktop file's Name and Comment, its AppStream
# summary) in the languages the app ships: each is a key of the app's translation tables
# (assets/lang/<locale>.json), so they are translated with the app's other texts. English is the
# untranslated line itself.
include_guard(GLOBAL)

# Sets `out` to the lines "<field>[<language>]=<text>" (desktop file) of `key` in every shipped
# table but the English one, one per line, in the order of the tables' names.
function(orvia_desktop_entry_translations lang_dir key field out)
    _orvia_translations("${lang_dir}" "${key}" DESKTOP "${field}[@LANGUAGE@]=@TEXT@" joined)
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# Sets `out` to the elements <element xml:lang="<language>">text</element> of `key`, as
# orvia_desktop_entry_translations, each indented by `indent`.
function(orvia_metainfo_translations lang_dir key element indent out)
    _orvia_translations("${lang_dir}" "${key}" XML
        "${indent}<${element} xml:lang=\"@LANGUAGE@\">@TEXT@</${element}>" joined)
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# The lines of `key` per shipped table but English, `line` with @LANGUAGE@ (the table's
# language code, "ko" of ko_KR.json, which every locale of that language falls back to) and
# @TEXT@ (escaped for `format`: DESKTOP, XML) replaced, joined by line breaks.
function(_orvia_translations lang_dir key format line out)
    file(GLOB tables "${lang_dir}/*.json")
    list(SORT tables)
    set(lines "")
    foreach(table IN LISTS tables)
        get_filename_component(locale "${table}" NAME_WE)
        if(locale STREQUAL "en_US")
            continue()
        endif()
        file(READ "${table}" json)
        string(JSON text ERROR_VARIABLE missing GET "${json}" "${key}")
        if(missing)
            message(FATAL_ERROR "${table} has no text \"${key}\"")
        endif()
        if(format STREQUAL "DESKTOP")
            # A value holds no line break; a backslash is doubled as the format asks.
            string(REPLACE "\\" "\\\\" text "${text}")
            string(REPLACE "\n" " " text "${text}")
        else()
            string(REPLACE "&" "&amp;" text "${text}")
            string(REPLACE "<" "&lt;" text "${text}")
            string(REPLACE ">" "&gt;" text "${text}")
        endif()
        string(REGEX REPLACE "_.*$" "" language "${locale}")
        string(REPLACE "@LANGUAGE@" "${language}" entry "${line}")
        string(REPLACE "@TEXT@" "${text}" entry "${entry}")
        if(lines STREQUAL "")
            set(lines "${entry}")
        else()
            string(APPEND lines "\n${entry}")
        endif()
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()
