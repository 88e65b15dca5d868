#!/bin/sh
# Draws every producer's figures again with its own draw.sh, stopping at the first that fails.
set -e
here=$(cd "$(dirname "$0")" && pwd)
for script in "$here"/*/draw.sh; do
  [ -f "$script" ] || continue
  echo "== $script"
  sh "$script"
done
