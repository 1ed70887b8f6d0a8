#!/bin/sh
# Installs the build into a temporary prefix and runs the installed programs as a user of a
# packaged copy would: support files in a read-only share/tessera, no TESSERA_HOME, no display.
# Usage: install-test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
prefix=$work/prefix
share=$prefix/share/tessera

if [ "${INSIDE_READ_ONLY_SHARE:-}" != 1 ]; then
    trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
    chmod -R a-w "$share"
    # Root writes into any folder whatever its mode bits: only a read-only mount stops it.
    if [ "$(id -u)" = 0 ]; then
        if ! unshare -rm true 2>/dev/null; then
            echo "SKIP: running as root without mount namespaces, the share folder cannot be made read-only"
            exit 77
        fi
        INSIDE_READ_ONLY_SHARE=1 unshare -rm sh -c \
            'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec sh "$2" "$3" "$4"' \
            sh "$share" "$0" "$build" "$work"
        exit $?
    fi
else
    work=$2
    prefix=$work/prefix
    share=$prefix/share/tessera
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() { # expect NAME EXPECTED ACTUAL
    [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

if touch "$share/probe" 2>/dev/null; then
    rm -f "$share/probe"
    fail "the installed share folder is writable; the test needs it read-only"
fi
before=$(ls -la "$share")

unset TESSERA_HOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
bin=$prefix/bin

for program in tessera ravel asn2xsd; do
    [ -x "$bin/$program" ] || fail "$bin/$program is not installed"
done
[ -s "$share/Bulk_Template.docx" ] || fail "the report template $share/Bulk_Template.docx is not installed"
version=$(grep -m1 'project(Tessera VERSION' "$(dirname "$0")/../../CMakeLists.txt" | sed 's/.*VERSION \([0-9.]*\).*/\1/')
for path in "$bin"/*; do
    program=$(basename "$path")
    expected="$program $version"
    [ "$program" = ravel ] && expected="ravel 0.2.28"
    expect "$program --version" "$expected" "$("$path" --version 2>&1)"
    [ -f "$prefix/share/man/man1/$program.1" ] || fail "$program has no manual page"
done

# Without a display: one line and exit status 1.
status=0; out=$("$bin/tessera" 2>&1) || status=$?
expect "tessera without a display: exit status" 1 "$status"
expect "tessera without a display: lines" 1 "$(printf '%s\n' "$out" | wc -l)"
case $out in "tessera: cannot open a window: no display"*) ;; *) fail "tessera without a display said: $out" ;; esac

# Batch conversions read the support files from the read-only share folder and write
# where the command says.
run=$work/run
mkdir -p "$run"
printf '# next record\r\nDESCRIPTIVE NAME: Vehicle Speed <End>\r\nASN1 NAME: VehicleSpeed <End>\r\n' >"$run/tags.txt"
mkdir -p "$run/out"
status=0; (cd "$run" && "$bin/ravel" --batch xml tags.txt out/speed 2>"$work/xml.err") || status=$?
expect "ravel --batch xml: exit status" 0 "$status"
grep -q '<DESCRIPTIVE-NAME>Vehicle Speed</DESCRIPTIVE-NAME>' "$run/out/speed.XML" 2>/dev/null \
    || fail "ravel --batch xml wrote no element: $(cat "$work/xml.err")"
status=0; (cd "$run" && "$bin/ravel" --batch access tags.txt mydb 2>"$work/access.err") || status=$?
expect "ravel --batch access: exit status" 0 "$status"
[ -s "$run/mydb.mdb" ] && [ -s "$run/mydb_Log.txt" ] || fail "ravel --batch access: $(cat "$work/access.err")"
tail -n 1 "$work/access.err" | grep -q "^Files written: $run/mydb.mdb, $run/mydb_Log.txt$" \
    || fail "ravel --batch access did not name its files: $(tail -n 1 "$work/access.err")"

status=0; out=$(echo 'Count ::= INTEGER (0..100)' | "$bin/asn2xsd" 2>"$work/asn.err") || status=$?
expect "asn2xsd: exit status" 0 "$status"
case $out in *'<xsd:simpleType name="Count">'*) ;; *) fail "asn2xsd printed: $out $(cat "$work/asn.err")" ;; esac
# TESSERA_HOME comes before the installed share folder.
status=0; err=$(echo 'A ::= BOOLEAN' | TESSERA_HOME="$work/nowhere" "$bin/asn2xsd" 2>&1 >/dev/null) || status=$?
expect "asn2xsd with TESSERA_HOME: exit status" 2 "$status"
expect "asn2xsd with TESSERA_HOME: message" \
    "asn2xsd: cannot read the control database $work/nowhere/Tessera_Settings.mdb: No such file or directory" "$err"

# The windows start from the read-only folder; Ravel's outputs go to the user's data folder.
status=0; QT_QPA_PLATFORM=offscreen RAVEL_SCREENSHOT="$work/ravel.png" "$bin/ravel" >"$work/ravel.out" 2>&1 || status=$?
expect "ravel window: exit status" 0 "$status"
[ -s "$work/ravel.png" ] || fail "the ravel window did not start: $(cat "$work/ravel.out")"
[ -d "$XDG_DATA_HOME/Ravel" ] || fail "ravel made no output folder in the user's data folder"
status=0; QT_QPA_PLATFORM=offscreen TESSERA_SCREENSHOT="$work/tessera.png" "$bin/tessera" >"$work/tessera.out" 2>&1 || status=$?
expect "tessera window: exit status" 0 "$status"
[ -s "$work/tessera.png" ] || fail "the tessera window did not start: $(cat "$work/tessera.out")"

expect "share folder unchanged" "$before" "$(ls -la "$share")"

# Desktop entries, icons and manual pages.
apps=$prefix/share/applications
for entry in tessera ravel; do
    [ -f "$apps/$entry.desktop" ] || fail "$entry.desktop is not installed"
    out=$(desktop-file-validate "$apps/$entry.desktop" 2>&1) || fail "desktop-file-validate $entry.desktop: $out"
    [ -z "$out" ] || fail "desktop-file-validate $entry.desktop: $out"
    icon=$prefix/share/icons/hicolor/scalable/apps/$entry.svg
    xmllint --noout "$icon" 2>&1 || fail "$icon is not an SVG file"
done
for file in "$prefix"/share/man/man1/*.1; do
    page=$(basename "$file" .1)
    out=$(groff -man -Tutf8 -ww -z "$file" 2>&1)
    [ -z "$out" ] || fail "groff warns about $page.1: $out"
    out=$(MANPAGER=cat MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$out" ] || fail "man -l warns about $page.1: $out"
    MANPAGER=cat MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "^NAME" || fail "man -l shows no NAME in $page.1"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install test passed"
