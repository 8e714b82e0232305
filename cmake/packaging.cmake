# The Debian package: "cpack -G DEB" in the build folder, after the build, makes
# turnstile_<version>_<architecture>.deb with the programs, the data files and the man pages.
set(CPACK_PACKAGE_NAME turnstile)
set(CPACK_PACKAGE_VENDOR "Turnstile")
set(TURNSTILE_PACKAGE_MAINTAINER "Turnstile maintainers"
    CACHE STRING "The Maintainer field of the Debian package: name <address>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TURNSTILE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Students build proofs in the sequent calculus of classical logic as a tree, one\n\
checked rule step at a time, in an ordinary terminal of 80 x 25. turnstile-teacher\n\
checks a teacher's task file before the students get it, grades the results files\n\
they hand in and sets their proofs in LaTeX.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries (the ncurses runtime, the C++ library) come from what the programs are
# linked against, in the versions this machine has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The LaTeX of proofs is compiled with pdflatex and the bussproofs package.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "texlive-latex-base, texlive-science")

# A source package holds the sources only, not the builds or a student's workspace.
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/;/build/;/workspace/;/out/;/play/")

include(CPack)
