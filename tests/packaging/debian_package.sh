#!/usr/bin/env bash
# Builds the Debian package from the test build tree with scripts/package.sh, then checks its
# fields, its files, its licence notes and lintian's verdict (no errors, no warnings), and that a
# second build gives the same package to the byte.
# Usage: debian_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
# Pipes end in a reader that reads to the end (grep >/dev/null, sed -n 1p): with pipefail, one
# that stops early (grep -q, head) can kill the writer with SIGPIPE and fail the check at random.
build=$1
source=$2

fail() { echo "FAIL: $*"; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/test.sh installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$("$source/scripts/package.sh" --build-dir "$build" --output "$work" | tail -n1)
[ -f "$deb" ] || fail "no package was built"
version=$("$build/src/ZirnaCards" --version | cut -d' ' -f2)
[ "$(basename "$deb")" = "zirnacards_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "unexpected package name $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = zirnacards ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), the program says $version"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
depends=$(field Depends)
echo "Depends: $depends"
# What the program links, loads and shows its texts with; nothing it does not use (the X11
# plug-in is Qt Gui's own, qt6-qpa-plugins holds none the program takes).
for pkg in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libjpeg62-turbo \
           qt6-translations-l10n fonts-liberation2; do
  grep -qE "(^|, )$pkg( |,|$)" <<<"$depends" || fail "Depends lacks $pkg"
done
if grep -qE "(^|, )qt6-qpa-plugins( |,|$)" <<<"$depends"; then fail "Depends names qt6-qpa-plugins"; fi
# Wayland desktops need Qt's Wayland plug-in.
grep -qE "(^|, )qt6-wayland( |,|$)" <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland"
# Every Depends entry is a package this system knows.
for pkg in $(sed 's/([^)]*)//g; s/,/ /g' <<<"$depends"); do
  apt-cache show "$pkg" >/dev/null 2>&1 || fail "Depends names $pkg, which apt does not know"
done

dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's:^\./::' | sort >"$work/files"
for f in usr/games/zirnacards usr/libexec/zirnacards/ZirnaCards \
         usr/share/applications/zirnacards.desktop usr/share/man/man6/zirnacards.6.gz \
         usr/share/doc/zirnacards/copyright usr/share/doc/zirnacards/changelog.gz \
         usr/share/doc/zirnacards/CREDITS usr/share/icons/hicolor/scalable/apps/zirnacards.svg \
         usr/share/icons/hicolor/48x48/apps/zirnacards.png usr/share/man/nl/man6/zirnacards.6.gz \
         usr/share/lintian/overrides/zirnacards; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
grep -q '^usr/share/metainfo/.*\.metainfo\.xml$' "$work/files" || fail "the package lacks its metainfo"
if grep -E '^usr/local|^usr/bin/.' "$work/files"; then fail "files outside their places"; fi

# The packaged launcher finds the packaged program (the same relative way as installed).
dpkg-deb --extract "$deb" "$work/root"
HOME="$work" "$work/root/usr/games/zirnacards" --version | grep -x "ZirnaCards $version" >/dev/null ||
  fail "the packaged launcher does not start the packaged program"

# The copyright file in the machine-readable format, the card pictures with their font's
# holder and licence text.
copyright="$work/root/usr/share/doc/zirnacards/copyright"
head -n1 "$copyright" | grep -x 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' >/dev/null ||
  fail "the copyright file is not in the machine-readable format"
cards=$(sed -n '/^Files: data\/cards\/\*$/,/^$/p' "$copyright")
grep -q 'Noto Color Emoji' <<<"$cards" || fail "no paragraph for the card pictures' emoji"
grep -q '^Copyright:.*\|^ .*Google' <<<"$cards" || fail "the card pictures' paragraph names no holder"
grep -q '^License:.*OFL-1.1' <<<"$cards" || fail "the card pictures' paragraph names no OFL-1.1"
grep -q 'Liberation Sans' "$copyright" || fail "the copyright file does not name the font"
sed -n '/^License: OFL-1.1$/,/^$/p' "$copyright" | grep 'SIL OPEN FONT LICENSE Version 1.1' >/dev/null ||
  fail "the copyright file lacks the OFL's text"

# CREDITS names every library the program and its print module link.
credits="$work/root/usr/share/doc/zirnacards/CREDITS"
module="$work/root/usr/libexec/zirnacards/ZirnaCards-print.so"
[ -f "$module" ] || fail "the package holds no print module"
objdump -p "$module" | grep -E 'NEEDED +libQt6PrintSupport' >/dev/null ||
  fail "the print module does not link Qt 6 PrintSupport"
# The module hardened whatever flags the build was given (the program gets Debian's when the
# package is built for real): relocations resolved at load (BIND_NOW), then read-only.
readelf -d "$module" | grep -E '\(FLAGS\) +.*BIND_NOW|\(FLAGS_1\) +.*NOW' >/dev/null ||
  fail "the print module is linked without BIND_NOW"
objdump -p "$module" | grep -E '^ *RELRO ' >/dev/null || fail "the print module has no RELRO"
for soname in $(objdump -p "$work/root/usr/libexec/zirnacards/ZirnaCards" "$module" |
                  awk '/NEEDED/ {print $2}' | sort -u); do
  case "$soname" in
    libQt6*)
      module=$(sed -E 's/^libQt6([A-Za-z]+)\..*/\1/' <<<"$soname")
      name="Qt 6 $module" pattern="Qt 6 (.*, )?$module" ;;
    libjpeg.*) name=libjpeg-turbo pattern=libjpeg-turbo ;;
    libstdc++.*) name="the GNU C++ library" pattern="GNU C\+\+ (standard )?library" ;;
    libgcc_s.*) name="the GCC runtime library" pattern="GCC runtime" ;;
    libc.*|libm.*|ld-linux*) name="the GNU C library" pattern="GNU C library" ;;
    *) fail "the program links $soname, which this check does not know: add it to CREDITS and here" ;;
  esac
  grep -qE "$pattern" "$credits" || fail "CREDITS does not name $name ($soname)"
done

status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || status=$?
# Lintian complains about running as root; that line is no finding.
grep -v 'running with root privileges' "$work/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
# Reproducible: built again, from the same tree but another umask, time zone and language,
# the package is the same to the byte.
mkdir "$work/again"
deb2=$(umask 077 && TZ=Pacific/Chatham LC_ALL=C "$source/scripts/package.sh" --build-dir "$build" \
         --output "$work/again" | tail -n1)
if ! cmp -s "$deb" "$deb2"; then
  command -v diffoscope >/dev/null && diffoscope "$deb" "$deb2" | head -n 60
  dpkg-deb --fsys-tarfile "$deb" | tar -tvf - >"$work/one.txt"
  dpkg-deb --fsys-tarfile "$deb2" | tar -tvf - >"$work/two.txt"
  diff "$work/one.txt" "$work/two.txt" | head -n 20
  fail "two builds of one tree differ: $(sha256sum "$deb" "$deb2")"
fi
echo "OK: $(basename "$deb") $(sha256sum "$deb" | cut -d' ' -f1), built twice"
