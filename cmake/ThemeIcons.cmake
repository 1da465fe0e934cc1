# Pictures from the installed Breeze icon theme (Debian's breeze-icon-theme, which scripts/setup
# installs), bundled into a library's resources at build time. The theme is under the LGPL
# (version 3 or later; see /usr/share/doc/breeze-icon-theme/copyright on
# a Debian machine); NOTICE.txt in every bundled folder says so.
#
#   ozo_add_theme_icons(<target>
#       PREFIX /qt/qml/Ozo/Whiteboard/assets/icons      # where the pictures stand in the resources
#       ICONS  line=actions/22/draw-line                # our name = the theme's path, no ".svg"
#              pdf=mimetypes/32/application-pdf ...)
#
# Each picture is bundled twice: <PREFIX>/<name>.svg from "breeze" (dark strokes, for the skins'
# light fills) and <PREFIX>/dark/<name>.svg from "breeze-dark" (light strokes, for their dark
# fills; the skins pick it themselves, see SkinIcons). An icon set then names
# qrc:<PREFIX>/<name>.svg. Symbolic links in the theme are followed. Configuring fails, naming the
# package, when the theme or one of the named pictures is missing. OZO_ICON_THEME_DIR (default
# /usr/share/icons) is where the themes are looked for.

set(OZO_ICON_THEME_DIR "/usr/share/icons" CACHE PATH "The folder holding the breeze and breeze-dark icon themes")

function(ozo_add_theme_icons target)
    cmake_parse_arguments(ARG "" "PREFIX" "ICONS" ${ARGN})
    if(NOT ARG_PREFIX OR NOT ARG_ICONS)
        message(FATAL_ERROR "ozo_add_theme_icons(${target}): PREFIX and ICONS are required")
    endif()
    foreach(theme breeze breeze-dark)
        if(NOT EXISTS "${OZO_ICON_THEME_DIR}/${theme}/index.theme")
            message(FATAL_ERROR
                "The ${theme} icon theme is not installed in ${OZO_ICON_THEME_DIR}/${theme}: "
                "install Debian's breeze-icon-theme package (scripts/setup does), or point "
                "OZO_ICON_THEME_DIR at a folder that holds it.")
        endif()
    endforeach()

    string(MAKE_C_IDENTIFIER "${target}${ARG_PREFIX}" resource_name)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/theme_icons/${resource_name}")
    set(files)
    foreach(entry IN LISTS ARG_ICONS)
        if(NOT entry MATCHES "^([A-Za-z0-9_]+)=(.+)$")
            message(FATAL_ERROR "ozo_add_theme_icons(${target}): \"${entry}\" is not name=theme/path")
        endif()
        set(name "${CMAKE_MATCH_1}")
        set(path "${CMAKE_MATCH_2}")
        foreach(variant "breeze;" "breeze-dark;dark/")
            list(GET variant 0 theme)
            list(LENGTH variant n)
            set(sub "")
            if(n GREATER 1)
                list(GET variant 1 sub)
            endif()
            set(source "${OZO_ICON_THEME_DIR}/${theme}/${path}.svg")
            if(NOT EXISTS "${source}")
                message(FATAL_ERROR
                    "ozo_add_theme_icons(${target}): ${source} is missing; is breeze-icon-theme complete?")
            endif()
            # configure_file copies what a link points at and reconfigures when it changes.
            configure_file("${source}" "${out}/${sub}${name}.svg" COPYONLY)
            list(APPEND files "${out}/${sub}${name}.svg")
        endforeach()
    endforeach()
    configure_file("${PROJECT_SOURCE_DIR}/cmake/ThemeIconsNotice.txt" "${out}/NOTICE.txt" COPYONLY)
    list(APPEND files "${out}/NOTICE.txt")
    qt_add_resources(${target} ${resource_name} PREFIX "${ARG_PREFIX}" BASE "${out}" FILES ${files})
endfunction()
