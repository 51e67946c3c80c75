#!/usr/bin/env bash
# The Windows installer made by CPack, under Wine in a Wine prefix of its own, as a user without
# administrator rights: its script is French and shows no licence placeholder; a silent install
# puts Brisaven under the user's programs, in a Start-menu folder "Brisaven" and among the installed
# programs as "Brisaven"; at 150 % and 200 % the installed program draws its side bar as with FreeType (in
# Poppins, where Windows' own engine fell back to a serif face); while it runs, neither the
# installer nor the uninstaller touches a file (both stop with exit code 2); once it is closed, the
# uninstaller leaves nothing behind.
# Usage: check_windows_installer.sh BUILD_DIR WINE_RUN [WINE_RUN_ARGUMENTS...]: the installer is
# made from the build by CPack, in a folder of its own.
set -euo pipefail
build=$1
shift
wine_run=("$@")

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { tail -20 "$work/cpack.log" >&2; rm -rf "$work"; fail "CPack made no installer"; }
installer=$(find "$work/package" -maxdepth 1 -name '*-setup.exe' | head -1)
script=$work/package/_CPack_Packages/win64/NSIS/project.nsi
[ -f "$installer" ] || { rm -rf "$work"; fail "no installer in $work/package"; }

# The script as CPack wrote it: French alone, no licence page.
grep -q 'MUI_LANGUAGE "French"' "$script" || fail "the installer is not in French"
! grep -q 'MUI_LANGUAGE "English"' "$script" || fail "the installer is also in English"
! grep -q 'MUI_PAGE_LICENSE' "$script" || fail "the installer shows a licence page"

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb not found: the installer is not run"
    rm -rf "$work"
    exit 0
fi
export BRISAVEN_WINEPREFIX=$work/wine
display_pid=
cleanup() {
    WINEPREFIX=$BRISAVEN_WINEPREFIX wineserver -k 2>/dev/null || true
    [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# One X server for all the runs below, so that the program started stays while the others run.
for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 >/dev/null 2>&1 &
    display_pid=$!
    export DISPLAY=":$n"
    break
done
[ -n "$display_pid" ] || fail "no free X display"
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
    kill -0 "$display_pid" 2>/dev/null || fail "the X server did not start"
    sleep 0.1
done
wine() { env -u QT_QPA_PLATFORM BRISAVEN_WINE_OWN_DLLS=1 "${wine_run[@]}" "$@"; }
wait_wine() { WINEPREFIX=$BRISAVEN_WINEPREFIX wineserver -w; }

wine "$installer" /S || fail "the silent install failed ($?)"
wait_wine
home=$BRISAVEN_WINEPREFIX/drive_c/users/$(id -un)
[ -d "$home" ] || home=$(find "$BRISAVEN_WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
installed=$home/AppData/Local/Programs/Brisaven
[ -f "$installed/bin/brisaven.exe" ] || fail "brisaven.exe is not in the user's programs ($installed)"
[ -f "$installed/desinstaller.exe" ] || fail "the uninstaller is not installed"
menu=$home/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Brisaven
[ -f "$menu/Brisaven.lnk" ] || fail "no Start-menu folder \"Brisaven\" with its shortcut"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brisaven'
wine reg query "$key" /v DisplayName 2>/dev/null | tr -d '\r' | grep -q 'REG_SZ[[:space:]]*Brisaven$' ||
    fail "no installed program named \"Brisaven\""

# At 150 % and 200 % (144 and 192 dots per inch), the side bar as the installed program draws it by
# itself is the side bar drawn with FreeType asked for: Poppins, not the serif face of Windows'
# engine under Wine.
if command -v import >/dev/null && command -v compare >/dev/null; then
    side_bar() { # FILE [QT_QPA_PLATFORM]: the side bar, 360 x 1080 pixels at the screen's left
        if [ -n "${2:-}" ]; then
            env QT_QPA_PLATFORM="$2" BRISAVEN_WINE_OWN_DLLS=1 "${wine_run[@]}" "$installed/bin/brisaven.exe" >/dev/null 2>&1 &
        else
            wine "$installed/bin/brisaven.exe" >/dev/null 2>&1 &
        fi
        local program=$!
        sleep 15
        kill -0 "$program" 2>/dev/null || fail "the installed program stopped by itself at $dpi dots per inch"
        import -window root -crop 360x1080+0+0 +repage "$1"
        wine taskkill /f /im brisaven.exe >/dev/null 2>&1 || true
        wait "$program" 2>/dev/null || true
        wait_wine
    }
    for dpi in 144 192; do
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        wait_wine
        side_bar "$work/own.png"
        side_bar "$work/freetype.png" windows:fontengine=freetype
        differing=$(compare -metric AE "$work/own.png" "$work/freetype.png" null: 2>&1 || true)
        [ "$differing" = 0 ] || fail "at $dpi dots per inch the side bar is not drawn as FreeType draws it ($differing pixels differ)"
    done
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
    wait_wine
else
    echo "ImageMagick not found: the side bar at 150 % and 200 % is not compared"
fi

# While it runs: the uninstaller, in place to give its exit code, and the installer stop at once.
windows_path=$(wine winepath -w "$installed" 2>/dev/null | tr -d '\r')
wine "$installed/bin/brisaven.exe" >/dev/null 2>&1 &
running=$!
for _ in $(seq 50); do # its mutex is made first thing; its window within seconds
    kill -0 "$running" 2>/dev/null || fail "the installed program stopped by itself"
    sleep 0.2
done
before=$(cd "$installed" && find . -type f -printf '%p %s %T@\n' | sort)
status=0
wine "$installed/desinstaller.exe" /S "_?=$windows_path" || status=$?
[ "$status" = 2 ] || fail "the uninstaller did not stop while Brisaven runs (exit code $status)"
status=0
wine "$installer" /S || status=$?
[ "$status" = 2 ] || fail "the installer did not stop while Brisaven runs (exit code $status)"
after=$(cd "$installed" && find . -type f -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "files changed while Brisaven ran"
wine reg query "$key" /v DisplayName >/dev/null 2>&1 || fail "the installed program's entry went while Brisaven ran"

# Closed, it goes whole.
kill "$running" 2>/dev/null || true
wine taskkill /f /im brisaven.exe >/dev/null 2>&1 || true
wait "$running" 2>/dev/null || true
wait_wine
wine "$installed/desinstaller.exe" /S || fail "the uninstaller failed"
wait_wine
[ ! -e "$installed" ] || fail "the uninstaller left $(cd "$installed" && find . | head -5 | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left the installed program's entry"
echo "installer checked: French, per user, waits for a running Brisaven, uninstalls whole"
