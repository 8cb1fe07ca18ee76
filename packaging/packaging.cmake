# What a Debian user installs: the programs (their own folders install them),
# and here everything else the system expects of an application, then the
# package itself, built by CPack's DEB generator (scripts/package.sh).
include(GNUInstallDirs)
find_program(ZUB_GZIP gzip REQUIRED)

set(zub_packaging_source ${CMAKE_CURRENT_LIST_DIR})
set(zub_packaging_build ${CMAKE_BINARY_DIR}/packaging)
# The name the desktop, the software centres and AppStream know the program by;
# the desktop entry's file is called after it (shell/).
set(ZUB_APP_ID io.github.zubgenetico.Zubgenetico)
# The date of the release that project(VERSION ...) names: the AppStream
# release and the package's changelog carry it.
set(ZUB_RELEASE_DATE 2027-01-03)
set(ZUB_CHANGELOG_DATE "Sun, 03 Jan 2027 12:00:00 +0000")
set(ZUB_MAINTAINER "Equipo de Zubgenético <zubgenetico@users.noreply.github.com>")
set(ZUB_HOMEPAGE https://zubgenetico.github.io/)

# zub_gzip(SOURCE OUTPUT): OUTPUT is SOURCE compressed without a name or a
# time stamp (gzip -9n), so that two builds give the same bytes.
function(zub_gzip source output)
  get_filename_component(name ${output} NAME_WLE)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zub_packaging_build}/gzip
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${zub_packaging_build}/gzip/${name}
    COMMAND ${ZUB_GZIP} -9nf ${zub_packaging_build}/gzip/${name}
    COMMAND ${CMAKE_COMMAND} -E rename ${zub_packaging_build}/gzip/${name}.gz ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# Manual pages, in Spanish like the programs, with the project's version.
set(zub_pages zubgenetico-cli)
if(ZUB_BUILD_SHELL)
  list(APPEND zub_pages zubgenetico)
endif()
set(zub_packaging_outputs)
foreach(page IN LISTS zub_pages)
  set(gz ${zub_packaging_build}/man/${page}.1.gz)
  configure_file(${zub_packaging_source}/man/${page}.1.in ${zub_packaging_build}/man/${page}.1 @ONLY)
  zub_gzip(${zub_packaging_build}/man/${page}.1 ${gz})
  list(APPEND zub_packaging_outputs ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${zub_packaging_source}/completion/zubgenetico-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The documentation folder: the README, the licence in Debian's machine-readable
# form, and the package's changelog, which Debian wants in every package.
configure_file(${zub_packaging_source}/changelog.Debian.in ${zub_packaging_build}/changelog.Debian @ONLY)
zub_gzip(${zub_packaging_build}/changelog.Debian ${zub_packaging_build}/doc/changelog.Debian.gz)
list(APPEND zub_packaging_outputs ${zub_packaging_build}/doc/changelog.Debian.gz)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${zub_packaging_source}/copyright
  ${zub_packaging_build}/doc/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(zub_packaging_files ALL DEPENDS ${zub_packaging_outputs})

if(ZUB_BUILD_SHELL)
  add_subdirectory(${zub_packaging_source}/icons ${zub_packaging_build}/icons)
  configure_file(${zub_packaging_source}/${ZUB_APP_ID}.metainfo.xml.in
    ${zub_packaging_build}/${ZUB_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${zub_packaging_build}/${ZUB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zubgenetico)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZUB_MAINTAINER})
set(CPACK_PACKAGE_VENDOR "Zubgenético")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian wants them whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "restauración de imágenes con un algoritmo genético (genetic image restoration)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Zubgenético muestra, paso a paso, cómo un algoritmo genético restaura una
imagen: se abre una imagen (BMP, JPEG o GIF), se contrae a la mitad, se
expande de nuevo, se pasa a grises y se restaura; cada bloque de 4 × 4
píxeles tiene su propio algoritmo genético, cuya aptitud es la suavidad.
Cada etapa se ve en la ventana y puede guardarse como BMP, y una ventana
compara las etapas y da las medidas de calidad (ECM, PSNR, SSIM).

La herramienta zubgenetico-cli ejecuta las mismas etapas sin ventana, de
forma reproducible, y escribe un informe JSON.

Zubgenético shows, step by step, how a genetic algorithm restores a picture:
a picture (BMP, JPEG or GIF) is shrunk to half its size, enlarged again,
turned gray and restored, each 4 × 4 block by its own genetic algorithm
whose fitness is smoothness. Every stage is shown and can be saved, and a
side window compares the stages and gives quality measures.

The zubgenetico-cli tool runs the same stages without a window,
reproducibly, and writes a JSON report. The program speaks Spanish.]=])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZUB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZUB_HOMEPAGE})
# The libraries' packages, Qt's among them, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs and buttons in Spanish; the program works without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
