#!/usr/bin/env bash
# The floors' include check on a tiny tree: a floor may include its own folder and the floors
# below it; an include that climbs fails and is named, so does one into a sub-folder that is a
# floor above; an include that names no file of the project (a library's header) is not read.
set -euo pipefail
script="$1/outils/verifier_etages.py"
arbre=$(mktemp -d)
trap 'rm -rf "$arbre"' EXIT
mkdir -p "$arbre/b/ui" "$arbre/h"
printf 'bas: b | b\nfenetre: b/ui | b/ui b\nhaut: h | h b/ui b\n' > "$arbre/etages.txt"
: > "$arbre/b/B.h"
printf '#include "b/B.h"\n#include "gtest/gtest.h"\n' > "$arbre/b/B.cpp"
: > "$arbre/b/ui/U.h"
echo '#include "b/B.h"' > "$arbre/b/ui/U.cpp"
printf '#include "b/ui/U.h"\n#include "b/B.h"\n' > "$arbre/h/H.cpp"
: > "$arbre/h/H.h"

echecs=0
attendre() { # description, expected exit status, text the output must hold
  local sortie statut=0
  sortie=$(python3 "$script" "$arbre" "$arbre/etages.txt" 2>&1) || statut=$?
  if [ "$statut" -eq "$2" ] && grep -qF -- "$3" <<< "$sortie"; then echo "ok: $1"; else
    echo "FAILED: $1 (status $statut, expected $2): $sortie"
    echecs=$((echecs + 1))
  fi
}

attendre "each floor includes itself and below" 0 "6 files of 3 libraries"
echo '#include "h/H.h"' >> "$arbre/b/B.cpp"
attendre "a floor includes one above it" 1 "b/B.cpp (bas) includes h/H.h (haut)"
: > "$arbre/b/B.cpp"
echo '#include "b/ui/U.h"' > "$arbre/b/B.h"
attendre "a header no source includes, into a sub-folder above" 1 \
  "b/B.h (bas) includes b/ui/U.h (fenetre)"
[ "$echecs" -eq 0 ]
