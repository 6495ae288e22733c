#!/usr/bin/env bash
# Builds the Debian package dist/zirnacards_<version>_<arch>.deb (installing what is missing).
#
#   scripts/package.sh [--build-dir DIR] [--output DIR]
#
# Without --build-dir it configures and builds an optimised tree of its own (build-deb). With
# it, the given tree is installed as it is (its program is brought up to date first). The
# maintainer field comes from DEBFULLNAME and DEBEMAIL when they are set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=""
output="$root/dist"
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build=$(cd "$2" && pwd); shift 2 ;;
    --output) mkdir -p "$2"; output=$(cd "$2" && pwd); shift 2 ;;
    *) echo "Gebruik: scripts/package.sh [--build-dir MAP] [--output MAP]" >&2; exit 1 ;;
  esac
done

source "$root/scripts/packages.sh"
"$root/scripts/ensure-packages.sh" "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# Reproducible: one commit gives the same package, byte for byte. Every time in it (the
# resources built into the program, the files' times in the archive) is the changelog's.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/data/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C.UTF-8
umask 022

if [ -z "$build" ]; then
  build="$root/build-deb"
  # Debian's own compiler and linker flags, with every hardening feature.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZIRNA_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target zirnacards

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
homepage=$(cache_value ZIRNA_HOMEPAGE)
arch=$(dpkg --print-architecture)
maintainer="${DEBFULLNAME:-ZirnaCards developers} <${DEBEMAIL:-zirnacards@zirnacards.nl}>"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

# Debian keeps games in /usr/games. The launcher finds the program as "../libexec/..." from its
# own folder, which holds there as well.
mkdir -p "$stage/usr/games"
mv "$stage/usr/bin/zirnacards" "$stage/usr/games/zirnacards"
rmdir "$stage/usr/bin"

doc="$stage/usr/share/doc/zirnacards"
program="$stage/usr/libexec/zirnacards/ZirnaCards"
print_module="$stage/usr/libexec/zirnacards/ZirnaCards-print.so"
# Debian keeps one copy of the licence text; the copyright file points to it.
rm "$doc/LICENSE"
install -m 644 "$root/data/debian/copyright" "$doc/copyright"
gzip -9n -c "$root/data/debian/changelog" >"$doc/changelog.gz"
gzip -9n "$stage/usr/share/man/man6/zirnacards.6" "$stage/usr/share/man/nl/man6/zirnacards.6"
install -D -m 644 "$root/data/debian/lintian-overrides" "$stage/usr/share/lintian/overrides/zirnacards"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$program" "$print_module"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$program" "$stage/usr/games/zirnacards"

# The libraries the program and its print module link, with their versions, as dpkg-shlibdeps finds them; then
# what it loads or uses without linking: Qt's Dutch texts and the font. The X11 screen
# plug-in comes with Qt Gui; the Wayland one is recommended, as not every desktop needs it.
mkdir -p "$work/src/debian"
printf 'Source: zirnacards\n\nPackage: zirnacards\nArchitecture: any\n' >"$work/src/debian/control"
shlibs=$(cd "$work/src" && dpkg-shlibdeps -O -e"$program" -e"$print_module" 2>/dev/null |
           sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "dpkg-shlibdeps found no libraries" >&2; exit 1; }
depends="$shlibs, qt6-translations-l10n, fonts-liberation2"
recommends="qt6-wayland"

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/md5sums"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s|@VERSION@|$version|" -e "s|@ARCH@|$arch|" -e "s|@MAINTAINER@|$maintainer|" \
    -e "s|@SIZE@|$size|" -e "s|@DEPENDS@|$depends|" -e "s|@RECOMMENDS@|$recommends|" \
    -e "s|@HOMEPAGE@|$homepage|" -e '/^Homepage: $/d' \
    "$root/data/debian/control.in" >"$stage/DEBIAN/control"
# Every file dated no later than the changelog, whenever it was built or checked out.
find "$stage" -newermt "@$SOURCE_DATE_EPOCH" -print0 |
  xargs -0r touch --no-dereference --date="@$SOURCE_DATE_EPOCH"

mkdir -p "$output"
deb="$output/zirnacards_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
