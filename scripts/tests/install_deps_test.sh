#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for dpkg-query, id, sudo and apt-get: which packages
# each tier asks for, what it runs as root, what it says before sudo asks, and the message when it
# cannot install. The script runs with a PATH that holds nothing but the stand-ins.
set -euo pipefail
script=$(cd "$(dirname "$0")/.." && pwd)/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A folder of stand-ins. dpkg-query reports the packages in $work/missing (one a line, or "*" for
# all) as removed; id -u prints $work/uid; sudo and apt-get write their arguments to $work/calls,
# and sudo refuses when $work/sudo-refuses exists.
make_tools() { # folder tool...
  local folder=$1
  shift
  mkdir -p "$folder"
  for tool in "$@"; do
    case $tool in
      dpkg-query)
        cat >"$folder/$tool" <<EOF
#!/bin/bash
package=\${!#}
while read -r name; do
  [ "\$name" = "*" ] || [ "\$name" = "\$package" ] && { printf 'deinstall ok config-files'; exit 0; }
done <"$work/missing"
printf 'install ok installed'
EOF
        ;;
      id) printf '#!/bin/bash\nread -r uid <"%s/uid"\necho "$uid"\n' "$work" >"$folder/$tool" ;;
      sudo)
        cat >"$folder/$tool" <<EOF
#!/bin/bash
echo "sudo \$*" >>"$work/calls"
[ -e "$work/sudo-refuses" ] && { echo "not in the sudoers file" >&2; exit 1; }
exit 0
EOF
        ;;
      apt-get) printf '#!/bin/bash\necho "apt-get $*" >>"%s/calls"\n' "$work" >"$folder/$tool" ;;
    esac
    chmod +x "$folder/$tool"
  done
}
make_tools "$work/all" dpkg-query id sudo apt-get
make_tools "$work/no-sudo" dpkg-query id apt-get
make_tools "$work/no-apt" dpkg-query id

# Runs the script; leaves its status, its standard error and the stand-ins' calls in variables.
run() { # tools tier uid missing...
  local tools=$1 tier=$2 uid=$3
  shift 3
  printf '%s\n' "$@" >"$work/missing"
  echo "$uid" >"$work/uid"
  : >"$work/calls"
  status=0
  PATH="$work/$tools" /bin/bash "$script" "$tier" 2>"$work/stderr" || status=$?
  stderr=$(cat "$work/stderr")
  calls=$(cat "$work/calls")
}

expect() { # description expected actual
  [ "$2" == "$3" ] || fail "$1: expected [$2], got [$3]"
}
expect_in() { # description needle haystack
  [[ "$3" == *"$2"* ]] || fail "$1: [$2] not in [$3]"
}
expect_not_in() { # description needle haystack
  [[ "$3" != *"$2"* ]] || fail "$1: [$2] in [$3]"
}

# Nothing missing: nothing runs, nothing is said.
run all test 1000
expect "complete: status" 0 "$status"
expect "complete: calls" "" "$calls"
expect "complete: message" "" "$stderr"

# Each tier asks only for its own packages and those of the tiers below it.
run no-sudo run 1000 "*"
expect_in "run tier" "missing Debian packages: g++ make cmake" "$stderr"
expect_in "run tier" "fonts-wqy-microhei" "$stderr"
expect_not_in "run tier" "libgtest-dev" "$stderr"
run no-sudo test 1000 "*"
expect_in "test tier" "fonts-wqy-microhei libgtest-dev" "$stderr"
expect_not_in "test tier" "clang-16" "$stderr"
run no-sudo ci 1000 "*"
expect_in "ci tier" "locales clang-16 libclang-rt-16-dev llvm-16" "$stderr"
expect_in "ci tier" "libz-mingw-w64-dev dpkg-dev wine wine64" "$stderr"
# The Windows cross-build needs none of the Linux libraries; its tests run beside the Linux build.
run no-sudo windows 1000 "*"
expect_in "windows tier" "missing Debian packages: gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix" "$stderr"
expect_not_in "windows tier" "tk8.6-dev" "$stderr"
expect_not_in "windows tier" "wine" "$stderr"
run no-sudo windows-test 1000 "*"
expect_in "windows-test tier" "fonts-wqy-microhei libgtest-dev" "$stderr"
expect_in "windows-test tier" "libz-mingw-w64-dev dpkg-dev wine wine64" "$stderr"
expect_not_in "windows-test tier" "clang-16" "$stderr"
# A package that two tiers share is named once.
first_line=${stderr%%$'\n'*}
expect "ci tier: make named once" 1 "$(tr ' ' '\n' <<<"$first_line" | grep -cx make)"

# Root installs the missing packages at once.
run all run 0 tk8.6-dev fonts-wqy-microhei
expect "root: status" 0 "$status"
expect "root: calls" "apt-get update
apt-get install -y --no-install-recommends tk8.6-dev fonts-wqy-microhei" "$calls"

# With sudo, the script says why before sudo asks.
run all run 1000 fonts-wqy-microhei
expect "sudo: status" 0 "$status"
expect "sudo: calls" "sudo apt-get update
sudo apt-get install -y --no-install-recommends fonts-wqy-microhei" "$calls"
expect_in "sudo: reason" "missing Debian packages: fonts-wqy-microhei" "$stderr"
expect_in "sudo: reason" "sudo may ask for your password" "$stderr"

# When it cannot install, it names the packages and the command, and fails.
install_line="  apt-get update && apt-get install -y --no-install-recommends fonts-wqy-microhei"
touch "$work/sudo-refuses"
run all run 1000 fonts-wqy-microhei
expect "sudo refuses: status" 1 "$status"
expect_in "sudo refuses" "installing them with sudo failed" "$stderr"
expect_in "sudo refuses" "$install_line" "$stderr"
rm "$work/sudo-refuses"
run no-sudo run 1000 fonts-wqy-microhei
expect "no sudo: status" 1 "$status"
expect "no sudo: calls" "" "$calls"
expect "no sudo: message" "install-deps: missing Debian packages: fonts-wqy-microhei
install-deps: installing them needs root rights, and this system has no sudo; as root, run:
$install_line
install-deps: then start this command again." "$stderr"
run no-apt run 0 fonts-wqy-microhei
expect "no apt-get: status" 1 "$status"
expect_in "no apt-get" "this system has no apt-get" "$stderr"
expect_in "no apt-get" "$install_line" "$stderr"

[ "$failures" -eq 0 ] || exit 1
echo "install-deps: all checks passed"
