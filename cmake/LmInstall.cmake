# Installed layout (GNUInstallDirs: LIBDIR is lib, or lib/<multiarch> for a /usr prefix):
#   BINDIR/                   the tools (lmhost, layout-render, layout-edit when built)
#   LIBDIR/lumora/            lmPlugin_vEza.so and liblmole.so
#   LIBDIR/lumora/Direzivav_redist/  the pad runtime stand-in and the default back.lmb
#   INCLUDEDIR/lumora/        lmPlugin_vEza.h, the exports for host authors
# RPATHs are relative ($ORIGIN), so the tree works wherever it is put.
include(GNUInstallDirs)
set(LM_INSTALL_PLUGIN_DIR ${CMAKE_INSTALL_LIBDIR}/lumora)
# The plug-in folder as seen from the tools' folder: lmhost looks there, the RPATHs point there.
file(RELATIVE_PATH LM_PLUGIN_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/lumora)
target_compile_definitions(lmhostapi PRIVATE LM_PLUGIN_DIR_FROM_BIN="${LM_PLUGIN_DIR_FROM_BIN}")

foreach(tool IN ITEMS lmhost layout-render layout-edit)
    if(TARGET ${tool})
        set_target_properties(${tool} PROPERTIES INSTALL_RPATH "$ORIGIN/${LM_PLUGIN_DIR_FROM_BIN}")
        install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

set_target_properties(lmPlugin_vEza lmole PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS lmPlugin_vEza lmole LIBRARY DESTINATION ${LM_INSTALL_PLUGIN_DIR})

foreach(server IN ITEMS padrt_vzW25COM padrt_IvEzaEnum padrt_dzwedgeu padrt_vzUtil)
    set_target_properties(${server} PROPERTIES INSTALL_RPATH "$ORIGIN/..;$ORIGIN")
    install(TARGETS ${server} LIBRARY DESTINATION ${LM_INSTALL_PLUGIN_DIR}/Direzivav_redist)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/bin/Direzivav_redist/back.lmb
        DESTINATION ${LM_INSTALL_PLUGIN_DIR}/Direzivav_redist)

install(FILES ${PROJECT_SOURCE_DIR}/include/lumora/lmPlugin_vEza.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lumora)
