# The Debian package (scripts/package.sh builds it): the installed files of Desktop.cmake
# under /usr. The libraries the program links come from dpkg-shlibdeps; the dependencies it
# cannot see are named here: OpenSSL, which Qt loads at run time for HTTPS, and the icon
# theme the icons go into. The MIME and desktop databases are brought up to date by the
# triggers of shared-mime-info and desktop-file-utils, so the package needs no scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VENDOR "Orvanta")
set(CPACK_PACKAGE_CONTACT "Orvanta developers <support@orvanta.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal task manager for getting things done")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvanta keeps one outline of areas, goals, projects, tasks and ideas and derives the \
working lists from it: next actions by context and priority, projects, goals, ideas, \
finished and tagged items, a day planner and statistics. English and Czech.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.orvanta.com")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libssl3, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
