# Installing the game: `cmake --install build --prefix DIR` lays out a program that runs from any
# folder and finds its assets in ../share/vaultry beside its own executable.
include(GNUInstallDirs)

add_executable(raster_icon ${CMAKE_SOURCE_DIR}/tools/install/raster_icon.cpp)
target_link_libraries(raster_icon PRIVATE PkgConfig::SDL2)

set(VAULTRY_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_svg ${CMAKE_SOURCE_DIR}/assets/sprites/UI/app_icon.svg)
add_custom_command(OUTPUT ${icon_dir}/256x256/vaultry.png
  COMMAND raster_icon ${icon_svg} ${icon_dir} ${VAULTRY_ICON_SIZES}
  DEPENDS raster_icon ${icon_svg}
  COMMENT "Rasterising the program's icons")
set(man_page ${CMAKE_BINARY_DIR}/vaultry.6)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vaultry> -DOUT=${man_page}
          -P ${CMAKE_SOURCE_DIR}/tools/install/help2man.cmake
  DEPENDS vaultry ${CMAKE_SOURCE_DIR}/tools/install/help2man.cmake
  COMMENT "Writing the man page from --help")
add_custom_target(install_files ALL DEPENDS ${icon_dir}/256x256/vaultry.png ${man_page})

install(TARGETS vaultry RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vaultry
        REGEX "/rooms/test$" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/vaultry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME vaultry.svg)
foreach(size ${VAULTRY_ICON_SIZES})
  install(FILES ${icon_dir}/${size}x${size}/vaultry.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

add_test(NAME Install.InstalledGamePlaysLevelOneFromAnyFolder
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
