#!/usr/bin/env python3
"""Fails when a file of one of the program's libraries includes a header of a floor above it.

The table of floors is the one the build writes (etages.txt in the build folder), a line a
library: "name: its folders | the folders it may include" (its own and those of the libraries
it stands on, all the way down). Every file of a library's folders is read (only the files
directly in a folder: a sub-folder is a library's folder of its own; app/main.cpp is the
executable, above every floor); an include that names a
file of the project outside the folders its library may include fails. The compiler stops the
same includes in the files it builds; this check also reads the headers no source includes.

Arguments: the project's root, the table of floors.
"""
import pathlib
import re
import sys

INCLUSION = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def etages(chemin):
    """{library: (its folders, the folders it may include)}"""
    table = {}
    for ligne in pathlib.Path(chemin).read_text(encoding="utf-8").splitlines():
        if not ligne.strip():
            continue
        nom, _, reste = ligne.partition(":")
        siens, _, visibles = reste.partition("|")
        table[nom.strip()] = (siens.split(), set(visibles.split()))
    return table


def main():
    if len(sys.argv) != 3:
        print("usage: verifier_etages.py RACINE ETAGES", file=sys.stderr)
        return 2
    racine = pathlib.Path(sys.argv[1]).resolve()
    table = etages(sys.argv[2])
    if not table:
        print(f"no floor in {sys.argv[2]}", file=sys.stderr)
        return 2
    proprietaire = {d: nom for nom, (siens, _) in table.items() for d in siens}
    fautes = 0
    lus = 0
    for nom, (siens, visibles) in sorted(table.items()):
        for dossier in siens:
            for fichier in sorted((racine / dossier).glob("*")):
                if fichier.suffix not in (".h", ".cpp") or fichier == racine / "app/main.cpp":
                    continue
                lus += 1
                texte = fichier.read_text(encoding="utf-8", errors="replace")
                for inclus in INCLUSION.findall(texte):
                    cible = pathlib.PurePosixPath(inclus)
                    if not (racine / cible).is_file() or str(cible.parent) in visibles:
                        continue
                    autre = proprietaire.get(str(cible.parent), "no library of the program")
                    print(f"{dossier}/{fichier.name} ({nom}) includes {inclus} ({autre}), "
                          f"which is not on a floor below it")
                    fautes += 1
    if fautes:
        return 1
    print(f"Floors: {lus} files of {len(table)} libraries include only their floors and below.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
