# The Debian package: CPack's DEB generator over the install rules, run by
# scripts/package.sh. Depends are computed from the binaries, plus what the
# message boxes open at run time: SDL_ttf (loaded, not linked, so the
# computed Depends cannot see it; 2.0.15 has every function they load) and
# the font.
set(QUILLORY_MAINTAINER "Quillory maintainers <maintainers@users.noreply.c-seed-31373da5.example>"
    CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUILLORY_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "area-capture arcade game")
set(CPACK_PACKAGE_DESCRIPTION
"Steer a point over a playfield that hides a picture. Lines drawn from
claimed ground become wall when they reach claimed ground again, and every
enclosed region without a monster fills with the hidden picture. Five kinds
of monsters roam the field; claim 75 % of it to win the level and see the
whole picture in a viewer, then the next picture waits.

Module music, sound effects, English and German texts. Every game is
recorded and can be replayed. The package includes onearc, which packs
players' own pictures and music into the game's archives.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLORY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-ttf-2.0-0 (>= 2.0.15), libjpeg62-turbo (>= 1.3.1), fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian wants the manual pages and the changelog compressed; cmake --install
# leaves them as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-stage.cmake)

include(CPack)
