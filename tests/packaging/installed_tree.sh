#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and runs the installed programs there with an empty environment, so
# nothing but the installed layout and the programs' RPATHs can lead them to their libraries and data.
#   installed_tree.sh BUILD_DIR CATALOGUE_PROBE
set -u
build=$1
probe=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/dimen-prefix.XXXXXX") || exit 1
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Only the sanitizers' own settings pass into the clean environment; they lead no lookup anywhere.
run_clean() {
    env -i PATH=/usr/bin:/bin HOME="$prefix/home" ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
        ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} "$@"
}

# The install writes its list of files into the build folder: the list that was there comes back afterwards,
# and none is left when there was none.
manifest="$build/install_manifest.txt"
if [ -f "$manifest" ]; then cp -p "$manifest" "$prefix/manifest.saved"; fi
restore_manifest() {
    if [ -f "$prefix/manifest.saved" ]; then mv -f "$prefix/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
}
trap 'restore_manifest; rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log" >&2; exit 1; }
mkdir -p "$prefix/home"

for file in bin/dimen-host bin/dimen-cli \
    lib/dimen/libdimen.so lib/dimen/libi18n.so lib/dimen/libplugin.so lib/dimen/libImageLib.so \
    lib/dimen/libi18n_widgets.so lib/dimen/libImageLibDialogs.so lib/dimen/dimen-cli-draw \
    share/dimen/i18n/dimen_en.qm share/dimen/i18n/dimen_de.qm share/dimen/samples/particles.png \
    share/applications/dimen.desktop share/mime/packages/dimen-measurement.xml share/icons/hicolor/48x48/apps/dimen.png \
    share/icons/hicolor/256x256/apps/dimen.png share/bash-completion/completions/dimen-cli \
    share/doc/dimen/manual.md share/doc/dimen/copyright; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
ls "$prefix"/share/man/man1/dimen-host.1* "$prefix"/share/man/man1/dimen-cli.1* >/dev/null 2>&1 ||
    fail "the man pages are not installed"
if [ -f "$build/lib/dimen.htm" ] && [ ! -f "$prefix/lib/dimen/dimen.htm" ]; then
    fail "the HTML template is not beside the installed plug-in"
fi

# The installed manual's pictures lie beside it.
for picture in $(sed -n 's/.*](\(images\/[^)]*\)).*/\1/p' "$prefix/share/doc/dimen/manual.md"); do
    [ -f "$prefix/share/doc/dimen/$picture" ] || fail "the manual shows $picture, which is not installed"
done
grep -q '](images/' "$prefix/share/doc/dimen/manual.md" || fail "the installed manual shows no pictures"

# Every installed program and library finds the host libraries through $ORIGIN, none through the build tree.
for elf in "$prefix"/bin/dimen-host "$prefix"/bin/dimen-cli "$prefix"/lib/dimen/*.so "$prefix"/lib/dimen/dimen-cli-draw; do
    runpath=$(readelf -d "$elf" | sed -n 's/.*(R.*PATH).*\[\(.*\)\]/\1/p')
    case $elf in
        */bin/*) want='$ORIGIN/../lib/dimen' ;;
        *) want='$ORIGIN' ;;
    esac
    [ "$runpath" = "$want" ] || fail "$elf has the run path '$runpath', not '$want'"
    deps=$(run_clean ldd "$elf")
    echo "$deps" | grep -q 'not found' && fail "$elf misses libraries: $(echo "$deps" | grep 'not found')"
    for lib in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(lib\(i18n\|plugin\|ImageLib\)\.so\)\]/\1/p'); do
        echo "$deps" | grep -q "$lib => $prefix/" || fail "$elf takes $lib from outside the prefix"
    done
done

# The installed command line on the installed sample gives what the build tree's gives: the 75 objects.
sample=$prefix/share/dimen/samples/particles.png
if run_clean "$prefix/bin/dimen-cli" segment "$sample" >"$prefix/installed.csv" 2>"$prefix/installed.err"; then
    rows=$(($(wc -l <"$prefix/installed.csv") - 1))
    [ "$rows" = 75 ] || fail "the installed dimen-cli finds $rows objects in the sample, not 75"
    run_clean "$build/bin/dimen-cli" segment "$sample" >"$prefix/build.csv" 2>/dev/null
    cmp -s "$prefix/installed.csv" "$prefix/build.csv" || fail "the installed and the built dimen-cli disagree"
    head -1 "$prefix/installed.csv" | grep -q ',area_um2,perimeter_um$' ||
        fail "the installed sample lost its calibration: $(head -1 "$prefix/installed.csv")"
else
    fail "the installed dimen-cli segment failed: $(cat "$prefix/installed.err")"
fi

# The installed Python module, where the build makes one: found in the prefix's dist-packages by Debian's
# Python with no more than that folder on its path, its compiled part led to the host libraries by its
# RPATH, and giving the installed dimen-cli's objects.
if [ -d "$build/python/dimen" ]; then
    site=$(ls -d "$prefix"/lib/python3*/dist-packages 2>/dev/null | head -1)
    if [ -z "$site" ] || [ ! -f "$site/dimen/__init__.py" ] || ! ls "$site"/dimen/_dimen*.so >/dev/null 2>&1; then
        fail "the Python module is not installed in lib/python3.X/dist-packages/dimen"
    else
        count=$(run_clean PYTHONPATH="$site" /usr/bin/python3 -c \
            "import dimen, sys; sys.stdout.write(str(len(dimen.segment(sys.argv[1])['index'])))" "$sample" 2>&1)
        [ "$count" = 75 ] || fail "the installed module finds '$count' objects in the sample, not 75"
        runpath=$(readelf -d "$site"/dimen/_dimen*.so | sed -n 's/.*(R.*PATH).*\[\(.*\)\]/\1/p')
        [ "$runpath" = '$ORIGIN/../../../dimen' ] || fail "the Python module has the run path '$runpath'"
    fi
fi

# The installed dimen-cli starts without Qt's GUI libraries, and hands print and render to the
# installed dimen-cli-draw.
if run_clean ldd "$prefix/bin/dimen-cli" | grep -q 'libQt6\(Gui\|Widgets\)'; then
    fail "the installed dimen-cli loads Qt Gui or Widgets at start-up"
fi
if run_clean "$prefix/bin/dimen-cli" new "$sample" -o "$prefix/sample.msf" >/dev/null 2>"$prefix/new.err" &&
    run_clean QT_QPA_PLATFORM=offscreen "$prefix/bin/dimen-cli" render "$prefix/sample.msf" "$prefix/sample.bmp" \
        2>"$prefix/render.err"; then
    [ -s "$prefix/sample.bmp" ] || fail "the installed dimen-cli render wrote no picture"
else
    fail "the installed dimen-cli new or render failed: $(cat "$prefix/new.err" "$prefix/render.err")"
fi

# The installed localisation library finds the installed catalogues, in English and in German.
i18n=$prefix/lib/dimen/libi18n.so
english=$(run_clean "$probe" "$i18n" ids_dimen_openfail)
[ "$english" = 'The file "%s" could not be opened.' ] || fail "English text from the installed catalogues: '$english'"
german=$(run_clean DIMEN_LANG=de "$probe" "$i18n" ids_dimen_openfail)
[ "$german" = 'Die Datei „%s“ konnte nicht geöffnet werden.' ] ||
    fail "German text from the installed catalogues: '$german'"

# The desktop entry starts an installed program and names an installed icon.
entry=$prefix/share/applications/dimen.desktop
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$prefix/bin/$exec_program" ] || fail "the desktop entry starts '$exec_program', which is not installed"
[ -f "$prefix/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "the desktop entry's icon '$icon' is not installed"
grep -q '^Exec=dimen-host %f$' "$entry" || fail "the desktop entry does not hand the chosen file to dimen-host"
# Measurement files open from a file manager too: the entry names their type, which the package defines.
grep -q '^MimeType=.*application/x-dimen-measurement;' "$entry" || fail "the desktop entry does not open measurement files"
grep -q 'type="application/x-dimen-measurement"' "$prefix/share/mime/packages/dimen-measurement.xml" ||
    fail "the measurement files' type is not defined"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
fi

[ "$failures" = 0 ] && echo "installed tree in $prefix: all checks passed"
exit $((failures != 0))
