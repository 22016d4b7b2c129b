#!/usr/bin/env bash
# Installs what building, testing and running Zymotica needs on Debian 12.
# Idempotent: when every package is already there it returns at once.
set -euo pipefail

packages=(
  build-essential g++ cmake make
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-private-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libqt6uitools6 libqt6opengl6-dev libgl-dev
  qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core libxcb1-dev
  xvfb xauth x11-apps imagemagick poppler-utils
  clang libclang-rt-14-dev
  parallel hyperfine
  # studies over other machines, tested on this one: ssh to it, a one-node Slurm
  openssh-server openssh-client munge slurmctld slurmd slurm-client
  # the Debian package and its check
  dpkg-dev file lintian desktop-file-utils appstream man-db
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
