#!/usr/bin/env bash
# Builds the Debian package from the test build tree with scripts/package.sh, then checks its
# fields, its files and lintian's verdict (no errors, no warnings).
# Usage: debian_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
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
# What the program links, loads and shows its texts with.
for pkg in libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo qt6-qpa-plugins \
           qt6-translations-l10n fonts-liberation2; do
  grep -qE "(^|, )$pkg( |,|$)" <<<"$depends" || fail "Depends lacks $pkg"
done
# Every Depends entry is a package this system knows.
for pkg in $(sed 's/([^)]*)//g; s/,/ /g' <<<"$depends"); do
  apt-cache show "$pkg" >/dev/null 2>&1 || fail "Depends names $pkg, which apt does not know"
done

dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's:^\./::' | sort >"$work/files"
for f in usr/games/zirnacards usr/libexec/zirnacards/ZirnaCards \
         usr/share/applications/zirnacards.desktop usr/share/man/man6/zirnacards.6.gz \
         usr/share/doc/zirnacards/copyright usr/share/doc/zirnacards/changelog.gz \
         usr/share/doc/zirnacards/CREDITS usr/share/icons/hicolor/scalable/apps/zirnacards.svg \
         usr/share/icons/hicolor/48x48/apps/zirnacards.png; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
grep -q '^usr/share/metainfo/.*\.metainfo\.xml$' "$work/files" || fail "the package lacks its metainfo"
if grep -E '^usr/local|^usr/bin/.' "$work/files"; then fail "files outside their places"; fi

# The packaged launcher finds the packaged program (the same relative way as installed).
dpkg-deb --extract "$deb" "$work/root"
HOME="$work" "$work/root/usr/games/zirnacards" --version | grep -qx "ZirnaCards $version" ||
  fail "the packaged launcher does not start the packaged program"

status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || status=$?
# Lintian complains about running as root; that line is no finding.
grep -v 'running with root privileges' "$work/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
echo "OK: $(basename "$deb")"
