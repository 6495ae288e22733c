#!/usr/bin/env bash
# Checks one aspect of the installed program. The build tree is installed into a fresh
# temporary prefix, not the one it was configured with, as a packager or a user moving it would.
#
# Usage: installed.sh CHECK BUILD_DIR SOURCE_DIR
#   metainfo   the AppStream metainfo and the desktop entry pass their validators and agree
#   manpage    the man pages (English and Dutch) render without warnings and say what they must
#   relocated  the desktop entry's Exec line starts the program from the moved prefix
#   launcher   the command and a home folder: where it starts, a missing HOME, a clean path
#   uninstall  the README's uninstall leaves nothing behind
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
  # The screenshots are the README's pictures, published under the home page; without a home
  # page configured there is no address at all.
  for image in $(sed -n 's:.*<image>.*/\([^/]*\)</image>.*:\1:p' "$metainfo"); do
    grep -q "(docs/$image)" "$source/README.md" || fail "screenshot $image is not a README picture"
  done
  homepage=$(sed -n 's/^ZIRNA_HOMEPAGE:[A-Z]*=//p' "$build/CMakeCache.txt")
  if [ -n "$homepage" ]; then
    [ "$(grep -c '<image>' "$metainfo")" -eq 2 ] || fail "expected the two README screenshots"
  elif grep -nE 'https?:|@' "$metainfo"; then
    fail "the metainfo names an address though no home page is configured"
  fi
  grep -q '<developer' "$metainfo" || fail "the metainfo has no developer"
  # Debian 12's AppStream (0.16) reads the developer's name only in this older form.
  grep -q '<developer_name>The ZirnaCards developers</developer_name>' "$metainfo" ||
    fail "the metainfo has no developer_name for AppStream 0.16"
  # Every release the help window lists, newest first, the newest the program's version.
  help_releases=$(grep -rhoE '" Versie [0-9]+\.[0-9]+  -  [0-9]+ [a-z]+ [0-9]{4}"' "$source/src" |
                  sed -E 's/" Versie ([0-9.]+)  -  ([0-9]+) ([a-z]+) ([0-9]+)"/\1 \2 \3 \4/')
  [ -n "$help_releases" ] || fail "found no releases in the help text"
  months=(januari februari maart april mei juni juli augustus september oktober november december)
  expected=""
  while read -r version day month year; do
    for i in "${!months[@]}"; do [ "${months[$i]}" = "$month" ] && m=$((i + 1)); done
    expected+=$(printf '%s %04d-%02d-%02d' "$version" "$year" "$m" "$day")$'\n'
  done <<<"$help_releases"
  listed=$(sed -n 's:.*<release version="\([^"]*\)" date="\([^"]*\)".*:\1 \2:p' "$metainfo")
  [ "$listed" = "${expected%$'\n'}" ] || { echo "help: $expected"; echo "metainfo: $listed"; fail "the releases differ from the help window's"; }
  [ "$(head -n1 <<<"$listed" | cut -d' ' -f1)" = "$("$prefix/libexec/zirnacards/ZirnaCards" --version | cut -d' ' -f2)" ] ||
    fail "the newest release is not the program's version"

  # The desktop entry: English plain, Dutch in [nl], its summary the metainfo's in both.
  entry="$prefix/share/applications/$desktop"
  key() { sed -n "s/^$1=//p" "$entry"; }
  summary() { sed -n "s|.*<summary$1>\(.*\)</summary>.*|\1|p" "$metainfo"; }
  [ "$(key Comment)" = "$(summary '')" ] || fail "Comment \"$(key Comment)\" is not the metainfo's summary"
  [ "$(key 'Comment\[nl\]')" = "$(summary ' xml:lang="nl"')" ] || fail "Comment[nl] is not the metainfo's Dutch summary"
  for k in GenericName Keywords; do
    [ -n "$(key "$k")" ] && [ -n "$(key "$k\\[nl\\]")" ] || fail "$k lacks its English or Dutch form"
  done
  grep -qi 'oracle' <<<"$(key Keywords)" || fail "English keywords lack \"oracle\""
  grep -qi 'orakel' <<<"$(key 'Keywords\[nl\]')" || fail "Dutch keywords lack \"orakel\""
  ;;

manpage)
  need man man-db
  version=$("$prefix/libexec/zirnacards/ZirnaCards" --version)
  # English where man looks first, Dutch where it looks for a Dutch reader.
  for lang in en nl; do
    case $lang in
      en) page="$prefix/share/man/man6/zirnacards.6"
          words=("EXIT STATUS" "home folder" "X11 or Wayland" "qt6-wayland") ;;
      nl) page="$prefix/share/man/nl/man6/zirnacards.6"
          words=("AFSLUITSTATUS" "persoonlijke map" "X11 of Wayland" "qt6-wayland") ;;
    esac
    [ -f "$page" ] || fail "no $lang man page in section 6"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/warnings.txt" ||
      fail "man could not render the $lang page"
    [ ! -s "$work/warnings.txt" ] || { cat "$work/warnings.txt"; fail "the $lang page renders with warnings"; }
    cat "$work/page.txt"
    # Words as one line: the page breaks its lines anywhere.
    tr -s ' \n' '  ' <"$work/page.txt" >"$work/words.txt"
    # The journal, its backup, lock and temporary files, each in the home folder.
    for expect in "zirnacards - " "--help" "--version" "~/ZirnaCards.txt" "~/ZirnaCards.bak" \
                  "~/ZirnaCards.txt.lock" "~/ZirnaCards.txt.zc-XXXXXXXXXXXX-NNNNNNNN.tmp" \
                  "~/ZirnaCards.bak.zc-XXXXXXXXXXXX-NNNNNNNN.tmp" \
                  "$version" "${words[@]}"; do
      grep -qF -- "$expect" "$work/words.txt" || fail "the $lang page does not mention \"$expect\""
    done
  done
  # The help names the same place.
  "$prefix/libexec/zirnacards/ZirnaCards" --help | tr '\n' ' ' | grep 'ZirnaCards.txt in uw persoonlijke map' >/dev/null ||
    fail "--help does not say the journal is in the home folder"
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
  win=$(DISPLAY=":$display" timeout 20 xdotool search --sync --onlyvisible --name '^Zirna DagKaarten vs ' | sed -n 1p)
  [ -n "$win" ] || { cat "$work/app.log"; fail "the main window did not appear"; }
  [ "$(readlink "/proc/$app/exe")" = "$prefix/libexec/zirnacards/ZirnaCards" ] ||
    fail "the running program is $(readlink "/proc/$app/exe")"
  [ "$(readlink "/proc/$app/cwd")" = "$work/home" ] || fail "the program does not run in the home folder"
  ;;

launcher)
  launcher="$prefix/bin/zirnacards"
  version=$("$prefix/libexec/zirnacards/ZirnaCards" --version)
  mkdir "$work/elsewhere"
  cd "$work/elsewhere"
  # Help and version work whatever HOME is.
  for home in "$work/missing" ""; do
    for option in --help -h --version -v; do
      HOME="$home" "$launcher" "$option" >"$work/out.txt" 2>&1 ||
        fail "$option with HOME=\"$home\" fails: $(cat "$work/out.txt")"
    done
    HOME="$home" "$launcher" --version | grep -x "$version" >/dev/null || fail "--version with HOME=\"$home\""
  done
  # Otherwise a missing home folder is told in Dutch, before any window, and nothing starts.
  for home in "$work/missing" ""; do
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" "$launcher" >"$work/out.txt" 2>&1 || status=$?
    [ "$status" -eq 1 ] || fail "HOME=\"$home\": status $status, expected 1"
    grep -q 'persoonlijke map' "$work/out.txt" || fail "HOME=\"$home\": no Dutch message: $(cat "$work/out.txt")"
    if grep -qiE 'can.t cd|No such file|not found' "$work/out.txt"; then fail "HOME=\"$home\": a shell error"; fi
  done
  [ ! -e "$work/missing" ] || fail "the launcher made the missing home folder"

  # From a terminal in another folder, through a link and a path with "..": the program runs
  # in the home folder under its own clean name.
  mkdir "$work/home" "$work/links"
  ln -s "$prefix/bin/zirnacards" "$work/links/zirnacards"
  cat >"$work/fake-program.sh" <<'EOS'
#!/bin/sh
printf '%s\n' "$0" "$(pwd)" >"$ZIRNA_REPORT"
EOS
  chmod +x "$work/fake-program.sh"
  # The launcher itself, run from a copy whose program is a stand-in that reports how it ran.
  mkdir -p "$work/copy/bin" "$work/copy/libexec/zirnacards"
  cp "$launcher" "$work/copy/bin/zirnacards"
  cp "$work/fake-program.sh" "$work/copy/libexec/zirnacards/ZirnaCards"
  ln -s "$work/copy/bin/zirnacards" "$work/links/copy"
  HOME="$work/home" ZIRNA_REPORT="$work/report" "$work/links/../links/copy" ||
    fail "the launcher did not start the program"
  [ "$(sed -n 1p "$work/report")" = "$(readlink -f "$work")/copy/libexec/zirnacards/ZirnaCards" ] ||
    fail "the program runs as $(sed -n 1p "$work/report"), not by its clean path"
  [ "$(sed -n 2p "$work/report")" = "$work/home" ] || fail "the program runs in $(sed -n 2p "$work/report")"
  ;;

uninstall)
  # The README's commands, on this prefix and its list of installed files.
  find "$prefix" -type f -o -type l >"$work/manifest"
  commands=$(sed -n '/^    sudo xargs -d /,/^$/p' "$source/README.md" | sed 's/^    //')
  [ -n "$commands" ] || fail "the README has no uninstall commands"
  commands=${commands//build-release\/install_manifest.txt/$work/manifest}
  commands=${commands//\/usr\/local/$prefix}
  commands=${commands//sudo /}
  echo "$commands"
  bash -euo pipefail -c "$commands" || fail "the uninstall commands fail"
  left=$(find "$prefix" -mindepth 1)
  [ -z "$left" ] || fail "the uninstall leaves: $left"
  ;;

*) fail "unknown check $check" ;;
esac
echo "OK: $check"
