# The QML module of ozo_live (Ozo.Live), made as in core/CMakeLists.txt: executables that load it
# link ozo_liveplugin and name Q_IMPORT_QML_PLUGIN(Ozo_LivePlugin) once. Included right after the
# ozo_live target is made. For now it holds the connection icons; the library's QML files join
# this one call when they come.
set(OZO_CONNECTION_ICONS doing.svg done.svg fail.svg wait.svg connection.svg)
set(OZO_CONNECTION_ICON_FILES)
foreach(icon IN LISTS OZO_CONNECTION_ICONS)
    set(file ${CMAKE_CURRENT_LIST_DIR}/icons/${icon})
    # Included from another folder: the alias keeps the resource path independent of it.
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS connection/assets/icons/${icon})
    list(APPEND OZO_CONNECTION_ICON_FILES ${file})
endforeach()
# The views of the content files and of the conversion progress, by paths inside the module.
set(OZO_LIVE_QML_FILES)
foreach(qml progress/view/ProgressPanel.qml progress/view/LoadProgressBar.qml progress/view/LoadProgressBarSkin.qml
        dataaccess/view/FileSelectWindow.qml dataaccess/view/ClassContentItemRenderer.qml
        dataaccess/view/ClassContentFileRenderer.qml)
    set(file ${CMAKE_CURRENT_LIST_DIR}/../../${qml})
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${qml})
    list(APPEND OZO_LIVE_QML_FILES ${file})
endforeach()
qt_add_qml_module(ozo_live
    URI Ozo.Live
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/Ozo/Live
    RESOURCES ${OZO_CONNECTION_ICON_FILES}
    QML_FILES ${OZO_LIVE_QML_FILES}
    IMPORTS Ozo.Core
)
# The generated type registration includes registered headers by their bare file names.
target_include_directories(ozo_live PRIVATE
    ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../lang
    ${CMAKE_CURRENT_LIST_DIR}/../../progress/model ${CMAKE_CURRENT_LIST_DIR}/../../progress/lang
    ${CMAKE_CURRENT_LIST_DIR}/../../dataaccess/model)
