# The Debian packages the project needs, by use. Sourced by the other scripts.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev
                libjpeg62-turbo-dev fonts-liberation2 ccache qt6-translations-l10n)
# Building the Debian package (scripts/package.sh).
PACKAGE_PACKAGES=(dpkg-dev binutils)
# The tests check the installed files and the package with these as well; poppler-utils and
# python3 read the PDF and CSV files the program writes, as other programs would.
# The desktop tests run the program under headless Wayland compositors (one with a seat and a
# virtual keyboard, wtype; its clipboard read by wl-paste) and read it through
# the accessibility bus (AT-SPI) under a session bus of their own. acl and attr give a shared
# journal an ACL and extended attributes, for the tests that check a save keeps them. The sync
# tests run two Syncthing instances on 127.0.0.1 with a copy of the program in each folder.
TEST_PACKAGES=(googletest libgtest-dev xvfb xauth xdotool xclip poppler-utils python3
               "${PACKAGE_PACKAGES[@]}" appstream desktop-file-utils man-db groff-base lintian
               weston sway wtype wl-clipboard qt6-wayland at-spi2-core python3-pyatspi dbus acl attr
               syncthing)
BENCH_PACKAGES=(libbenchmark-dev)
# Redrawing the card pictures (tools/make-cards.sh): the emblems are the emoji font's.
TOOLS_PACKAGES=(fonts-noto-color-emoji fonts-liberation2)
