#!/usr/bin/env bash
# launcher_test.sh BUILD SHIPPED
# An installed console works from wherever its prefix lies, prepares the user's program folder as new-console does,
# keeps the user's files, and starts the program on that folder.
set -euo pipefail
build=$1
shipped=$2
scratch=$(mktemp -d)
# The console runs in a process group of its own, which goes with the test however it ends.
console=
end_console() {
    [[ -n $console ]] || return 0
    kill -KILL -- "-$console" 2>/dev/null || true
    wait "$console" 2>/dev/null || true
    console=
}
trap 'end_console; rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$scratch/installed" >/dev/null

for program in helmdeck setup chartinstaller sentencehub scrubber; do
    entry=$scratch/installed/share/applications/kestrova-$program.desktop
    grep -qx "Exec=\"$scratch/installed/bin/kestrova\" $program" "$entry" || fail "$entry does not start $program"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    for size in 48x48/apps/$icon.png scalable/apps/$icon.svg; do
        [[ -s $scratch/installed/share/icons/hicolor/$size ]] || fail "no icon $size"
    done
    ! command -v desktop-file-validate >/dev/null || desktop-file-validate "$entry" || fail "$entry is not valid"
done

# Everything below is found from where the launcher lies.
mv "$scratch/installed" "$scratch/moved"
launcher=$scratch/moved/bin/kestrova

# The files of a new folder that are checked below, as the folder holds them.
checked_files() {
    (cd "$shipped" && find . -type f)
    echo ./dimlink.so
    echo ./dta4.res
    echo ./dta42.res
}

# Starts the console as the desktop would, waits until the program has opened its folder, and ends it. The checked files,
# as they were once the program had opened the folder, are kept in $scratch/opened: the program writes its settings
# back as it ends. Only they are copied, for the running program writes journals beside them that come and go.
start_console() {
    local folder=$1
    shift
    set -m
    env -i HOME="$scratch/home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen "$@" "$launcher" >/dev/null 2>&1 &
    console=$!
    set +m
    for ((tenths = 0; tenths < 300; ++tenths)); do
        [[ -f $folder/Installation.ini ]] && break
        kill -0 "$console" 2>/dev/null || fail "the console ended at start"
        sleep 0.1
    done
    rm -rf "$scratch/opened"
    checked_files | while IFS= read -r file; do
        [[ ! -e $folder/$file ]] || install -D -m 600 "$folder/$file" "$scratch/opened/$file"
    done
    kill -TERM "$console"
    wait "$console" || true
    console=
    [[ -f $folder/Installation.ini ]] || fail "the console did not start on $folder"
}

if "$launcher" nonsense 2>/dev/null; then fail "an unknown program was accepted"; fi

user_folder=$scratch/home/.local/share/kestrova
start_console "$user_folder"
opened=$scratch/opened
# The console may already have written its settings back into Kestrova.ini before it was ended.
(cd "$shipped" && find . -type f) | while IFS= read -r file; do
    if [[ $file == ./Kestrova.ini ]]; then
        [[ -s $opened/$file ]] || fail "the new folder lacks $file"
    elif [[ $file == ./Platform.ini ]]; then
        # A new console gets an FTP login of its own in place of the shipped placeholders; the rest is as shipped.
        grep -q '^FtpPassword=.' "$opened/$file" || fail "the new folder's Platform.ini has no login of its own"
        login='^;\?Ftp\(User\|Password\)='
        cmp -s <(grep -v "$login" "$shipped/$file") <(grep -v "$login" "$opened/$file") ||
            fail "the new folder lacks $file"
    else
        cmp -s "$shipped/$file" "$opened/$file" || fail "the new folder lacks $file"
    fi
done
cmp -s "$scratch/moved/libexec/kestrova/dimlink.so" "$opened/dimlink.so" || fail "the new folder lacks dimlink.so"
for record in dta4.res dta42.res; do
    cmp -s "$scratch/moved/libexec/kestrova/records/$record" "$opened/$record" || fail "the new folder lacks $record"
done

# A later start keeps what the user changed; a relative data folder is no data folder.
echo "COM1=/dev/ttyUSB7" >>"$user_folder/Platform.ini"
rm "$user_folder/Installation.ini"
(cd "$scratch" && start_console "$user_folder" XDG_DATA_HOME=relative)
grep -q "COM1=/dev/ttyUSB7" "$user_folder/Platform.ini" || fail "the user's Platform.ini was replaced"
[[ ! -e $scratch/relative ]] || fail "a relative XDG_DATA_HOME was used"

start_console "$scratch/data/kestrova" XDG_DATA_HOME="$scratch/data"
start_console "$scratch/bridge" KESTROVA_HOME="$scratch/bridge"
echo "passed"
