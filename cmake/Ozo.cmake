# Project-wide compile settings and the helpers every folder uses.

set(OZO_COMPILE_DEFINITIONS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_KEYWORDS QT_NO_URL_CAST_FROM_STRING)

# ozo_add_library(NAME SOURCES ... [LIBS ...]) — one static library per subsystem or area.
function(ozo_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    target_compile_definitions(${name} PUBLIC ${OZO_COMPILE_DEFINITIONS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(ARG_LIBS)
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    endif()
endfunction()

# ozo_add_test(NAME SOURCES ... LIBS ... LABELS unit|qml|peer|server [ENV K=V ...] [TIMEOUT s])
function(ozo_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    target_compile_definitions(${name} PRIVATE ${OZO_COMPILE_DEFINITIONS}
        OZO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        OZO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        OZO_BINARY_DIR="${PROJECT_BINARY_DIR}")
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    # A program that shows the shell's views wears the control skins, as quilo does.
    if("ozo_qml_plugins" IN_LIST ARG_LIBS)
        list(APPEND ARG_ENV "QT_QUICK_CONTROLS_STYLE=Ozo.Skins")
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS "${ARG_LABELS}"
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OZO_TEST_ARTIFACTS=${PROJECT_BINARY_DIR}/artifacts;${ARG_ENV}")
endfunction()
