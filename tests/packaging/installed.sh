#!/usr/bin/env bash
# Checks one aspect of the installed program. The build tree is installed into a fresh
# temporary prefix, not the one it was configured with, as a packager or a user moving it would.
#
# Usage: installed.sh CHECK BUILD_DIR SOURCE_DIR
#   metainfo   the AppStream metainfo and the desktop entry pass their validators
#   manpage    the man page renders without warnings and says what it must
#   relocated  the desktop entry's Exec line starts the program from the moved prefix
set -euo pipefail
check=$1
build=$2
source=$3

fail() { echo "FAIL: $*"; exit 1; }
need() {
  command -v "$1" >/dev/null || fail "$1 is not installed (Debian package $2; scripts/test.sh installs it)"
}

work=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
prefix="$work/opt/x"
cmake --install "$build" --prefix "$prefix" >/dev/null

case "$check" in
metainfo)
  need appstreamcli appstream
  need desktop-file-validate desktop-file-utils
  metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "metainfo does not validate"
  # Its file name is its id, and it launches the installed desktop entry.
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
  [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "metainfo file is not named after its id $id"
  desktop=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  [ -f "$prefix/share/applications/$desktop" ] || fail "launchable $desktop is not installed"
  desktop-file-validate "$prefix/share/applications/$desktop" || fail "desktop entry does not validate"
  # The screenshots are the README's pictures.
  for image in $(sed -n 's:.*<image>.*/\([^/]*\)</image>.*:\1:p' "$metainfo"); do
    grep -q "(docs/$image)" "$source/README.md" || fail "screenshot $image is not a README picture"
  done
  [ "$(grep -c '<image>' "$metainfo")" -eq 2 ] || fail "expected the two README screenshots"
  ;;

manpage)
  need man man-db
  page="$prefix/share/man/man6/zirnacards.6"
  [ -f "$page" ] || fail "no man page in section 6"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/warnings.txt" ||
    fail "man could not render the page"
  [ ! -s "$work/warnings.txt" ] || { cat "$work/warnings.txt"; fail "the page renders with warnings"; }
  cat "$work/page.txt"
  for expect in "zirnacards - " "--help" "--version" "ZirnaCards.txt" "ZirnaCards.bak" "AFSLUITSTATUS" \
                "persoonlijke map" "X11 of Wayland"; do
    grep -qF -- "$expect" "$work/page.txt" || fail "the page does not mention \"$expect\""
  done
  # The version it names is the program's.
  version=$("$prefix/libexec/zirnacards/ZirnaCards" --version)
  grep -qF "$version" "$work/page.txt" || fail "the page does not name $version"
  ;;

relocated)
  for tool in Xvfb xdotool; do need "$tool" "xvfb, xdotool"; done
  configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
  [ "$configured" != "$prefix" ] || fail "the test needs a prefix other than the configured one"
  if grep -rlF "$configured/" "$prefix"; then fail "installed files name the configured prefix $configured"; fi
  # One user command, which is not the program itself.
  [ "$(ls "$prefix/bin")" = "zirnacards" ] || fail "bin/ holds more than the zirnacards command: $(ls "$prefix/bin")"
  for f in share/doc/zirnacards/LICENSE share/doc/zirnacards/CREDITS; do
    [ -s "$prefix/$f" ] || fail "$f is not installed"
  done
  exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/zirnacards.desktop")
  [ "$exec_line" = "zirnacards" ] || fail "Exec is \"$exec_line\", not the bare command"

  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  exec 3<>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  display=$(head -n1 "$work/display")
  [ -n "$display" ] || fail "Xvfb did not start"

  # Started as a desktop would: the Exec line through the search path, from another folder.
  mkdir "$work/home" "$work/elsewhere"
  cd "$work/elsewhere"
  env -u QT_QPA_PLATFORM DISPLAY=":$display" HOME="$work/home" PATH="$prefix/bin:$PATH" \
    $exec_line >"$work/app.log" 2>&1 &
  app=$!
  win=$(DISPLAY=":$display" timeout 20 xdotool search --sync --onlyvisible --name '^Zirna DagKaarten vs ' | head -n1)
  [ -n "$win" ] || { cat "$work/app.log"; fail "the main window did not appear"; }
  [ "$(readlink "/proc/$app/exe")" = "$prefix/libexec/zirnacards/ZirnaCards" ] ||
    fail "the running program is $(readlink "/proc/$app/exe")"
  [ "$(readlink "/proc/$app/cwd")" = "$work/home" ] || fail "the program does not run in the home folder"
  ;;

*) fail "unknown check $check" ;;
esac
echo "OK: $check"
