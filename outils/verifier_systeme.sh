#!/usr/bin/env bash
# The operating system is reached through plateforme/ only, one door per need, so that another
# system is one new file per door: this fails when a file of the program outside plateforme/
# includes a system header. tests/, bench/ and fuzz/ may include them.
# Argument: the project's root.
set -euo pipefail
racine=$1

# <sys/...>, <netinet/...>, <arpa/...> and the other headers of the system's calls.
interdit='^(sys|netinet|arpa)/|^(unistd|fcntl|poll|dlfcn|spawn|signal)\.h$|^csignal$'

fautes=0
cd "$racine"
while IFS= read -r fichier; do
  while IFS= read -r entete; do
    if [[ $entete =~ $interdit ]]; then
      echo "$fichier: <$entete> is for plateforme/ only"
      fautes=$((fautes + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$fichier")
done < <(find . \( -path ./plateforme -o -path ./tests -o -path ./bench -o -path ./fuzz -o \
  -path './build*' -o -path './.*' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f \
  -print | sed 's|^\./||' | sort)
[ $fautes -eq 0 ] && echo "System calls: in plateforme/ only." || exit 1
