#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that are missing, and the comma-decimal locale
# that the number-format tests run under. Quiet and quick when everything is present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

missing=()
while read -r pkg; do
  pkg=${pkg%%#*}
  pkg=${pkg//[[:space:]]/}
  [ -n "$pkg" ] || continue
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done < "$here/packages.txt"

test_locale=de_DE.UTF-8
need_locale=0
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  need_locale=1
fi

[ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
  echo "Installing packages needs administrator rights; sudo will ask for your password."
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  [ $need_locale -eq 1 ] && echo "The locale $test_locale is missing." >&2
  echo "Install them as root (apt-get install ...), or install sudo, then run this again." >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# KTCNCSrv starts a lighttpd of its own; the package's system service (port 80, as root) stays off.
if [ -d /run/systemd/system ] && systemctl is-enabled --quiet lighttpd 2>/dev/null; then
  "${as_root[@]}" systemctl disable --now lighttpd >/dev/null 2>&1 || true
fi

if [ $need_locale -eq 1 ]; then
  echo "Generating the locale $test_locale"
  if [ -f /etc/locale.gen ] && grep -q "^# *$test_locale UTF-8" /etc/locale.gen; then
    "${as_root[@]}" sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
  elif ! grep -q "^$test_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$test_locale UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${as_root[@]}" locale-gen >/dev/null
fi
