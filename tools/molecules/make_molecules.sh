#!/bin/sh
# Regenerates the molecule files of assets/molecules/ from the PDB entry 1BNA with hydrogens
# (1bna-h.pdb, made with `obabel 1bna.pdb -O 1bna-h.pdb -h`).
# Usage: tools/molecules/make_molecules.sh PATH/TO/1bna-h.pdb [OUTPUT_DIR]
set -eu
src=${1:?path to 1bna-h.pdb}
out=${2:-$(dirname "$0")/../../assets/molecules}

# subset NAME HYDROGENS SELECTION...: keeps the ATOM records of the selection and the CONECT bonds
# between them. A selection item is CHAIN:RESIDUE (a whole residue), CHAIN:RESIDUE:ATOM or "all".
subset() {
  name=$1; hydrogens=$2; shift 2
  cmd="tools/molecules/make_molecules.sh 1bna-h.pdb (subset $name, hydrogens $hydrogens: $*)"
  awk -v sel="$*" -v hyd="$hydrogens" -v cmd="$cmd" '
    BEGIN {
      n = split(sel, items, " ")
      for (i = 1; i <= n; i++) want[items[i]] = 1
      print "REMARK   1 Atoms of PDB entry 1BNA, B-DNA dodecamer d(CGCGAATTCGCG)2 (Drew et al., PNAS 78:2179, 1981; CC0),"
      print "REMARK   1 hydrogens added by openbabel; made by " cmd
    }
    /^ATOM/ {
      chain = substr($0, 22, 1); res = substr($0, 23, 4) + 0
      atom = substr($0, 13, 4); gsub(/ /, "", atom)
      element = substr($0, 77, 2); gsub(/ /, "", element)
      if (element == "H" && hyd != "yes") next
      if (("all" in want) || (chain ":" res) in want || (chain ":" res ":" atom) in want) {
        kept[substr($0, 7, 5) + 0] = 1
        print
      }
      next
    }
    /^CONECT/ { conect[++nc] = $0 }
    END {
      for (c = 1; c <= nc; c++) {
        line = conect[c]; from = substr(line, 7, 5) + 0
        if (!(from in kept)) continue
        partners = ""
        for (p = 12; p + 4 <= length(line); p += 5) {
          to = substr(line, p, 5) + 0
          if (to in kept) partners = partners sprintf("%5d", to)
        }
        if (partners != "") printf "CONECT%5d%s\n", from, partners
      }
      print "END"
    }' "$src" > "$out/$name.pdb"
}

# Adenosine monophosphate: nucleotide A5 with its phosphate; the O3' of A4 stands for the phosphate's
# third oxygen.
subset amp yes "A:5 A:4:O3'"
# The whole duplex, heavy atoms, for the double-helix pictures.
subset helix no all
# Watson-Crick pairs with their sugars and phosphates: A5-T20 and C3-G22.
subset pair_at yes "A:5 B:20"
subset pair_cg yes "A:3 B:22"
# A run of one strand, A5 to C11, heavy atoms: the nucleotides of the translation window's strip.
subset strand_a5_11 no "A:5 A:6 A:7 A:8 A:9 A:10 A:11"
