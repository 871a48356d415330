#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Includes never run upward through the layers: each file may include only the folders of the
# libraries its target links (read from the CMake files), and Qt only where Qt is linked.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/check_layers.py
