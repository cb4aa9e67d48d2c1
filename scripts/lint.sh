#!/usr/bin/env bash
# Formatting and bug-prone patterns on the files changed since the last commit: warnings, never a gate.
set -uo pipefail
cd "$(dirname "$0")/.."
command -v git >/dev/null && git rev-parse HEAD >/dev/null 2>&1 || exit 0
mapfile -t files < <( { git diff --name-only HEAD; git ls-files --others --exclude-standard; } 2>/dev/null \
    | grep -E '\.(cpp|h)$' | sort -u)
[[ ${#files[@]} -gt 0 ]] || exit 0
existing=()
for f in "${files[@]}"; do [[ -f "$f" ]] && existing+=("$f"); done
[[ ${#existing[@]} -gt 0 ]] || exit 0
if command -v clang-format >/dev/null; then
    clang-format --dry-run "${existing[@]}" 2>&1 | grep -c 'warning:' | xargs -I{} echo "lint: clang-format: {} formatting warnings in changed files (clang-format -i to fix)"
fi
if command -v clang-tidy >/dev/null && [[ -f build/debug/compile_commands.json ]]; then
    cpps=()
    for f in "${existing[@]}"; do [[ "$f" == *.cpp ]] && cpps+=("$f"); done
    if [[ ${#cpps[@]} -gt 0 ]]; then
        clang-tidy -p build/debug --quiet "${cpps[@]}" 2>/dev/null | grep -E 'warning:' | head -n 20 | sed 's/^/lint: /'
    fi
fi
exit 0
