# What `cmake --install` puts in place besides the program, so that the desktop knows
# Orvanta as a program: its menu entry with the Quick add action, its icon at the theme's
# sizes, the data file's MIME type, the software-centre description and the manual page.
include(GNUInstallDirs)

set(ORV_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(ORV_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/icons/orvanta.svg)

# PNG icons rendered from the SVG at build time by a small Qt program.
add_executable(orv_renderpng tools/renderpng.cpp)
target_link_libraries(orv_renderpng PRIVATE Qt6::Gui Qt6::Svg)
set(ORV_ICON_SIZES 16 22 24 32 48 64 128 256)
set(orv_icon_pngs)
foreach(size IN LISTS ORV_ICON_SIZES)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/orvanta.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        # (in a sanitizer build the tool's leaks at exit are no concern of the build)
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:orv_renderpng> ${ORV_ICON_SVG} ${size} ${png}
        DEPENDS orv_renderpng ${ORV_ICON_SVG}
        COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
    list(APPEND orv_icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The version goes into the manual page and the release list of the metainfo file.
configure_file(${ORV_DESKTOP_DIR}/orvanta.1 ${CMAKE_BINARY_DIR}/man/orvanta.1 @ONLY)
configure_file(${ORV_DESKTOP_DIR}/com.orvanta.Orvanta.metainfo.xml
               ${CMAKE_BINARY_DIR}/desktop/com.orvanta.Orvanta.metainfo.xml @ONLY)
set(ORV_MAN_GZ ${CMAKE_BINARY_DIR}/man/orvanta.1.gz)
add_custom_command(OUTPUT ${ORV_MAN_GZ}
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/man/orvanta.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/orvanta.1
    COMMENT "Compressing the manual page" VERBATIM)

add_custom_target(orv_desktop_files ALL DEPENDS ${orv_icon_pngs} ${ORV_MAN_GZ})

install(TARGETS orvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ORV_DESKTOP_DIR}/orvanta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORV_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ORV_DESKTOP_DIR}/orvanta-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME orvanta.xml)
install(FILES ${CMAKE_BINARY_DIR}/desktop/com.orvanta.Orvanta.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ORV_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
