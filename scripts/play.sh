#!/usr/bin/env bash
# Starts the game in a window, or explains what to do where there is no display.
set -euo pipefail
bin=$1; shift
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "make play: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
    echo "  To run the game without a window:  $bin --headless --seconds 10"
    echo "  To see it under a virtual display: xvfb-run -a make play"
    exit 1
fi
exec "$bin" "$@"
