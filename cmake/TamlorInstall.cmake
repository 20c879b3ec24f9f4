# Install rules and the package files: find_package(Tamlor 1.0 CONFIG) and pkg-config's
# tamlor-engine.
#
#   include/tamlor/<module>/<file>.h                the headers, included as <tamlor/...>
#   <libdir>/libtamlor_{engine,savedform,headless,qtview,qt,quick,quickplugin}.{a,so}
#   <libdir>/tamlor-quick/                         the objects of the QML module's resources
#   <libdir>/cmake/Tamlor/                          TamlorConfig.cmake, its version file, targets
#   <libdir>/pkgconfig/tamlor-engine.pc
#   <libdir>/qt6/plugins/designer/                  the Qt Designer plugin, when it is built
#   <docdir>/LICENSE
include(CMakePackageConfigHelpers)

set(TAMLOR_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tamlor)
get_property(tamlor_libraries GLOBAL PROPERTY TAMLOR_LIBRARIES)

install(TARGETS ${tamlor_libraries} EXPORT TamlorTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT TamlorTargets NAMESPACE Tamlor:: DESTINATION ${TAMLOR_CONFIG_DIR})

# The QML module Tamlor, built into the library and its static plugin: the library, the plugin,
# and the objects Qt's QML build makes for them (the module's resources, its compiled QML, the
# plugin's start-up), which an application links in with Tamlor::quickplugin.
if(TARGET tamlor_quick)
  set_target_properties(tamlor_quickplugin PROPERTIES EXPORT_NAME quickplugin)
  set(quick_targets tamlor_quick tamlor_quickplugin)
  foreach(part tamlor_quick_resources_1 tamlor_quick_resources_2 tamlor_quick_qmlcache tamlor_quickplugin_init)
    if(TARGET ${part})
      list(APPEND quick_targets ${part})
    endif()
  endforeach()
  install(TARGETS ${quick_targets} EXPORT TamlorQuickTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/tamlor-quick
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT TamlorQuickTargets NAMESPACE Tamlor:: DESTINATION ${TAMLOR_CONFIG_DIR})
endif()

# The components the config file offers: the libraries of this build, by export name.
set(TAMLOR_COMPONENTS)
foreach(library IN LISTS tamlor_libraries)
  get_target_property(component ${library} EXPORT_NAME)
  list(APPEND TAMLOR_COMPONENTS ${component})
endforeach()
if(TARGET tamlor_quick)
  list(APPEND TAMLOR_COMPONENTS quick)
endif()
# A static engine links ICU wherever it goes; a shared one keeps it inside.
if(BUILD_SHARED_LIBS)
  set(TAMLOR_ENGINE_DEPENDENCY "# The shared engine keeps ICU inside.")
else()
  set(TAMLOR_ENGINE_DEPENDENCY "# The static engine links ICU wherever it goes.\nfind_dependency(ICU COMPONENTS uc)")
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TamlorConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TamlorConfig.cmake INSTALL_DESTINATION ${TAMLOR_CONFIG_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TamlorConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TamlorConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/TamlorConfigVersion.cmake
        DESTINATION ${TAMLOR_CONFIG_DIR})

# A static engine needs ICU wherever it is linked; a shared one only to load.
if(BUILD_SHARED_LIBS)
  set(TAMLOR_PC_REQUIRES "Requires.private: icu-uc")
  set(TAMLOR_PC_CFLAGS "-DTAMLOR_SHARED")
else()
  set(TAMLOR_PC_REQUIRES "Requires: icu-uc")
  set(TAMLOR_PC_CFLAGS "")
endif()
# The prefix is found from the file's own place, so an installed tree can move.
file(RELATIVE_PATH TAMLOR_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tamlor-engine.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/tamlor-engine.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tamlor-engine.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
