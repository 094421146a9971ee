#!/usr/bin/env bash
# install_packages_test.sh SCRIPT
# Runs the set-up script against stand-ins for dpkg-query and apt-get: a package list of its own, an apt that records
# what it was asked and can plan removals. Nothing of the real machine is asked or changed.
set -euo pipefail
script=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

mkdir -p "$scratch/bin" "$scratch/scripts"
cp "$script" "$scratch/scripts/install-packages"

# dpkg-query -W -f=... NAME: "installed" for the names listed in $scratch/installed.
cat >"$scratch/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
name=${!#}
grep -qx "$name" "$STUB_DIR/installed" && echo "installed" || exit 1
STUB
# apt-get records each call; a simulated install of a name in $scratch/conflicts plans the removal of its partner.
cat >"$scratch/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$STUB_DIR/calls"
[[ " $* " == *" --simulate "* ]] || exit 0
for name in "$@"; do
    partner=$(sed -n "s/^$name //p" "$STUB_DIR/conflicts")
    [[ -z $partner ]] || echo "Remv $partner [1.0]"
    [[ $name == -* || $name == install ]] || echo "Inst $name (1.0 Debian:12)"
done
STUB
# sudo runs what it is given, so that the script takes the same way for any user.
cat >"$scratch/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
chmod +x "$scratch/bin/"*

run() {
    : >"$scratch/calls"
    printf '%s\n' "$@" >"$scratch/scripts/packages.txt"
    STUB_DIR=$scratch PATH="$scratch/bin:$PATH" bash "$scratch/scripts/install-packages" \
        >"$scratch/out" 2>&1
}

# Everything there: apt is not asked at all.
printf '%s\n' cmake libcurl4-gnutls-dev >"$scratch/installed"
: >"$scratch/conflicts"
run "cmake libcurl4-openssl-dev|libcurl4-gnutls-dev  # either will do"
[[ ! -s $scratch/calls ]] || fail "apt was asked though every entry is met: $(cat "$scratch/calls")"

# A missing package goes in with the no-removal option, and the first choice of an unmet entry is the one installed.
printf '%s\n' cmake >"$scratch/installed"
run "cmake ninja-build libcurl4-openssl-dev|libcurl4-gnutls-dev"
grep -q -- '--no-remove.*ninja-build libcurl4-openssl-dev' "$scratch/calls" ||
    fail "the install did not forbid removals or asked for other packages: $(cat "$scratch/calls")"
! grep -q 'libcurl4-gnutls-dev' "$scratch/calls" || fail "both libcurl packages were asked for"

# A package that would remove another one: nothing is installed, and both are named.
echo "libcurl4-openssl-dev libcurl4-gnutls-dev" >"$scratch/conflicts"
printf '%s\n' cmake libgdal-dev >"$scratch/installed"
run "libgdal-dev libcurl4-openssl-dev" && fail "an install that removes a package was not refused"
grep -q 'libcurl4-gnutls-dev' "$scratch/out" || fail "the refusal does not name what would go: $(cat "$scratch/out")"
grep -q 'libcurl4-openssl-dev' "$scratch/out" || fail "the refusal does not name what was asked for"
! grep -v -e "--simulate" -e "^update" "$scratch/calls" | grep -q . || fail "apt installed although it would remove a package"
echo "1 passed, 0 failed"
