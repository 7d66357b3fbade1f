# varnel_install_man_page(PAGE SECTION): installs the roff page PAGE, found
# beside the calling CMakeLists.txt, to share/man/manSECTION, compressed as
# Debian packages ship them (gzip -9n: no name, no time stamp).
function(varnel_install_man_page page section)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${page})
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND gzip -9n -c ${source} > ${compressed}
        DEPENDS ${source}
        COMMENT "Compressing the manual page ${page}"
        VERBATIM
    )
    add_custom_target(man_${page} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
