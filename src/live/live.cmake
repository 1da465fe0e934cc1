# ozo_live: server access. Built after the core (it reaches the core's models), before the areas.
file(GLOB_RECURSE OZO_LIVE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/connection/*.cpp ${CMAKE_CURRENT_LIST_DIR}/connection/*.h
    ${CMAKE_CURRENT_LIST_DIR}/dataaccess/*.cpp ${CMAKE_CURRENT_LIST_DIR}/dataaccess/*.h
    ${CMAKE_CURRENT_LIST_DIR}/progress/*.cpp ${CMAKE_CURRENT_LIST_DIR}/progress/*.h)
ozo_add_library(ozo_live SOURCES ${OZO_LIVE_SOURCES} LIBS ozo_core ozo_rtmp ozo_amf ozo_remoting Qt6::Network)
include(${CMAKE_CURRENT_LIST_DIR}/connection/assets/ConnectionAssets.cmake)
