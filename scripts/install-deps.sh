#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-16 libclang-rt-16-dev
  tcl8.6 tk8.6 tcl8.6-dev tk8.6-dev libpcre2-dev libicu-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  libx11-dev xvfb xauth xdotool x11-utils imagemagick fonts-wqy-microhei locales
)

# Locales the tests of log run in: "<name> <source locale> <character set>". ka_GE.GEORGIAN-PS
# has a character set that ICU cannot convert to.
locales=(
  "zh_CN.GB18030 zh_CN GB18030"
  "ka_GE.GEORGIAN-PS ka_GE GEORGIAN-PS"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -ne 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y "${missing[@]}"
fi

for entry in "${locales[@]}"; do
  read -r name source charset <<<"$entry"
  if [ "$(LC_ALL="$name" locale charmap 2>/dev/null)" != "$charset" ]; then
    $sudo localedef -i "$source" -f "$charset" "$name"
  fi
done
